// Turning GL failures into exceptions with the library's own words, at set-up time. Draw
// calls are not checked one by one: a frame reports its first error once, at its end.
#pragma once

#include <string>

namespace engine::detail {

// Throws std::runtime_error "<what>: <GL error name>" if GL has an error pending.
void GlThrowIfError(const char* what);
// The name of a glGetError code, e.g. "GL_INVALID_OPERATION".
std::string GlErrorName(unsigned int code);
// Waits until GL has finished every command given so far: for timing a frame.
void GlFinish();

}  // namespace engine::detail
