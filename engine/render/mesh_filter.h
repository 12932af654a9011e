// Holds the mesh that the MeshRenderer beside it draws: a built-in shape by name, or a
// mesh data asset, which wins when set. The renderer reads it every frame, so a change
// shows on the next one.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // A built-in shape: "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane" or "Quad"
    // (unit sizes: cube 1; sphere diameter 1; capsule and cylinder 2 high, radius 0.5,
    // along y; cone 1 high, radius 0.5, tip up; plane 10 x 10 facing up; quad 1 x 1 facing
    // -z). Another name draws nothing and is reported once.
    const std::string& GetMeshName() const { return m_Mesh; }
    void SetMeshName(std::string name) { m_Mesh = std::move(name); }

    // The mesh drawn: the mesh asset when one is set, else the shared mesh of the named
    // shape; null when neither gives one.
    Mesh* GetSharedMesh() const;
    // Draws `mesh` from now on (null goes back to the named shape).
    void SetSharedMesh(Mesh* mesh) { m_SharedMesh = mesh; }
    // This filter's own copy of its mesh, made on first call and drawn from then on, so
    // that editing it changes no other filter; null when there is no mesh to copy.
    Mesh* GetMeshInstance();

    static void Reflect(TypeBuilder<MeshFilter>& t);

private:
    std::string m_Mesh = "Cube";
    Handle<Mesh> m_SharedMesh;
    // The copy GetMeshInstance made; another mesh set since gets a new copy.
    Handle<Mesh> m_OwnInstance;
};

}  // namespace engine
