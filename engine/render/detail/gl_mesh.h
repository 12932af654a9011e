// A mesh uploaded to GL, drawable many times in one call with per-instance data.
#pragma once

#include <cstdint>

#include "engine/render/detail/mesh_geometry.h"

namespace engine::detail {

// Attribute locations of the lit shader.
inline constexpr unsigned int kAttribPosition = 0, kAttribNormal = 1, kAttribUv = 2, kAttribModel = 3, kAttribColor = 7;

// Per-instance data as the lit shader reads it.
struct MeshInstanceData {
    float model[16];  // world matrix, column-major
    float color[4];
};

class GlMesh {
public:
    explicit GlMesh(const MeshGeometry& geometry);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws `count` instances whose data starts `firstInstance` records into the instance
    // buffer currently bound to GL_ARRAY_BUFFER.
    void DrawInstanced(std::size_t firstInstance, int count) const;
    int GetIndexCount() const { return m_IndexCount; }

private:
    unsigned int m_Vao = 0;
    unsigned int m_Vertices = 0;
    unsigned int m_Indices = 0;
    int m_IndexCount = 0;
};

}  // namespace engine::detail
