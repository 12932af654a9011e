/*
 * Keeps one GL buffer whose storage only grows, filled from its start by a copy or through a
 * mapping.
 */
#include "engine/render/detail/gl_stream_buffer.h"

#include <epoxy/gl.h>

namespace engine::detail {

GlStreamBuffer::GlStreamBuffer(unsigned int target) : m_Target(target) { glGenBuffers(1, &m_Buffer); }
GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(1, &m_Buffer); }

void GlStreamBuffer::Bind() const { glBindBuffer(m_Target, m_Buffer); }

void GlStreamBuffer::Reserve(std::size_t bytes) {
    glBindBuffer(m_Target, m_Buffer);
    if (bytes > m_Capacity) {
        // Half as much again leaves room to grow: a request for 1000 bytes allocates 1500, so 1400
        // later fits. The old contents are dropped.
        m_Capacity = bytes + bytes / 2;
        glBufferData(m_Target, static_cast<GLsizeiptr>(m_Capacity), nullptr, GL_STREAM_DRAW);
    }
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
    Reserve(bytes);
    if (bytes > 0) glBufferSubData(m_Target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void* GlStreamBuffer::Map(std::size_t bytes) {
    Reserve(bytes);
    if (bytes == 0) return nullptr;
    // Invalidating lets the driver hand out new memory instead of waiting for draws that still
    // read the old.
    void* p = glMapBufferRange(m_Target, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    m_IsMapped = p != nullptr;
    return p;
}

bool GlStreamBuffer::Unmap() {
    if (!m_IsMapped) return false;
    m_IsMapped = false;
    glBindBuffer(m_Target, m_Buffer);
    return glUnmapBuffer(m_Target) == GL_TRUE;
}

}  // namespace engine::detail
