/*
 * Blends the ribbon's colour along its length and binds the width and colour fields for
 * reflection.
 */
#include "engine/render/ribbon_renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RibbonRenderer, Renderer)

RibbonRenderer::~RibbonRenderer() = default;

void RibbonRenderer::Reflect(TypeBuilder<RibbonRenderer>& t) {
    t.Field("m_StartWidth", &RibbonRenderer::m_StartWidth)
        .Field("m_EndWidth", &RibbonRenderer::m_EndWidth)
        .Field("m_StartColor", &RibbonRenderer::m_StartColor)
        .Field("m_EndColor", &RibbonRenderer::m_EndColor);
}

// Alpha blends like the other channels: from 0.8 to 0, f = 0.25 gives 0.6. f is not clamped, so
// values outside 0..1 extrapolate.
Color RibbonRenderer::ColorAt(float f) const {
    auto mix = [f](float a, float b) { return a + (b - a) * f; };
    return {mix(m_StartColor.r, m_EndColor.r), mix(m_StartColor.g, m_EndColor.g), mix(m_StartColor.b, m_EndColor.b),
            mix(m_StartColor.a, m_EndColor.a)};
}

}  // namespace engine
