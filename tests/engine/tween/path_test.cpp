#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/tween/detail/catmull_rom_path.h"

namespace {

using engine::detail::CatmullRomPath;

float DistanceToPath(const CatmullRomPath& path, const glm::vec3& p) {
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i) best = std::min(best, glm::length(path.PointAt(i / 2000.0f) - p));
    return best;
}

TEST(CatmullRomPath, PassesThroughEveryWaypointFromFirstToLast) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 3}, {1, -2, 5}};
    const CatmullRomPath path(points, 10);
    EXPECT_EQ(path.PointAt(0.0f), points.front());
    EXPECT_EQ(path.PointAt(1.0f), points.back());
    for (const glm::vec3& p : points) EXPECT_LT(DistanceToPath(path, p), 0.01f);
}

TEST(CatmullRomPath, MovesEvenlyAlongItsLength) {
    // A long segment and a short one: equal steps of the fraction still cover equal
    // distances (to within what ten samples a segment can tell), where the spline's own
    // parameter would spend as long on the short segment as on the long one.
    const CatmullRomPath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 1}}, 10);
    const int steps = 100;
    const float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        const float step = glm::length(path.PointAt((i + 1) / float(steps)) - path.PointAt(i / float(steps)));
        EXPECT_NEAR(step, expected, expected * 0.2f) << "step " << i;
    }
}

TEST(CatmullRomPath, TranslationMovesEveryPoint) {
    CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
    const glm::vec3 mid = path.PointAt(0.5f);
    path.Translate({0, 0, 5});
    EXPECT_NEAR(glm::length(path.PointAt(0.5f) - (mid + glm::vec3(0, 0, 5))), 0.0f, 1e-5f);
    EXPECT_EQ(path.Waypoints().front(), glm::vec3(0, 0, 5));
}

TEST(CatmullRomPath, ASinglePointStaysPut) {
    const CatmullRomPath path({{3, 4, 5}}, 10);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PointAt(0.7f), glm::vec3(3, 4, 5));
}

}  // namespace
