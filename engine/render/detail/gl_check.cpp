/*
 * Reads GL's pending error state and turns it into a named exception, and wraps glFinish so that
 * callers need no GL header.
 */
#include "engine/render/detail/gl_check.h"

#include <stdexcept>

#include <epoxy/gl.h>

namespace engine::detail {

std::string GlErrorName(unsigned int code) {
    switch (code) {
        case GL_NO_ERROR: return "GL_NO_ERROR";
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "GL error " + std::to_string(code);
    }
}

void GlFinish() { glFinish(); }

void GlThrowIfError(const char* what) {
    // Reading an error also clears it, so the first code is kept here for the message before the
    // rest are drained.
    GLenum code = glGetError();
    if (code == GL_NO_ERROR) return;
    // Drain the rest so that the next check reports something new.
    while (glGetError() != GL_NO_ERROR) {
    }
    throw std::runtime_error(std::string(what) + ": " + GlErrorName(code));
}

}  // namespace engine::detail
