// A filled rectangle: plain colour or a sprite tinted by the colour, as a hard or rounded
// rectangle, with an optional soft drop shadow (the game's buttons).
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle };

class Image : public Graphic {
public:
    // The sprite shown, or null for a plain shape.
    Sprite* GetSprite() const { return m_Sprite.Get(); }
    void SetSprite(Sprite* sprite) { m_Sprite = sprite; }
    ImageShape GetShape() const { return m_Shape; }
    void SetShape(ImageShape shape) { m_Shape = shape; }
    // In the element's own units; scales with it.
    float GetCornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float r) { m_CornerRadius = r; }
    bool HasDropShadow() const { return m_HasDropShadow; }
    void SetDropShadow(bool on) { m_HasDropShadow = on; }

    void AppendQuads(const UiPlacement& place, std::vector<UiQuad>& out) const override;

    static void Reflect(TypeBuilder<Image>& t);

private:
    Handle<Sprite> m_Sprite;
    ImageShape m_Shape = ImageShape::Rectangle;
    float m_CornerRadius = 0.0f;
    bool m_HasDropShadow = false;
    // Offset and blur in the element's own units.
    Vec2 m_ShadowOffset{0.0f, -6.0f};
    float m_ShadowBlur = 8.0f;
    Color m_ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageShape, {"Rectangle", 0}, {"RoundedRectangle", 1})
