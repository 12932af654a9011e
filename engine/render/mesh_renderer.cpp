/*
 * Finds the mesh filter on the same object and gives the renderer a private material when asked,
 * remembering both results in handles.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, Renderer)

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("m_Material", &MeshRenderer::m_Material).Field("m_Color", &MeshRenderer::m_Color);
}

MeshFilter* MeshRenderer::GetMeshFilter() const {
    MeshFilter* filter = m_Filter.Get();
    // A remembered filter counts only while it sits on this renderer's object; otherwise the
    // search runs again.
    if (!filter || filter->GetGameObject() != GetGameObject()) {
        filter = GetComponent<MeshFilter>();
        m_Filter = filter;
    }
    return filter;
}

Material* MeshRenderer::GetMaterialInstance() {
    Material* shared = m_Material.Get();
    // Without the null test, two empty handles would match and the caller would get null instead
    // of a new default material.
    if (shared && shared == m_OwnInstance.Get()) return shared;
    auto* copy = CreateDataAsset<Material>();
    if (shared) {
        copy->SetColor(shared->GetColor());
        copy->SetTexture(shared->GetTexture());
        copy->SetShading(shared->GetShading());
        copy->SetGloss(shared->GetGloss());
    }
    m_Material = copy;
    m_OwnInstance = copy;
    return copy;
}

}  // namespace engine
