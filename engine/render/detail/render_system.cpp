/*
 * Each Render phase, binds the target, collects the scene into a reused frame and hands that to
 * the GL renderer, skipping targets with no area.
 */
#include "engine/render/detail/render_system.h"

#include "engine/core/application.h"
#include "engine/core/time.h"

namespace engine::detail {

RenderSystem::RenderSystem(Runtime& runtime, std::string assetRoot, TargetBinder bindTarget)
    : m_Runtime(runtime),
      m_Renderer(std::move(assetRoot)),
      m_Collector([this](const std::string& path) { return m_Renderer.TextureId(path); }),
      m_BindTarget(std::move(bindTarget)) {
    // Registered last, once the members Draw uses exist; the destructor removes it before they go.
    m_Hook = m_Runtime.AddHook(Phase::Render, [this] { Draw(); });
}

RenderSystem::~RenderSystem() { m_Runtime.RemoveHook(m_Hook); }

void RenderSystem::Draw() {
    int width = 0, height = 0;
    m_BindTarget(width, height);
    if (width <= 0 || height <= 0) return;
    m_Collector.Collect(m_Frame, width, height, Time::GameTime(), Time::DeltaTime());
    const std::string error = m_Renderer.Render(m_Frame, width, height);
    ++m_FramesDrawn;
    // Only the first error is logged, so one that repeats each frame does not flood the log.
    if (!error.empty() && !m_HasReportedError) {
        m_HasReportedError = true;
        Debug::LogError("render: GL reported " + error + " while drawing a frame");
    }
}

}  // namespace engine::detail
