#include "engine/render/detail/gl_stream_buffer.h"

#include <epoxy/gl.h>

namespace engine::detail {

GlStreamBuffer::GlStreamBuffer(unsigned int target) : m_Target(target) { glGenBuffers(1, &m_Buffer); }
GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(1, &m_Buffer); }

void GlStreamBuffer::Bind() const { glBindBuffer(m_Target, m_Buffer); }

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(m_Target, m_Buffer);
    // Reallocating (orphaning) each frame lets the driver hand out fresh memory instead of
    // waiting for the previous frame's draws to finish reading.
    if (bytes > m_Capacity) {
        m_Capacity = bytes + bytes / 2;
        glBufferData(m_Target, static_cast<GLsizeiptr>(m_Capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(m_Target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::detail
