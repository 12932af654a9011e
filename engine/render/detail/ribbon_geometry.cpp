#include "engine/render/detail/ribbon_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {

namespace {

constexpr float kTiny = 1e-12f;
// How far (in ribbon widths) a dropped point may lie off the line, and how much its width
// (as a share of the ribbon's) and colour may differ from the blend there.
constexpr float kOffLineTolerance = 0.05f;
constexpr float kWidthTolerance = 0.02f;
constexpr float kColorTolerance = 1.0f / 255.0f;

bool IsImpliedBy(const RibbonPoint& a, const RibbonPoint& p, const RibbonPoint& b) {
    const glm::vec3 ab = b.position - a.position;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= kTiny) return false;
    const float t = glm::dot(p.position - a.position, ab) / length2;
    if (t <= 0.0f || t >= 1.0f) return false;
    const float scale = std::max(std::max(a.width, b.width), 1e-6f);
    const glm::vec3 onLine = a.position + ab * t;
    if (glm::distance(p.position, onLine) > kOffLineTolerance * scale) return false;
    if (std::abs(p.width - (a.width + (b.width - a.width) * t)) > kWidthTolerance * scale) return false;
    const glm::vec4 blend = a.color + (b.color - a.color) * t;
    const glm::vec4 diff = glm::abs(p.color - blend);
    return std::max(std::max(diff.x, diff.y), std::max(diff.z, diff.w)) <= kColorTolerance;
}

}  // namespace

void SimplifyRibbon(const RibbonPoint* points, std::uint32_t count, std::vector<RibbonPoint>& out) {
    out.clear();
    if (count == 0) return;
    out.push_back(points[0]);
    std::uint32_t anchor = 0;
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        // The points skipped since the last kept one must still lie on the longer line.
        // Checking the newest and the middle one is enough: on a gentle curve the middle
        // strays furthest from the chord, and it keeps the pass linear in the points.
        const std::uint32_t middle = anchor + (i - anchor + 1) / 2;
        const bool canSkip = IsImpliedBy(points[anchor], points[i], points[i + 1]) &&
                             (middle == i || IsImpliedBy(points[anchor], points[middle], points[i + 1]));
        if (canSkip) continue;
        out.push_back(points[i]);
        anchor = i;
    }
    if (count > 1) out.push_back(points[count - 1]);
}

void BuildRibbon(const RibbonPoint* points, std::uint32_t count, glm::vec3 eye, std::vector<ColorVertex>& vertices,
                 std::vector<std::uint32_t>& indices) {
    if (count < 2) return;
    auto sideAt = [&](std::uint32_t i, glm::vec3& side) {
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1].position;
        const glm::vec3 next = points[i + 1 < count ? i + 1 : i].position;
        side = glm::cross(next - prev, points[i].position - eye);
        const float length2 = glm::dot(side, side);
        if (length2 <= kTiny) return false;
        side /= std::sqrt(length2);
        return true;
    };
    glm::vec3 lastSide(0.0f);
    bool hasSide = false;
    for (std::uint32_t i = 0; i < count && !hasSide; ++i) hasSide = sideAt(i, lastSide);
    // Every segment seen end-on (or all points equal): nothing to see.
    if (!hasSide) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        glm::vec3 side;
        if (sideAt(i, side)) {
            // Keep the strip from twisting where the path turns by more than half a turn
            // relative to the eye.
            if (glm::dot(side, lastSide) < 0.0f) side = -side;
            lastSide = side;
        } else {
            side = lastSide;
        }
        const glm::vec3 offset = side * (points[i].width * 0.5f);
        vertices.push_back({points[i].position - offset, points[i].color});
        vertices.push_back({points[i].position + offset, points[i].color});
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void BuildBillboards(const std::vector<Billboard>& billboards, glm::vec3 right, glm::vec3 up,
                     std::vector<ColorVertex>& vertices, std::vector<std::uint32_t>& indices) {
    for (const Billboard& b : billboards) {
        const float h = b.size * 0.5f;
        const float c = std::cos(b.rotation), s = std::sin(b.rotation);
        const glm::vec3 r = (right * c + up * s) * h;
        const glm::vec3 u = (up * c - right * s) * h;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({b.position - r - u, b.color});
        vertices.push_back({b.position + r - u, b.color});
        vertices.push_back({b.position + r + u, b.color});
        vertices.push_back({b.position - r + u, b.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine::detail
