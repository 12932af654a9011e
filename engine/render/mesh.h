// A triangle mesh as data: vertex positions, normals and texture coordinates, and the
// triangles as index triples. A data asset, so that a model file can be shared by many
// filters; the built-in shapes are meshes too (Mesh::Builtin), marked so the renderer
// draws them with its own levels of detail.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

namespace engine {

class Mesh : public DataAsset {
public:
    const std::vector<Vec3>& GetVertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vec3> vertices);
    // One per vertex; with any other count the renderer works out smooth normals itself.
    const std::vector<Vec3>& GetNormals() const { return m_Normals; }
    void SetNormals(std::vector<Vec3> normals);
    // One per vertex, or none.
    const std::vector<Vec2>& GetUv() const { return m_Uv; }
    void SetUv(std::vector<Vec2> uv);
    // Index triples into the vertices, counter-clockwise seen from outside by the
    // right-hand rule (the winding of the built-in shapes). A triple with an index out of
    // range is left out of the drawing.
    const std::vector<int>& GetTriangles() const { return m_Triangles; }
    void SetTriangles(std::vector<int> triangles);

    // Changes with every edit, so that a copy made for drawing knows when to refresh.
    std::uint32_t GetVersion() const { return m_Version; }
    // The smallest box around the vertices, in the mesh's own space; both corners are zero
    // for a mesh without vertices.
    Vec3 GetBoundsMin() const;
    Vec3 GetBoundsMax() const;

    // For a built-in shape: its index (the renderer's own geometry); none once edited.
    std::optional<int> GetBuiltinShape() const { return m_BuiltinShape; }

    // The shared mesh of a built-in shape ("Cube", "Sphere", "Capsule", "Cylinder",
    // "Cone", "Plane", "Quad"; sizes as MeshFilter lists them), made on first use and kept
    // for the process; null for another name. Edit a copy (MeshFilter::GetMeshInstance),
    // not this one: every filter naming the shape shares it.
    static Mesh* Builtin(std::string_view name);
    // A new mesh, kept for the process, with the same geometry as `source`.
    static Mesh* CopyOf(const Mesh& source);

    static void Reflect(TypeBuilder<Mesh>& t);

private:
    void Edited();

    std::vector<Vec3> m_Vertices;
    std::vector<Vec3> m_Normals;
    std::vector<Vec2> m_Uv;
    std::vector<int> m_Triangles;
    std::uint32_t m_Version = 0;
    std::optional<int> m_BuiltinShape;
};

}  // namespace engine
