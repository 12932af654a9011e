// The run modes that draw: a window, and frames rendered offscreen to a PNG (screenshots,
// render tests). The app picks one after it has loaded its first scene; a headless run
// calls neither and so never touches GL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/color.h"

namespace engine {

struct WindowOptions {
    int width = 540;  // portrait by default; the window can be resized
    int height = 960;
    std::string title = "Slingswarm";
    // Images named by materials and sprites are looked up here.
    std::string assetsDir;
    // Stop after this many frames (a smoke test of the window); none = until closed.
    std::optional<int> maxFrames;
    // Prefixes the messages this prints.
    std::string programName = "slingswarm";
};

// Opens the window and runs the runtime's frames (real time, each at most 0.1 s) until the
// window is closed or the game quits. Mouse press, drag and release arrive as one touch;
// touch-screen fingers as touches; keys as keys. Returns the process exit code: 0, or 2
// after saying why when there is no display (it suggests --headless) or no window opens.
int RunWindowed(Runtime& runtime, const WindowOptions& options);

struct ScreenshotOptions {
    std::string path;  // the PNG to write
    int frames = 1;    // frames run before the last one is kept (at least 1)
    int width = 540;
    int height = 960;
    float frameSeconds = 1.0f / 60.0f;
    // Multisampling of the offscreen target: 4 smooths the edges, 0 turns it off.
    int samples = 4;
    std::string assetsDir;
    std::string programName = "slingswarm";
};

// What an offscreen render produced: top row first, RGBA with alpha 255.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The pixel at (x, y) counted from the top-left corner, as an image viewer shows it.
    Color At(int x, int y) const;
};

// Runs options.frames frames with the renderer drawing into an offscreen target (EGL
// surfaceless, or SDL's offscreen driver when EGL has no such platform) and hands back the
// last frame. options.path is not used. False with the reason when GL is not available.
bool RenderOffscreen(Runtime& runtime, const ScreenshotOptions& options, RenderedImage& image, std::string& error);

// RenderOffscreen, then writes the frame to options.path. Returns the process exit code:
// 0, or 1 after saying what failed.
int RenderScreenshot(Runtime& runtime, const ScreenshotOptions& options);

}  // namespace engine
