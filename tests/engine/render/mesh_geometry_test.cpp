/*
 * Builds each built-in mesh and checks its name, winding, normals and size against one table. A
 * row feeds three tests, so a new mesh needs just one more row. Separate tests cover unknown names
 * and the image coordinates of the quad.
 */
#include "engine/render/detail/mesh_geometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

struct MeshCase {
    const char* name;
    BuiltinMesh mesh;
    glm::vec3 min, max;
};

class BuiltinMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(BuiltinMeshes, NameFindsTheMesh) {
    // The row's name is both the label of the test and the name being looked up, so the lookup is
    // checked in both directions.
    EXPECT_EQ(BuiltinMeshFromName(GetParam().name), GetParam().mesh);
    EXPECT_EQ(BuiltinMeshName(GetParam().mesh), GetParam().name);
}

TEST_P(BuiltinMeshes, TrianglesWindTheWayTheirNormalsPoint) {
    const MeshGeometry g = BuildBuiltinMesh(GetParam().mesh);
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        ASSERT_LT(g.indices[i + 2], g.vertices.size());
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        // The cross product points to the side from which a, b, c wind by the right-hand rule, and
        // its length is twice the triangle's area.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Triangles that meet at a pole or a cone tip have no area; nothing to check.
        if (glm::length(face) < 1e-7f) continue;
        // On curved meshes the three normals differ from the flat face, so their sum need only
        // lean the same way.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
    for (const MeshVertex& v : g.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(BuiltinMeshes, HasTheDocumentedSize) {
    const MeshGeometry g = BuildBuiltinMesh(GetParam().mesh);
    // Starts inside out, so that the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : g.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The bounds come from vertices alone, so a round mesh needs vertices right at its
        // extremes to reach its full size.
        EXPECT_NEAR(lo[axis], GetParam().min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], GetParam().max[axis], 1e-4f) << "axis " << axis;
    }
}

const MeshCase kMeshes[] = {
    {"Cube", BuiltinMesh::Cube, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Sphere", BuiltinMesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Capsule", BuiltinMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"Cylinder", BuiltinMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"Cone", BuiltinMesh::Cone, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Plane", BuiltinMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {"Quad", BuiltinMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};
INSTANTIATE_TEST_SUITE_P(All, BuiltinMeshes, ::testing::ValuesIn(kMeshes),
                         [](const ::testing::TestParamInfo<MeshCase>& c) { return std::string(c.param.name); });

TEST(BuiltinMeshNames, UnknownNameFindsNothing) {
    // The lookup is case-sensitive: "Cube" is known, "cube" is not.
    EXPECT_FALSE(BuiltinMeshFromName("cube").has_value());
    EXPECT_FALSE(BuiltinMeshFromName("").has_value());
}

TEST(BuiltinQuad, ShowsItsImageUprightFromTheFront) {
    // Seen from -z (the quad's front), +x is to the right: the right edge must carry u = 1
    // and the top edge v = 1.
    const MeshGeometry g = BuildBuiltinMesh(BuiltinMesh::Quad);
    for (const MeshVertex& v : g.vertices) {
        // Positions from -0.5 to 0.5 map straight to coordinates from 0 to 1.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
}

}  // namespace
}  // namespace engine::detail
