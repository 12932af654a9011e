// A GL 3.3 core context with no window and no display, through EGL's surfaceless
// platform: screenshots and render tests draw into a GlFramebuffer with it.
#pragma once

namespace engine::detail {

class EglOffscreenContext {
public:
    // Creates the context and makes it current. Throws std::runtime_error with the EGL
    // error when the platform or the context is not available.
    EglOffscreenContext();
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

private:
    void* m_Display = nullptr;
    void* m_Context = nullptr;
};

}  // namespace engine::detail
