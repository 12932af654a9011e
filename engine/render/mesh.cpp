/*
 * Holds triangle geometry and makes the shared built-in shapes on demand. The setters replace one
 * array each and go through Edited, while Builtin and CopyOf write the fields directly, so the
 * meshes they return keep their shape mark and start at version 0.
 */
#include "engine/render/mesh.h"

#include <array>

#include <glm/common.hpp>

#include "engine/render/detail/mesh_geometry.h"

namespace engine {

ENGINE_REGISTER_DATA_ASSET(Mesh, DataAsset)

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
    t.Field("m_Vertices", &Mesh::m_Vertices)
        .Field("m_Normals", &Mesh::m_Normals)
        .Field("m_Uv", &Mesh::m_Uv)
        .Field("m_Triangles", &Mesh::m_Triangles);
}

void Mesh::Edited() {
    ++m_Version;
    // The mark stands for the renderer's own geometry, which no longer matches once any array is
    // replaced.
    m_BuiltinShape.reset();
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    m_Vertices = std::move(vertices);
    Edited();
}
void Mesh::SetNormals(std::vector<Vec3> normals) {
    m_Normals = std::move(normals);
    Edited();
}
void Mesh::SetUv(std::vector<Vec2> uv) {
    m_Uv = std::move(uv);
    Edited();
}
void Mesh::SetTriangles(std::vector<int> triangles) {
    m_Triangles = std::move(triangles);
    Edited();
}

Vec3 Mesh::GetBoundsMin() const {
    if (m_Vertices.empty()) return Vec3(0.0f);
    // Starting from a real vertex keeps the box tight: x values 2 and 5 give a minimum of 2, where
    // starting from zero would give 0.
    Vec3 lo = m_Vertices.front();
    for (const Vec3& v : m_Vertices) lo = glm::min(lo, v);
    return lo;
}

Vec3 Mesh::GetBoundsMax() const {
    if (m_Vertices.empty()) return Vec3(0.0f);
    Vec3 hi = m_Vertices.front();
    for (const Vec3& v : m_Vertices) hi = glm::max(hi, v);
    return hi;
}

Mesh* Mesh::Builtin(std::string_view name) {
    const auto shape = detail::BuiltinMeshFromName(name);
    if (!shape) return nullptr;
    static std::array<Mesh*, detail::kBuiltinMeshCount> shared{};
    // A reference to the slot, so the assignment below fills the cache and later calls for this
    // shape skip the build.
    Mesh*& mesh = shared[static_cast<std::size_t>(*shape)];
    if (!mesh) {
        const detail::MeshGeometry g = detail::BuildBuiltinMesh(*shape);
        mesh = CreateDataAsset<Mesh>();
        mesh->SetName(std::string(name));
        for (const detail::MeshVertex& v : g.vertices) {
            mesh->m_Vertices.push_back(v.position);
            mesh->m_Normals.push_back(v.normal);
            mesh->m_Uv.push_back(v.uv);
        }
        mesh->m_Triangles.assign(g.indices.begin(), g.indices.end());
        mesh->m_BuiltinShape = static_cast<int>(*shape);
    }
    return mesh;
}

Mesh* Mesh::CopyOf(const Mesh& source) {
    auto* copy = CreateDataAsset<Mesh>();
    copy->SetName(source.GetName());
    copy->m_Vertices = source.m_Vertices;
    copy->m_Normals = source.m_Normals;
    copy->m_Uv = source.m_Uv;
    copy->m_Triangles = source.m_Triangles;
    // An unedited copy still counts as the built-in shape; its first setter call clears the mark
    // on the copy alone.
    copy->m_BuiltinShape = source.m_BuiltinShape;
    return copy;
}

}  // namespace engine
