/*
 * Lists the light in the shared render registry while it is enabled, and binds its four fields to
 * names for reflection.
 */
#include "engine/render/light.h"

#include "engine/render/detail/render_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, engine::Component)

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("m_Color", &Light::m_Color)
        .Field("m_Intensity", &Light::m_Intensity)
        .Field("m_AmbientSkyColor", &Light::m_AmbientSkyColor)
        .Field("m_AmbientGroundColor", &Light::m_AmbientGroundColor);
}

// Covers a light that is destroyed without being disabled first.
Light::~Light() { detail::RenderRegistry::Get().Remove(*this); }
void Light::OnEnable() { detail::RenderRegistry::Get().Add(*this); }
void Light::OnDisable() { detail::RenderRegistry::Get().Remove(*this); }

}  // namespace engine
