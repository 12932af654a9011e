/*
 * Keeps a time-ordered history of the object's positions: each Sample trims the old end, then may
 * add the current position.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer, RibbonRenderer)

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("m_Time", &TrailRenderer::m_Time)
        .Field("m_MinVertexDistance", &TrailRenderer::m_MinVertexDistance)
        .Field("m_Emitting", &TrailRenderer::m_Emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::Sample(float now) {
    const float oldest = now - std::max(m_Time, 0.0f);
    // Points are appended in time order, so the first one young enough ends the expired run.
    auto expired = std::find_if(m_Points.begin(), m_Points.end(), [&](const Point& p) { return p.time >= oldest; });
    m_Points.erase(m_Points.begin(), expired);
    if (!m_Emitting) return;
    const Vec3 head = GetTransform()->GetPosition();
    const float step = std::max(m_MinVertexDistance, 0.0f);
    // A minimum distance of 0 adds a point on every call, even at rest.
    if (m_Points.empty() || glm::distance(m_Points.back().position, head) >= step)
        m_Points.push_back({head, now});
}

}  // namespace engine
