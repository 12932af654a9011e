// The scene's sun: one directional light shining along its object's forward (+z), plus the
// ambient fill that lights what faces away from it. Cool from above, warmer from below
// reads well with the banded shading. The renderer uses the first enabled light; with none
// it lights the scene from above and in front.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"

namespace engine {

class Light : public Component {
public:
    ~Light() override;

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    // Seen by surfaces facing straight up / straight down; others blend.
    const Color& GetAmbientSkyColor() const { return m_AmbientSkyColor; }
    const Color& GetAmbientGroundColor() const { return m_AmbientGroundColor; }
    void SetAmbient(const Color& sky, const Color& ground) {
        m_AmbientSkyColor = sky;
        m_AmbientGroundColor = ground;
    }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& t);

private:
    Color m_Color{1.0f, 0.95f, 0.85f, 1.0f};
    float m_Intensity = 0.6f;
    Color m_AmbientSkyColor{0.55f, 0.6f, 0.7f, 1.0f};
    Color m_AmbientGroundColor{0.45f, 0.42f, 0.4f, 1.0f};
};

}  // namespace engine
