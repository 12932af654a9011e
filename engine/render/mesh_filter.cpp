/*
 * Chooses the mesh to draw, with the asset handle ahead of the built-in name, and swaps in a
 * private copy on request.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, Component)

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("m_Mesh", &MeshFilter::m_Mesh).Field("m_SharedMesh", &MeshFilter::m_SharedMesh);
}

Mesh* MeshFilter::GetSharedMesh() const {
    if (Mesh* asset = m_SharedMesh.Get()) return asset;
    return Mesh::Builtin(m_Mesh);
}

Mesh* MeshFilter::GetMeshInstance() {
    Mesh* shared = GetSharedMesh();
    if (!shared) return nullptr;
    // True on repeat calls, since the copy was stored as the shared mesh too.
    if (shared == m_OwnInstance.Get()) return shared;
    Mesh* copy = Mesh::CopyOf(*shared);
    m_SharedMesh = copy;
    m_OwnInstance = copy;
    return copy;
}

}  // namespace engine
