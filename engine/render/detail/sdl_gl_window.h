// The SDL window with its GL context, and its events turned into plain pointer and key
// events: a mouse press, drag and release is one pointer; each finger on a touch screen is
// one pointer; positions are pixels from the bottom-left corner of the drawable area.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::detail {

struct WindowPointerEvent {
    enum class Type : std::uint8_t { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int id = 0;  // the lowest id not held by another pointer, from 0
    glm::vec2 position{0.0f};
};

struct WindowEvents {
    std::vector<WindowPointerEvent> pointers;
    std::vector<std::int32_t> keysDown;  // SDL key codes, in order
    bool isQuitRequested = false;
    void Clear() {
        pointers.clear();
        keysDown.clear();
        isQuitRequested = false;
    }
};

class SdlGlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "window";
        // For rendering offscreen through SDL's offscreen driver.
        bool isHidden = false;
        int samples = 0;
    };
    // True when SDL's video starts with a real display: not its offscreen or dummy
    // driver, which it falls back to by itself when there is no display. Leaves SDL's
    // video running when true.
    static bool HasDisplay(std::string& reason);

    // Opens the window with a GL 3.3 core context current. Throws std::runtime_error with
    // SDL's error text when it cannot.
    explicit SdlGlWindow(const Options& options);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // Appends what happened since the last call.
    void PollEvents(WindowEvents& out);
    // The size GL draws at, in pixels.
    glm::ivec2 GetDrawableSize() const;
    void SwapBuffers();
    // The refresh rate of the display the window is on; 60 when it cannot be known.
    double GetRefreshRate() const;
    // False while the window is minimised or hidden.
    bool IsVisible() const;

private:
    int AcquirePointerId();
    void ReleasePointerId(int id);
    glm::vec2 FromWindow(int x, int y) const;

    void* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_IsMouseDown = false;
    int m_MousePointer = -1;
    std::unordered_map<std::int64_t, int> m_Fingers;
    std::vector<bool> m_UsedIds;
};

}  // namespace engine::detail
