/*
 * Owns an SDL window with a GL 3.3 core context and turns SDL's event queue into quit, key and
 * pointer events. The constructor acquires the video subsystem, window and context in that order,
 * and the destructor gives them back in reverse. Mouse and fingers share one pool of pointer ids:
 * a press takes an id, moves repeat it, and the release or cancel frees it. Pointer positions are
 * in drawable pixels with y pointing up.
 */
#include "engine/render/detail/sdl_gl_window.h"

#include <stdexcept>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine::detail {

namespace {
[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }
}  // namespace

// Starting SDL's video does not prove there is a screen: the offscreen and dummy drivers start too
// but show nothing, so they count as no display.
bool SdlGlWindow::HasDisplay(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        reason = "SDL's video driver is '" + name + "'";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// A constructor that throws never runs its destructor, so each failure below undoes by hand what
// was already acquired.
SdlGlWindow::SdlGlWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video");
    // These must be set before the window is created, because SDL chooses the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (options.samples > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        // The message is copied before the cleanup, since later SDL calls may replace the error
        // text.
        std::string error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string error = std::string("GL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    m_Window = window;
    m_Context = context;
    // Vsync where the platform has it; a refusal only means we run unthrottled.
    SDL_GL_SetSwapInterval(1);
}

SdlGlWindow::~SdlGlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::GetDrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &w, &h);
    return {w, h};
}

void SdlGlWindow::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window)); }

// Falls back to 60 when the window's display cannot be found, its mode cannot be read, or the mode
// gives its rate as 0, SDL's value for unknown.
double SdlGlWindow::GetRefreshRate() const {
    constexpr double kUnknownRefresh = 60.0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(m_Window));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kUnknownRefresh;
    return mode.refresh_rate;
}

// Looks only at the minimised and hidden flags, so a window covered by another one still counts as
// visible.
bool SdlGlWindow::IsVisible() const {
    const Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(m_Window));
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// Hands out the lowest free id and grows the list only when all are taken. With 0 and 1 held,
// releasing 0 makes the next press 0 again, so ids stay small however many presses there have
// been.
int SdlGlWindow::AcquirePointerId() {
    for (std::size_t i = 0; i < m_UsedIds.size(); ++i)
        if (!m_UsedIds[i]) {
            m_UsedIds[i] = true;
            return static_cast<int>(i);
        }
    m_UsedIds.push_back(true);
    return static_cast<int>(m_UsedIds.size() - 1);
}

void SdlGlWindow::ReleasePointerId(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < m_UsedIds.size()) m_UsedIds[static_cast<std::size_t>(id)] = false;
}

// Scales window units to pixels and flips y, since SDL counts down from the top. In an 800 x 600
// window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window
// size of 0 is taken as 1 to avoid dividing by zero.
glm::vec2 SdlGlWindow::FromWindow(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &ww, &wh);
    const glm::vec2 drawable(GetDrawableSize());
    const glm::vec2 scale = drawable / glm::vec2(ww > 0 ? ww : 1, wh > 0 ? wh : 1);
    return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

void SdlGlWindow::PollEvents(WindowEvents& out) {
    using Type = WindowPointerEvent::Type;
    const glm::vec2 drawable(GetDrawableSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.isQuitRequested = true; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) out.keysDown.push_back(e.key.keysym.sym);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A touch screen also reports its fingers as a mouse; they come as fingers.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_IsMouseDown) break;
                m_IsMouseDown = true;
                m_MousePointer = AcquirePointerId();
                out.pointers.push_back({Type::Down, m_MousePointer, FromWindow(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_IsMouseDown) break;
                out.pointers.push_back({Type::Move, m_MousePointer, FromWindow(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                // m_IsMouseDown is already false when a lost focus cancelled the press, so the
                // late release is dropped and the pointer does not end twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_IsMouseDown) break;
                m_IsMouseDown = false;
                out.pointers.push_back({Type::Up, m_MousePointer, FromWindow(e.button.x, e.button.y)});
                ReleasePointerId(m_MousePointer);
                break;
            case SDL_FINGERDOWN: {
                if (m_Fingers.count(e.tfinger.fingerId)) break;
                const int id = AcquirePointerId();
                m_Fingers[e.tfinger.fingerId] = id;
                // Finger positions come as fractions of the window from the top left: (0.25, 0.25)
                // on a 1600 x 1200 drawable becomes (400, 900).
                out.pointers.push_back({Type::Down, id, {e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y}});
                break;
            }
            case SDL_FINGERMOTION:
                if (auto it = m_Fingers.find(e.tfinger.fingerId); it != m_Fingers.end())
                    out.pointers.push_back(
                        {Type::Move, it->second, {e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y}});
                break;
            case SDL_FINGERUP:
                if (auto it = m_Fingers.find(e.tfinger.fingerId); it != m_Fingers.end()) {
                    out.pointers.push_back(
                        {Type::Up, it->second, {e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y}});
                    ReleasePointerId(it->second);
                    m_Fingers.erase(it);
                }
                break;
            case SDL_WINDOWEVENT:
                // A press that loses the window never sees its release: end it as cancelled.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_IsMouseDown) {
                    m_IsMouseDown = false;
                    // The focus event has no position, so 0, 0 is only a filler and not where the
                    // mouse was.
                    out.pointers.push_back({Type::Cancel, m_MousePointer, {0.0f, 0.0f}});
                    ReleasePointerId(m_MousePointer);
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine::detail
