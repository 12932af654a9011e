// Draws the mesh of the MeshFilter beside it with a material; without a filter it draws
// nothing. Repeated meshes (a swarm of weapons) are drawn together in one instanced call,
// so a model is simply an object tree of filters and renderers.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}

    // The filter on the same object whose mesh this draws, or null.
    MeshFilter* GetMeshFilter() const;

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
    Handle<Material> m_Material;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    // The copy GetMaterialInstance made; a different material set since gets a new copy.
    Handle<Material> m_OwnInstance;
    // The filter found last, so that drawing does not search the object every frame.
    mutable Handle<MeshFilter> m_Filter;
};

}  // namespace engine
