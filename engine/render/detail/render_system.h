// The renderer as a module of the frame loop: a Render-phase hook that collects the frame
// from the scene and draws it into the current target (a window or an offscreen buffer).
// Made only in window and screenshot modes, with a GL context current for its whole life.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/detail/frame_collector.h"
#include "engine/render/detail/gl_renderer.h"

namespace engine::detail {

class RenderSystem {
public:
    // Binds the target and says its size in pixels, each frame before drawing.
    using TargetBinder = std::function<void(int& width, int& height)>;

    RenderSystem(Runtime& runtime, std::string assetRoot, TargetBinder bindTarget);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws a frame now (the hook does this once a frame).
    void Draw();
    int GetFramesDrawn() const { return m_FramesDrawn; }

private:
    Runtime& m_Runtime;
    Runtime::HookId m_Hook = 0;
    GlRenderer m_Renderer;
    FrameCollector m_Collector;
    TargetBinder m_BindTarget;
    RenderFrame m_Frame;
    int m_FramesDrawn = 0;
    bool m_HasReportedError = false;
};

}  // namespace engine::detail
