/*
 * Keeps the render registry's list in step with each renderer's enabled state, and removes the
 * renderer again on destruction.
 */
#include "engine/render/renderer.h"

#include "engine/render/detail/render_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer, engine::Component)

Renderer::~Renderer() { detail::RenderRegistry::Get().Remove(*this); }
void Renderer::OnEnable() { detail::RenderRegistry::Get().Add(*this); }
void Renderer::OnDisable() { detail::RenderRegistry::Get().Remove(*this); }

}  // namespace engine
