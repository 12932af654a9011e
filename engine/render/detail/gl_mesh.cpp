/*
 * Uploads a MeshGeometry into static buffers under one vertex array and draws it instanced. The
 * constructor records the vertex layout and index buffer once; the instance attributes are only
 * enabled there and get their pointers in DrawInstanced, for each batch.
 */
#include "engine/render/detail/gl_mesh.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace engine::detail {

GlMesh::GlMesh(const MeshGeometry& geometry) : m_IndexCount(static_cast<int>(geometry.indices.size())) {
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_Indices);
    // This binding is stored in the vertex array, so it is made while m_Vao is bound and must not
    // be undone before m_Vao is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A mat4 attribute takes four locations in a row, one per column. Divisor 1 moves them on once
    // per instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kAttribModel + i);
        glVertexAttribDivisor(kAttribModel + i, 1);
    }
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribDivisor(kAttribColor, 1);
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
    // The pointers below refer to whatever buffer is bound to GL_ARRAY_BUFFER, a binding that
    // glBindVertexArray leaves alone. A record is 20 floats, or 80 bytes: instance 10 starts at
    // byte 800, its third matrix column at 832 and its colour at 864.
    const std::size_t base = firstInstance * sizeof(MeshInstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kAttribModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstanceData, model) + i * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace engine::detail
