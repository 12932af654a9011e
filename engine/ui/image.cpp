/*
 * Turns one image into at most one quad of the draw list. PlaceQuad fills in the geometry first,
 * then colour, sprite, corners and shadow are laid over the quad's defaults.
 */
#include "engine/ui/image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, Graphic)

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("m_Sprite", &Image::m_Sprite)
        .Field("m_Shape", &Image::m_Shape)
        .Field("m_CornerRadius", &Image::m_CornerRadius)
        .Field("m_HasDropShadow", &Image::m_HasDropShadow)
        .Field("m_ShadowOffset", &Image::m_ShadowOffset)
        .Field("m_ShadowBlur", &Image::m_ShadowBlur)
        .Field("m_ShadowColor", &Image::m_ShadowColor);
}

void Image::AppendQuads(const UiPlacement& place, std::vector<UiQuad>& out) const {
    UiQuad q;
    if (!PlaceQuad(place, place.m_Rect, q)) return;
    const float scale = place.UniformScale();
    q.m_Color = DrawColor(m_Color, place);
    // With no sprite, or one without a path, the texture kind stays None and the quad is drawn in
    // plain colour.
    if (const Sprite* sprite = m_Sprite.Get(); sprite && !sprite->GetPath().empty()) {
        q.m_Texture = UiTextureKind::Sprite;
        q.m_SpritePath = sprite->GetPath();
    }
    if (m_Shape == ImageShape::RoundedRectangle && m_CornerRadius > 0.0f) {
        q.m_Shape = UiQuadShape::RoundedRectangle;
        // The quad wants canvas units: a radius of 10 at scale 1.5 becomes 15. The shadow's offset
        // and blur are converted alike.
        q.m_CornerRadius = m_CornerRadius * scale;
    }
    if (m_HasDropShadow) {
        q.m_HasDropShadow = true;
        q.m_ShadowOffset = m_ShadowOffset * scale;
        q.m_ShadowBlur = m_ShadowBlur * scale;
        q.m_ShadowColor = {m_ShadowColor.r, m_ShadowColor.g, m_ShadowColor.b, m_ShadowColor.a};
    }
    out.push_back(std::move(q));
}

}  // namespace engine
