// A GL buffer refilled every frame (instances, ribbons, UI vertices).
#pragma once

#include <cstddef>

namespace engine::detail {

class GlStreamBuffer {
public:
    // target: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    explicit GlStreamBuffer(unsigned int target);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Binds the buffer and replaces its contents.
    void Upload(const void* data, std::size_t bytes);
    void Bind() const;

private:
    unsigned int m_Target;
    unsigned int m_Buffer = 0;
    std::size_t m_Capacity = 0;
};

}  // namespace engine::detail
