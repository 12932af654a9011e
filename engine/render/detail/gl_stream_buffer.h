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
    // Binds the buffer and hands out `bytes` of it to write this frame's contents into, in
    // place of an array of our own to copy from; null if GL refuses. Unmap before drawing:
    // false when the contents were lost (GL may drop them) or nothing was mapped.
    void* Map(std::size_t bytes);
    bool Unmap();
    void Bind() const;

private:
    // Binds the buffer and grows it to hold `bytes`.
    void Reserve(std::size_t bytes);

    unsigned int m_Target;
    unsigned int m_Buffer = 0;
    std::size_t m_Capacity = 0;
    bool m_IsMapped = false;
};

}  // namespace engine::detail
