// Base of everything that draws in the 3D pass: mesh, line and trail renderers and
// particle systems. While enabled (and active) a renderer is listed for the renderer to
// walk, so a frame visits only what draws.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace detail {
class RenderRegistry;
}

class Renderer : public Component {
public:
    enum class Kind { Mesh, Line, Trail, Particles };
    // Pure: only the kinds are ever made.
    ~Renderer() override = 0;

    Kind GetKind() const { return m_Kind; }

    // Derived types that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Renderer>&) {}

protected:
    explicit Renderer(Kind kind) : m_Kind(kind) {}

private:
    friend class detail::RenderRegistry;
    Kind m_Kind;
    // Where the registry lists this renderer; -1 when it does not.
    int m_RegistrySlot = -1;
};

}  // namespace engine
