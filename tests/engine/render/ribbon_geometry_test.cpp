#include "engine/render/detail/ribbon_geometry.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(indices.size(), 12u);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a = vertices[2 * i].position, b = vertices[2 * i + 1].position;
        EXPECT_NEAR(glm::distance(a, b), points[i].width, 1e-5f);
        EXPECT_NEAR(glm::dot(b - a, points[i].position - eye), 0.0f, 1e-5f) << "the strip turns away from the eye";
        EXPECT_EQ(vertices[2 * i].color, points[i].color);
    }
}

TEST(Ribbon, SeenEndOnOrWithOnePointDrawsNothing) {
    const glm::vec3 eye(0.0f, 0.0f, -10.0f);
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
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(vertices[2 * i].position, vertices[2 * i + 1].position), 0.2f, 1e-5f);
}

}  // namespace
}  // namespace engine::detail
