/*
 * Turns a label into one quad per visible glyph, all sampling the shared font atlas. Text is laid
 * out in the element's own units, while glyph bitmaps are measured in texels, so AppendQuads
 * converts between the two. Laying out text can change the atlas, which is why its size is read
 * only afterwards.
 */
#include "engine/ui/text_label.h"

#include <algorithm>

#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/text_layout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel, Graphic)

void TextLabel::Reflect(TypeBuilder<TextLabel>& t) {
    t.Field("m_Text", &TextLabel::m_Text)
        .Field("m_FontStyle", &TextLabel::m_FontStyle)
        .Field("m_FontSize", &TextLabel::m_FontSize)
        .Field("m_Alignment", &TextLabel::m_Alignment)
        .Field("m_VerticalAlignment", &TextLabel::m_VerticalAlignment)
        .Field("m_LineSpacing", &TextLabel::m_LineSpacing)
        .Field("m_IsWordWrapped", &TextLabel::m_IsWordWrapped)
        .Field("m_OutlineWidth", &TextLabel::m_OutlineWidth)
        .Field("m_OutlineColor", &TextLabel::m_OutlineColor)
        .Operation("SetText", &TextLabel::SetText);
}

void TextLabel::AppendQuads(const UiPlacement& place, std::vector<UiQuad>& out) const {
    const float scale = place.UniformScale();
    if (m_Text.empty() || scale <= 0.0f) return;
    auto& library = detail::FontLibrary::Get();
    detail::FontFace* face = library.Face(m_FontStyle);
    if (!face) return;
    // The resolution follows the canvas, not the element's own scale: a pop-in would
    // otherwise rasterise every size on its way up.
    const int bake = detail::FontLibrary::BakeSizeFor(m_FontSize * place.m_PixelsPerUnit);
    const detail::TextStyle style{m_FontSize, m_Alignment, m_VerticalAlignment, m_LineSpacing, m_IsWordWrapped};
    std::vector<detail::LaidGlyph> glyphs;
    detail::LayoutText(library, *face, m_Text, place.m_Rect, style, bake, glyphs);

    // Links the two measures: font size 36 baked at 72 makes one texel 0.5 units wide.
    const float unitsPerTexel = m_FontSize / static_cast<float>(bake);
    // The outline may not exceed the atlas limit, which is given in texels and so is converted to
    // units first. A negative width becomes 0.
    const float outline = std::clamp(m_OutlineWidth, 0.0f, detail::FontLibrary::kMaxOutlineTexels * unitsPerTexel);
    const float grow = outline / unitsPerTexel;  // texels
    const UiFontAtlas& atlas = library.Atlas();
    // Taken after LayoutText: had new glyphs made the atlas grow, an earlier size would give wrong
    // texture coordinates.
    const Vec2 texel(1.0f / static_cast<float>(atlas.m_Width), 1.0f / static_cast<float>(atlas.m_Height));
    const glm::vec4 color = DrawColor(m_Color, place);
    const glm::vec4 outlineColor = DrawColor(m_OutlineColor, place);
    for (const detail::LaidGlyph& g : glyphs) {
        // The box and its texture coordinates must grow by the same amount or the glyph would be
        // stretched. With 0.5 units per texel, an outline of 2 units widens the box by 2 on each
        // side and the coordinates by 4 texels.
        const Rect box{g.box.m_Min - outline, g.box.m_Max + outline};
        UiQuad q;
        if (!PlaceQuad(place, box, q)) continue;
        q.m_Color = color;
        q.m_Texture = UiTextureKind::FontAtlas;
        q.m_UvMin = (Vec2(static_cast<float>(g.baked->x0), static_cast<float>(g.baked->y0)) - grow) * texel;
        q.m_UvMax = (Vec2(static_cast<float>(g.baked->x1), static_cast<float>(g.baked->y1)) + grow) * texel;
        if (outline > 0.0f) {
            q.m_OutlineWidth = outline * scale;
            q.m_OutlineColor = outlineColor;
        }
        out.push_back(std::move(q));
    }
}

}  // namespace engine
