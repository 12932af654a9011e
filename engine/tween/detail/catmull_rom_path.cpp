/*
 * Turns waypoints into a smooth curve and finds points on it by distance travelled. The
 * constructor adds the outer control points, then walks the curve once to fill a table that pairs
 * distance with the curve parameter u. PointAt looks up a distance in that table and passes the u
 * it finds to Evaluate.
 */
#include "engine/tween/detail/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> waypoints, int resolution)
    : m_Waypoints(std::move(waypoints)) {
    // Guarantees at least one waypoint, so the accesses to the first and last element below are
    // valid.
    if (m_Waypoints.empty()) m_Waypoints.push_back(glm::vec3(0.0f));
    const std::size_t n = m_Waypoints.size();
    m_Controls.reserve(n + 2);
    // The end segments need a point beyond each end: mirror the neighbour through the end,
    // so the curve leaves and arrives along the straight line to its neighbour.
    m_Controls.push_back(n > 1 ? 2.0f * m_Waypoints[0] - m_Waypoints[1] : m_Waypoints[0]);
    m_Controls.insert(m_Controls.end(), m_Waypoints.begin(), m_Waypoints.end());
    m_Controls.push_back(n > 1 ? 2.0f * m_Waypoints[n - 1] - m_Waypoints[n - 2] : m_Waypoints[n - 1]);

    const int segments = static_cast<int>(n) - 1;
    const int steps = std::max(resolution, 1);
    m_Samples.reserve(static_cast<std::size_t>(segments * steps + 1));
    m_Samples.push_back({0.0f, 0.0f});
    glm::vec3 previous = m_Waypoints[0];
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= steps; ++i) {
            // With 4 steps, s = 1 and i = 4 give u = 2, the end of segment 1. Each start is the
            // previous segment's end, so i begins at 1.
            const float u = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec3 p = Evaluate(u);
            m_Length += glm::length(p - previous);
            m_Samples.push_back({m_Length, u});
            previous = p;
        }
    }
}

glm::vec3 CatmullRomPath::Evaluate(float u) const {
    const int segments = static_cast<int>(m_Waypoints.size()) - 1;
    if (segments <= 0) return m_Waypoints[0];
    // The last waypoint has no segment of its own: with 3 waypoints, u = 2 becomes s = 1 and t =
    // 1.
    int s = std::clamp(static_cast<int>(std::floor(u)), 0, segments - 1);
    const float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
    // m_Controls has one extra point in front, so p1 and p2 are waypoints s and s + 1. The
    // polynomial gives p1 at t = 0 and p2 at t = 1.
    const glm::vec3& p0 = m_Controls[static_cast<std::size_t>(s)];
    const glm::vec3& p1 = m_Controls[static_cast<std::size_t>(s) + 1];
    const glm::vec3& p2 = m_Controls[static_cast<std::size_t>(s) + 2];
    const glm::vec3& p3 = m_Controls[static_cast<std::size_t>(s) + 3];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (m_Length <= 0.0f) return m_Waypoints.back();
    const float d = std::clamp(fraction, 0.0f, 1.0f) * m_Length;
    // Distances never decrease along the table, which the binary search needs.
    auto next = std::lower_bound(m_Samples.begin(), m_Samples.end(), d,
                                 [](const Sample& s, float x) { return s.distance < x; });
    if (next == m_Samples.begin()) return Evaluate(0.0f);
    if (next == m_Samples.end()) return Evaluate(m_Samples.back().u);
    const Sample& a = *(next - 1);
    const float span = next->distance - a.distance;
    // Between samples at distances 2 and 4, d = 3 gives k = 0.5, halfway between their u values.
    const float k = span > 0.0f ? (d - a.distance) / span : 0.0f;
    return Evaluate(a.u + (next->u - a.u) * k);
}

void CatmullRomPath::Translate(const glm::vec3& by) {
    for (glm::vec3& p : m_Waypoints) p += by;
    for (glm::vec3& p : m_Controls) p += by;
}

}  // namespace engine::detail
