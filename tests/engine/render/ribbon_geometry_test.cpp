/*
 * Checks the two steps that turn a line of points into a drawable strip. BuildRibbon places a pair
 * of vertices at each point, spread across the line of sight by the point's width, and appends to
 * the arrays it is given. SimplifyRibbon drops points that the straight run between their
 * neighbours already describes in position, width and colour. The tests use measured distances and
 * angles, so they don't depend on which side of the strip comes first.
 */
#include "engine/render/detail/ribbon_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

TEST(Ribbon, IsAsWideAsItsPointsAndFacesTheEye) {
    const glm::vec3 eye(0.0f, 0.0f, -10.0f);
    const RibbonPoint points[] = {{{-1.0f, 0.0f, 0.0f}, 0.2f, {1, 0, 0, 1}},
                                  {{0.0f, 0.5f, 0.0f}, 0.4f, {0, 1, 0, 1}},
                                  {{1.0f, 0.0f, 0.0f}, 0.1f, {0, 0, 1, 0}}};
    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
    BuildRibbon(points, 3, eye, vertices, indices);
    // Two vertices for each of 3 points make 6; two segments of two triangles make 2 x 2 x 3 = 12
    // indices.
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(indices.size(), 12u);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a = vertices[2 * i].position, b = vertices[2 * i + 1].position;
        EXPECT_NEAR(glm::distance(a, b), points[i].width, 1e-5f);
        // A zero dot product means the pair lies square to the sight line through its point, so
        // the strip shows its full width.
        EXPECT_NEAR(glm::dot(b - a, points[i].position - eye), 0.0f, 1e-5f) << "the strip turns away from the eye";
        EXPECT_EQ(vertices[2 * i].color, points[i].color);
    }
}

TEST(Ribbon, SeenEndOnOrWithOnePointDrawsNothing) {
    const glm::vec3 eye(0.0f, 0.0f, -10.0f);
    // Both points lie on the eye's own line along z, so the segment has no sideways direction on
    // screen. The second call passes a count of 1, which leaves no segment at all.
    const RibbonPoint endOn[] = {{{0, 0, 0}, 0.2f, {1, 1, 1, 1}}, {{0, 0, 5}, 0.2f, {1, 1, 1, 1}}};
    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
    BuildRibbon(endOn, 2, eye, vertices, indices);
    BuildRibbon(endOn, 1, eye, vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
}

TEST(Ribbon, RepeatedPointsTakeTheSideOfTheirNeighbours) {
    // A trail that has not moved for a frame repeats its head point.
    const glm::vec3 eye(0.0f, 0.0f, -10.0f);
    const RibbonPoint points[] = {{{0, 0, 0}, 0.2f, {1, 1, 1, 1}},
                                  {{0, 0, 0}, 0.2f, {1, 1, 1, 1}},
                                  {{1, 0, 0}, 0.2f, {1, 1, 1, 1}}};
    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
    BuildRibbon(points, 3, eye, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    // The first segment has zero length and gives no direction of its own. Normalising it would
    // yield NaN, which fails this comparison.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(vertices[2 * i].position, vertices[2 * i + 1].position), 0.2f, 1e-5f);
}

std::vector<RibbonPoint> Simplified(const std::vector<RibbonPoint>& points) {
    std::vector<RibbonPoint> out;
    SimplifyRibbon(points.data(), static_cast<std::uint32_t>(points.size()), out);
    return out;
}

// A trail flying straight: evenly spaced, narrowing and fading with age.
std::vector<RibbonPoint> StraightTrail(int n) {
    std::vector<RibbonPoint> points;
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the first point to exactly 1 at the last. n must be at least 2, or this
        // divides by zero.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Position, width and alpha all change linearly with t, so any inner point can be rebuilt
        // from the two ends.
        points.push_back({{0.0f, 1.0f, 3.0f * t}, 0.2f * (1.0f - t), {1, 1, 1, 1.0f - t}});
    }
    return points;
}

TEST(SimplifyRibbon, StraightFadingTrailKeepsOnlyItsEnds) {
    const auto points = StraightTrail(30);
    const auto out = Simplified(points);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.front().position, points.front().position);
    EXPECT_EQ(out.back().position, points.back().position);
}

TEST(SimplifyRibbon, KeepsCornersAndColourChanges) {
    auto bent = StraightTrail(9);
    // Point 4 sits at z = 3 x 4/8 = 1.5, and the points after it turn off along x. Points 0, 4 and
    // 8 are enough to describe both legs.
    for (int i = 5; i < 9; ++i) bent[i].position = {static_cast<float>(i - 4), 1.0f, bent[4].position.z};
    EXPECT_EQ(Simplified(bent).size(), 3u) << "the corner stays";

    auto flash = StraightTrail(9);
    flash[4].color = {1, 0, 0, 1};
    // The ends 0 and 8 stay, with point 4 and its neighbours 3 and 5. Without those neighbours the
    // red would bleed along the whole trail.
    EXPECT_EQ(Simplified(flash).size(), 5u) << "the red point and the points either side of it stay";
}

TEST(SimplifyRibbon, GentleCurveStaysCloseToEveryPoint) {
    std::vector<RibbonPoint> arc;
    const float radius = 5.0f, width = 0.1f;
    for (int i = 0; i < 40; ++i) {
        // Forty points spread evenly over a quarter circle.
        const float a = static_cast<float>(i) / 39.0f * 1.5707964f;
        arc.push_back({{radius * std::cos(a), 0.0f, radius * std::sin(a)}, width, {1, 1, 1, 1}});
    }
    const auto out = Simplified(arc);
    EXPECT_GT(out.size(), 2u);
    EXPECT_LT(out.size(), arc.size());
    // Each original point is near some segment of what was kept.
    for (const RibbonPoint& p : arc) {
        float nearest = 1e9f;
        for (std::size_t i = 0; i + 1 < out.size(); ++i) {
            const glm::vec3 a = out[i].position, ab = out[i + 1].position - a;
            // Projects the point onto the segment and clamps to its ends. It divides by the
            // squared length, so neighbouring kept points must not coincide.
            const float t = std::clamp(glm::dot(p.position - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(p.position, a + ab * t));
        }
        // A tenth of the width of 0.1 allows a drift of 0.01 units.
        EXPECT_LT(nearest, 0.1f * width);
    }
}

}  // namespace
}  // namespace engine::detail
