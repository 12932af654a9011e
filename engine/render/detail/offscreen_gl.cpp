/*
 * Tries EGL first and turns to a hidden SDL window only if that throws, so a constructed object
 * holds exactly one of the two contexts.
 */
#include "engine/render/detail/offscreen_gl.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/render/detail/egl_offscreen_context.h"
#include "engine/render/detail/sdl_gl_window.h"

namespace engine::detail {

OffscreenGl::OffscreenGl() {
    std::string eglError;
    try {
        m_Egl = std::make_unique<EglOffscreenContext>();
        return;
    } catch (const std::exception& e) {
        // Copied because the exception is gone once this handler ends.
        eglError = e.what();
    }
    // Ask SDL for its offscreen driver unless the environment chose one already.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    try {
        SdlGlWindow::Options options;
        options.width = 16;
        options.height = 16;
        options.isHidden = true;
        m_Sdl = std::make_unique<SdlGlWindow>(options);
    } catch (const std::exception& e) {
        throw std::runtime_error(eglError + "; " + e.what());
    }
}

// Defined here, where both context classes are complete, as unique_ptr needs to delete them.
OffscreenGl::~OffscreenGl() = default;

}  // namespace engine::detail
