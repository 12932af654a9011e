/*
 * Owns a colour and depth-stencil target and, when multisampled, a second colour-only target to
 * resolve into. Drawing goes to the first; reading back blits it into the second if there is one,
 * copies the pixels to memory and flips the rows. Construction and reading both leave the drawing
 * target bound, but only Bind sets the viewport, so call it before drawing.
 */
#include "engine/render/detail/gl_framebuffer.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/detail/gl_check.h"

namespace engine::detail {

namespace {
void CheckComplete(const char* what) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string(what) + ": framebuffer incomplete (status 0x" +
                                 std::to_string(status) + ")");
}
}  // namespace

// A sample count of 1 or less is stored as 0, and m_Samples > 0 then means that a resolve target
// exists.
GlFramebuffer::GlFramebuffer(int width, int height, int samples)
    : m_Width(width), m_Height(height), m_Samples(samples > 1 ? samples : 0) {
    glGenFramebuffers(1, &m_Draw);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Draw);
    glGenRenderbuffers(1, &m_DrawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DrawColor);
    // With 0 samples this call allocates ordinary storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_DrawColor);
    glGenRenderbuffers(1, &m_DrawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DrawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DrawDepth);
    // Checked before completeness so that a failed allocation is reported by its GL error name.
    GlThrowIfError("offscreen target");
    CheckComplete("offscreen target");
    // glReadPixels cannot read a multisampled framebuffer, hence the plain copy. It has no depth
    // because only colour is read back.
    if (m_Samples > 0) {
        glGenFramebuffers(1, &m_Resolve);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Resolve);
        glGenRenderbuffers(1, &m_ResolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_ResolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ResolveColor);
        GlThrowIfError("offscreen resolve target");
        CheckComplete("offscreen resolve target");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Draw);
}

GlFramebuffer::~GlFramebuffer() {
    // GL ignores the name 0, so this also works when no resolve target was made.
    glDeleteRenderbuffers(1, &m_ResolveColor);
    glDeleteFramebuffers(1, &m_Resolve);
    glDeleteRenderbuffers(1, &m_DrawDepth);
    glDeleteRenderbuffers(1, &m_DrawColor);
    glDeleteFramebuffers(1, &m_Draw);
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Draw);
    glViewport(0, 0, m_Width, m_Height);
}

std::vector<std::uint8_t> GlFramebuffer::ReadRgba() const {
    GLuint source = m_Draw;
    if (m_Samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Draw);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Resolve);
        // Source and destination rectangles match because a multisample resolve cannot scale.
        glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_Resolve;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(m_Height));
    // Rows are packed without padding to match `row`; GL's default of 4 is put back after the
    // read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Draw);
    // Checked after the pack alignment and binding are restored, so a throw does not leave them
    // changed.
    GlThrowIfError("reading the offscreen target");
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // Row y comes from row height - 1 - y: with 3 rows, 0, 1, 2 are taken from 2, 1, 0.
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(m_Height - 1 - y) * row, row);
    return topDown;
}

}  // namespace engine::detail
