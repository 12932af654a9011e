// The enabled cameras, lights and renderers, kept by the components themselves as they
// are enabled and disabled, so that drawing a frame does not search the scenes.
#pragma once

#include <array>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace engine::detail {

class RenderRegistry {
public:
    static RenderRegistry& Get();

    void Add(Renderer& r);
    void Remove(Renderer& r);
    // In no set order: a removal moves the last one into the gap.
    const std::vector<Renderer*>& Renderers(Renderer::Kind kind) const {
        return m_Renderers[static_cast<int>(kind)];
    }

    // Cameras and lights keep the order they were enabled in.
    void Add(Camera& c) { m_Cameras.push_back(&c); }
    void Remove(Camera& c) { std::erase(m_Cameras, &c); }
    const std::vector<Camera*>& Cameras() const { return m_Cameras; }
    void Add(Light& l) { m_Lights.push_back(&l); }
    void Remove(Light& l) { std::erase(m_Lights, &l); }
    const std::vector<Light*>& Lights() const { return m_Lights; }

private:
    std::array<std::vector<Renderer*>, 4> m_Renderers;
    std::vector<Camera*> m_Cameras;
    std::vector<Light*> m_Lights;
};

}  // namespace engine::detail
