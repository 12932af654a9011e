/*
 * Drives a Runtime either live in a window until a quit is requested, or for a set number of steps
 * into an offscreen buffer whose pixels become an image or a PNG. Both ways set up a GL context
 * first, then a RenderSystem with a callback that binds the target and reports its size, and then
 * call Runtime::Step, during which the RenderSystem draws. Windowed steps follow measured time,
 * while offscreen ones all have the same length. Exceptions caught here become return codes or
 * error texts.
 */
#include "engine/render/render_app.h"

#include "engine/render/detail/sdl_rumble.h"
#include "engine/services/haptics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <epoxy/gl.h>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/render/detail/frame_pacer.h"
#include "engine/render/detail/gl_framebuffer.h"
#include "engine/render/detail/offscreen_gl.h"
#include "engine/render/detail/png_writer.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/detail/sdl_gl_window.h"
#include "engine/render/detail/sdl_input_source.h"

namespace engine {

namespace {
// Longest step passed to the game, in seconds. After a stall of 2 s the next step is still 0.1 s,
// so game time falls behind the clock instead of jumping. It equals one frame at kHiddenFrameRate
// (1 / 10 s), so a lower cap would slow a hidden game down.
constexpr float kLongestWindowFrame = 0.1f;
// A minimised or hidden window keeps the game going at this rate, at little cost.
constexpr double kHiddenFrameRate = 10.0;
}

// Coordinates outside the image give transparent black. Pixels are four bytes each, row after row:
// with width 4, At(1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
Color RenderedImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

int RunWindowed(Runtime& runtime, const WindowOptions& options) {
    const char* name = options.programName.c_str();
    std::string reason;
    if (!detail::SdlGlWindow::HasDisplay(reason)) {
        std::fprintf(stderr,
                     "%s: there is no display to open a window on (%s).\n"
                     "Run with --headless to play without a window, or with --screenshot FILE.png to render "
                     "offscreen.\n",
                     name, reason.c_str());
        return 2;
    }
    std::unique_ptr<detail::SdlGlWindow> window;
    try {
        detail::SdlGlWindow::Options w;
        w.width = options.width;
        w.height = options.height;
        w.title = options.title;
        window = std::make_unique<detail::SdlGlWindow>(w);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", name, e.what());
        return 2;
    }
    auto input = std::make_shared<detail::SdlInputSource>(*window);
    detail::SdlRumble rumble;
    Haptics::Instance().SetRumbleOutput(&rumble);
    int result = 0;
    try {
        // Declared inside the try so that it is destroyed before the window, whose GL context it
        // needs to the end. Framebuffer 0 is the window's own, and the size is asked for on each
        // call because the window can be resized.
        detail::RenderSystem renderer(runtime, options.assetsDir, [&](int& width, int& height) {
            const glm::ivec2 size = window->GetDrawableSize();
            width = size.x;
            height = size.y;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        });
        const glm::ivec2 size = window->GetDrawableSize();
        Screen::SetSize(size.x, size.y);
        Input::AddSource(input);
        using Clock = detail::FramePacer::Clock;
        auto last = Clock::now();
        float frameSeconds = 1.0f / 60.0f;
        detail::FramePacer pacer(window->GetRefreshRate());
        for (int frame = 0; !Application::IsQuitRequested(); ++frame) {
            if (options.maxFrames && frame >= *options.maxFrames) break;
            runtime.Step(frameSeconds);
            window->SwapBuffers();
            // The display's rate is read again each frame: the window may have moved to another.
            pacer.SetRate(window->IsVisible() ? window->GetRefreshRate() : kHiddenFrameRate);
            std::this_thread::sleep_for(pacer.FrameEnded(Clock::now()));
            // Taken after the sleep, so the next step covers the whole pass: the step, the swap
            // and the wait.
            const auto now = Clock::now();
            frameSeconds = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kLongestWindowFrame);
            last = now;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        result = 2;
    }
    Input::RemoveSource(input);
    // The rumble output is a local object, so the pointer handed to Haptics must be cleared before
    // this function returns, after an exception too.
    Haptics::Instance().SetRumbleOutput(nullptr);
    return result;
}

bool RenderOffscreen(Runtime& runtime, const ScreenshotOptions& options, RenderedImage& image, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the image size must be positive";
        return false;
    }
    try {
        // The context comes first so that it is destroyed last, after the framebuffer and the
        // renderer that depend on it.
        detail::OffscreenGl context;
        detail::GlFramebuffer target(options.width, options.height, options.samples);
        detail::RenderSystem renderer(runtime, options.assetsDir, [&](int& width, int& height) {
            target.Bind();
            width = options.width;
            height = options.height;
        });
        Screen::SetSize(options.width, options.height);
        const int frames = std::max(options.frames, 1);
        for (int i = 0; i < frames; ++i) runtime.Step(options.frameSeconds);
        // A frame that ends with a scene load or a quit may not have drawn: draw the last
        // state so that there is always a picture.
        if (renderer.GetFramesDrawn() == 0) renderer.Draw();
        image.width = options.width;
        image.height = options.height;
        image.rgba = target.ReadRgba();
        // Byte 3 of each pixel is alpha, which blending can leave below 255.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

int RenderScreenshot(Runtime& runtime, const ScreenshotOptions& options) {
    const char* name = options.programName.c_str();
    if (options.path.empty()) {
        std::fprintf(stderr, "%s: no file given for the screenshot\n", name);
        return 1;
    }
    RenderedImage image;
    std::string error;
    if (!RenderOffscreen(runtime, options, image, error)) {
        std::fprintf(stderr, "%s: cannot render offscreen: %s\n", name, error.c_str());
        return 1;
    }
    if (!detail::WritePngRgb(options.path, image.width, image.height, image.rgba, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
