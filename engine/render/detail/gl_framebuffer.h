// An offscreen colour and depth target for screenshots and tests, optionally multisampled
// (resolved into a plain target before it is read).
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

class GlFramebuffer {
public:
    // samples 0 or 1: no multisampling. Throws std::runtime_error when GL refuses.
    GlFramebuffer(int width, int height, int samples);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Makes this the target of drawing.
    void Bind() const;
    // RGBA rows, top row first (GL reads bottom-up; this flips), after resolving.
    std::vector<std::uint8_t> ReadRgba() const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    int m_Width, m_Height, m_Samples;
    unsigned int m_Draw = 0, m_DrawColor = 0, m_DrawDepth = 0;
    unsigned int m_Resolve = 0, m_ResolveColor = 0;
};

}  // namespace engine::detail
