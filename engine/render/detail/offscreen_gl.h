// A GL context with no window: EGL's surfaceless platform when it has one, otherwise a
// hidden window of SDL's offscreen video driver. Drawing goes into a GlFramebuffer.
#pragma once

#include <memory>

namespace engine::detail {

class EglOffscreenContext;
class SdlGlWindow;

class OffscreenGl {
public:
    // Throws std::runtime_error naming both failures when neither way works.
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

private:
    std::unique_ptr<EglOffscreenContext> m_Egl;
    std::unique_ptr<SdlGlWindow> m_Sdl;
};

}  // namespace engine::detail
