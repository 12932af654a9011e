/*
 * Copies a mesh's vertices and indices into static GL buffers and records their layout in a vertex
 * array object, so a draw has only to bind that object. The per-vertex pointers are set once at
 * construction. The per-instance attributes are only enabled there; each DrawInstanced points them
 * at its own records, and so relies on the caller having bound the instance buffer to
 * GL_ARRAY_BUFFER.
 */
#include "engine/render/detail/gl_mesh.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace engine::detail {

namespace {
// Attribute locations shared with the lit shader.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7;
}  // namespace

GlMesh::GlMesh(const MeshGeometry& geometry) : m_IndexCount(static_cast<int>(geometry.indices.size())) {
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_Indices);
    // The element buffer binding is stored in the vertex array object, so it must be made while
    // m_Vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A matrix attribute takes one location per column, here 3 to 6. Divisor 1 advances it once
    // per instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribDivisor(kColor, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &m_Indices);
    glDeleteBuffers(1, &m_Vertices);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlMesh::DrawInstanced(std::size_t firstInstance, int count) const {
    glBindVertexArray(m_Vao);
    // GLES 3.0 has no base-instance draw: point the instance attributes at the batch.
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstanceData));
    // One record is 20 floats, 80 bytes: firstInstance 3 gives base 240, so model column 2 starts
    // at byte 272 and the colour at byte 304.
    const std::size_t base = firstInstance * sizeof(MeshInstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstanceData, model) + i * 4 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace engine::detail
