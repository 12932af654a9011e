// Built-in meshes as plain vertex and index arrays, generated in code so that scenes need
// no model files for the simple shapes the game is made of. No GL here: the arrays are
// uploaded by GlMesh.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::detail {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles with outward normals, wound counter-clockwise by the right-hand rule (the
// renderer accounts for the engine's left-handed frame when it culls).
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Sizes follow the familiar unit shapes: cube 1 on a side; sphere diameter 1; capsule and
// cylinder radius 0.5, height 2 along y; cone radius 0.5, height 1 along y (base at -0.5,
// tip at +0.5); plane 10 x 10 on xz facing +y; quad 1 x 1 on xy facing -z (towards a camera
// that looks along +z). All centred on the origin.
enum class BuiltinMesh : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
inline constexpr int kBuiltinMeshCount = 7;

// Case-sensitive: "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad".
std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name);
std::string_view BuiltinMeshName(BuiltinMesh mesh);

// Round meshes also come with fewer segments, for when they cover only a few pixels (a
// swarm of weapons); the others are the same at every level.
enum class MeshDetail : std::uint8_t { Full, Low, Tiny };
inline constexpr int kMeshDetailCount = 3;
bool HasLowDetail(BuiltinMesh mesh);

MeshGeometry BuildBuiltinMesh(BuiltinMesh mesh, MeshDetail detail = MeshDetail::Full);

// A mesh asset's arrays in the renderer's layout. Triples with an index out of range are
// left out; texture coordinates of another count than the positions are zero, and normals
// of another count are worked out from the faces (smooth, area-weighted).
MeshGeometry BuildMeshGeometry(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                               const std::vector<glm::vec2>& uv, const std::vector<int>& triangles);

}  // namespace engine::detail
