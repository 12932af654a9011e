// Draws one of the built-in meshes with a material. Repeated meshes (a swarm of weapons)
// are drawn together in one instanced call, so a model is simply an object tree of mesh
// renderers.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}

    // A built-in mesh: "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane" or "Quad"
    // (unit sizes: cube 1; sphere diameter 1; capsule and cylinder 2 high, radius 0.5,
    // along y; cone 1 high, radius 0.5, tip up; plane 10 x 10 facing up; quad 1 x 1 facing
    // -z). Another name draws nothing and is reported once.
    const std::string& GetMesh() const { return m_Mesh; }
    void SetMesh(std::string name) { m_Mesh = std::move(name); }

    // The shared material, or null for plain white.
    Material* GetMaterial() const { return m_Material.Get(); }
    void SetMaterial(Material* material) { m_Material = material; }
    // This renderer's own copy of its material, made on first call (later changes to it
    // touch no other renderer). Lives as long as the process, as data assets do.
    Material* GetMaterialInstance();

    // Multiplies the material's colour: one material can serve parts of several colours.
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    std::string m_Mesh = "Cube";
    Handle<Material> m_Material;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    // The copy GetMaterialInstance made; a different material set since gets a new copy.
    Handle<Material> m_OwnInstance;
};

}  // namespace engine
