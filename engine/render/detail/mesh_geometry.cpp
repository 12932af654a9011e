#include "engine/render/detail/mesh_geometry.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::array<std::string_view, kBuiltinMeshCount> kNames = {"Cube", "Sphere", "Capsule", "Cylinder",
                                                                      "Cone", "Plane", "Quad"};

// Segments around and rings from pole to pole of the round shapes, per detail level.
struct Tessellation {
    int segments;
    int rings;
};
constexpr Tessellation kFull{20, 12};
constexpr Tessellation kLow{8, 6};
// Three segments at a dozen pixels look no different from five and cost far fewer vertices.
constexpr Tessellation kTiny{3, 4};

void AddQuad(MeshGeometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// Corners a, b, c, d in counter-clockwise order seen from the side the normal points to.
void AddFace(MeshGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({a, n, {0.0f, 0.0f}});
    g.vertices.push_back({b, n, {1.0f, 0.0f}});
    g.vertices.push_back({c, n, {1.0f, 1.0f}});
    g.vertices.push_back({d, n, {0.0f, 1.0f}});
    AddQuad(g, base, base + 1, base + 2, base + 3);
}

MeshGeometry Cube() {
    MeshGeometry g;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = s;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // u x v = n for s = +1; swap for the opposite face so the winding stays outward.
            if (s < 0.0f) std::swap(u, v);
            glm::vec3 c = n * h;
            AddFace(g, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return g;
}

// A surface of revolution around y from a profile of (radius, y, normal-radial, normal-y)
// points, bottom to top; the seam column is duplicated so UVs wrap cleanly.
struct ProfilePoint {
    float radius, y, nr, ny, v;
};

void AddRevolution(MeshGeometry& g, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = static_cast<std::uint32_t>(g.vertices.size());
    const int cols = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i < cols; ++i) {
            float u = static_cast<float>(i) / segments;
            float a = u * 2.0f * kPi;
            float cs = std::cos(a), sn = std::sin(a);
            g.vertices.push_back({{p.radius * cs, p.y, p.radius * sn}, glm::normalize(glm::vec3(p.nr * cs, p.ny, p.nr * sn)),
                                  {u, p.v}});
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            auto a = base + static_cast<std::uint32_t>(r * cols + i);
            auto b = a + cols;
            // Angle grows from +x towards +z, so (a, b, b+1, a+1) faces outwards.
            AddQuad(g, a, b, b + 1, a + 1);
        }
    }
}

void AddDisc(MeshGeometry& g, float y, float radius, bool facesUp, int segments) {
    auto centre = static_cast<std::uint32_t>(g.vertices.size());
    glm::vec3 n(0.0f, facesUp ? 1.0f : -1.0f, 0.0f);
    g.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / segments * 2.0f * kPi;
        float cs = std::cos(a), sn = std::sin(a);
        g.vertices.push_back({{radius * cs, y, radius * sn}, n, {0.5f + 0.5f * cs, 0.5f + 0.5f * sn}});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = centre + 1 + static_cast<std::uint32_t>(i);
        if (facesUp)
            g.indices.insert(g.indices.end(), {centre, a + 1, a});
        else
            g.indices.insert(g.indices.end(), {centre, a, a + 1});
    }
}

// Rings of a sphere of the given radius from latitude lat0 to lat1 (radians, -pi/2 at the
// bottom), shifted by yOffset: the sphere and the capsule's two caps.
void AppendSphereRings(std::vector<ProfilePoint>& out, float radius, float yOffset, float lat0, float lat1, int rings,
                       float v0, float v1) {
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings;
        float lat = lat0 + (lat1 - lat0) * t;
        float c = std::cos(lat), s = std::sin(lat);
        out.push_back({radius * c, yOffset + radius * s, c, s, v0 + (v1 - v0) * t});
    }
}

MeshGeometry Sphere(Tessellation t) {
    MeshGeometry g;
    std::vector<ProfilePoint> profile;
    AppendSphereRings(profile, 0.5f, 0.0f, -kPi / 2, kPi / 2, t.rings, 0.0f, 1.0f);
    AddRevolution(g, profile, t.segments);
    return g;
}

MeshGeometry Capsule(Tessellation t) {
    MeshGeometry g;
    std::vector<ProfilePoint> profile;
    const int capRings = t.rings / 2;
    AppendSphereRings(profile, 0.5f, -0.5f, -kPi / 2, 0.0f, capRings, 0.0f, 0.25f);
    AppendSphereRings(profile, 0.5f, 0.5f, 0.0f, kPi / 2, capRings, 0.75f, 1.0f);
    AddRevolution(g, profile, t.segments);
    return g;
}

MeshGeometry Cylinder(Tessellation t) {
    MeshGeometry g;
    AddRevolution(g, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}}, t.segments);
    AddDisc(g, 1.0f, 0.5f, true, t.segments);
    AddDisc(g, -1.0f, 0.5f, false, t.segments);
    return g;
}

MeshGeometry Cone(Tessellation t) {
    MeshGeometry g;
    // Slant normal of a cone of radius 0.5 and height 1: perpendicular to (-0.5, 1).
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip is a ring of zero radius so that each side face gets its own normal there.
    AddRevolution(g, {{0.5f, -0.5f, n.x, n.y, 0.0f}, {0.0f, 0.5f, n.x, n.y, 1.0f}}, t.segments);
    AddDisc(g, -0.5f, 0.5f, false, t.segments);
    return g;
}

MeshGeometry Plane() {
    MeshGeometry g;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            g.vertices.push_back({{(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, {0.0f, 1.0f, 0.0f}, {u, v}});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            auto a = static_cast<std::uint32_t>(z * (cells + 1) + x);
            // Seen from above, +x then +z turns clockwise in a right-handed reading: wind
            // (a, a+row, a+row+1, a+1) to face +y.
            AddQuad(g, a, a + cells + 1, a + cells + 2, a + 1);
        }
    }
    return g;
}

MeshGeometry Quad() {
    MeshGeometry g;
    // Faces -z: counter-clockwise seen from -z means clockwise in x-right, y-up terms.
    AddFace(g, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
            {0.0f, 0.0f, -1.0f});
    // AddFace gives corner a the uv (0, 0); a here is the bottom-right seen from the front,
    // so mirror u to keep the image the right way round.
    for (MeshVertex& v : g.vertices) v.uv.x = 1.0f - v.uv.x;
    return g;
}

}  // namespace

std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name) {
    for (int i = 0; i < kBuiltinMeshCount; ++i)
        if (kNames[i] == name) return static_cast<BuiltinMesh>(i);
    return std::nullopt;
}

std::string_view BuiltinMeshName(BuiltinMesh mesh) { return kNames[static_cast<int>(mesh)]; }

bool HasLowDetail(BuiltinMesh mesh) {
    return mesh == BuiltinMesh::Sphere || mesh == BuiltinMesh::Capsule || mesh == BuiltinMesh::Cylinder ||
           mesh == BuiltinMesh::Cone;
}

MeshGeometry BuildBuiltinMesh(BuiltinMesh mesh, MeshDetail detail) {
    const Tessellation t = detail == MeshDetail::Tiny ? kTiny : detail == MeshDetail::Low ? kLow : kFull;
    switch (mesh) {
        case BuiltinMesh::Cube: return Cube();
        case BuiltinMesh::Sphere: return Sphere(t);
        case BuiltinMesh::Capsule: return Capsule(t);
        case BuiltinMesh::Cylinder: return Cylinder(t);
        case BuiltinMesh::Cone: return Cone(t);
        case BuiltinMesh::Plane: return Plane();
        case BuiltinMesh::Quad: return Quad();
    }
    return {};
}

}  // namespace engine::detail

namespace engine::detail {

MeshGeometry BuildMeshGeometry(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                               const std::vector<glm::vec2>& uv, const std::vector<int>& triangles) {
    MeshGeometry g;
    const auto count = positions.size();
    g.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        g.vertices[i].position = positions[i];
        if (uv.size() == count) g.vertices[i].uv = uv[i];
    }
    auto inRange = [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (!inRange(triangles[t]) || !inRange(triangles[t + 1]) || !inRange(triangles[t + 2])) continue;
        for (std::size_t k = 0; k < 3; ++k) g.indices.push_back(static_cast<std::uint32_t>(triangles[t + k]));
    }
    if (normals.size() == count) {
        for (std::size_t i = 0; i < count; ++i) g.vertices[i].normal = normals[i];
        return g;
    }
    // No normals to go by: each vertex takes the area-weighted mean of its faces' normals.
    std::vector<glm::vec3> sum(count, glm::vec3(0.0f));
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const glm::vec3& a = positions[g.indices[t]];
        const glm::vec3 n = glm::cross(positions[g.indices[t + 1]] - a, positions[g.indices[t + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k) sum[g.indices[t + k]] += n;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const float length = glm::length(sum[i]);
        g.vertices[i].normal = length > 1e-12f ? sum[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return g;
}

}  // namespace engine::detail
