// Feeds the window's pointers and keys into the engine's input once a frame, keeps the
// Screen's size in step with the window, and turns a close of the window into a quit.
#pragma once

#include "engine/core/input.h"
#include "engine/render/detail/sdl_gl_window.h"

namespace engine::detail {

class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(SdlGlWindow& window) : m_Window(window) {}
    void Poll(int frame, std::vector<RawPointerEvent>& pointers, std::vector<Key>& keysDown) override;

private:
    SdlGlWindow& m_Window;
    WindowEvents m_Events;
};

// The engine's key for an SDL key code (Key::Other for keys the game does not name).
Key KeyFromSdl(std::int32_t keycode);

}  // namespace engine::detail
