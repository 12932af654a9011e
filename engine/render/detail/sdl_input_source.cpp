/*
 * Drains the window's events on each poll, maps them to the engine's own types and appends them to
 * the caller's lists. The event buffer is a member, cleared first because the window only appends
 * to it. A key code with no case becomes Key::Other instead of being dropped, so its press is
 * still reported.
 */
#include "engine/render/detail/sdl_input_source.h"

#include <SDL.h>

#include "engine/core/application.h"

namespace engine::detail {

Key KeyFromSdl(std::int32_t keycode) {
    switch (keycode) {
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_r: return Key::R;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Other;
    }
}

void SdlInputSource::Poll(int, std::vector<RawPointerEvent>& pointers, std::vector<Key>& keysDown) {
    m_Events.Clear();
    m_Window.PollEvents(m_Events);
    const glm::ivec2 size = m_Window.GetDrawableSize();
    // The size is in drawable pixels, the same units as the pointer positions passed on below.
    Screen::SetSize(size.x, size.y);
    for (const WindowPointerEvent& e : m_Events.pointers) {
        RawPointerEvent r;
        switch (e.type) {
            case WindowPointerEvent::Type::Down: r.type = RawPointerEvent::Type::Down; break;
            case WindowPointerEvent::Type::Move: r.type = RawPointerEvent::Type::Move; break;
            case WindowPointerEvent::Type::Up: r.type = RawPointerEvent::Type::Up; break;
            case WindowPointerEvent::Type::Cancel: r.type = RawPointerEvent::Type::Cancel; break;
        }
        r.id = e.id;
        r.position = e.position;
        pointers.push_back(r);
    }
    for (std::int32_t k : m_Events.keysDown) keysDown.push_back(KeyFromSdl(k));
    // The quit is asked for after the frame's pointers and keys have been handed over.
    if (m_Events.isQuitRequested) Application::Quit();
}

}  // namespace engine::detail
