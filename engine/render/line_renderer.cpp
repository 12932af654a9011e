/*
 * Holds the points of a polyline: the count is set first and points are then written by index,
 * because a write never grows the list.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer, RibbonRenderer)

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("m_Positions", &LineRenderer::m_Positions).Field("m_UseWorldSpace", &LineRenderer::m_UseWorldSpace);
}

// The clamp comes before the cast, since -1 as std::size_t would be a huge size.
void LineRenderer::SetPositionCount(int count) { m_Positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= GetPositionCount()) return;
    m_Positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) return Vec3(0.0f);
    return m_Positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
