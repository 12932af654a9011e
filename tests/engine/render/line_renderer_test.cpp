/*
 * Checks that a line stores points only at indices within its count, and what becomes of them when
 * the count changes. The count is set first, since setting a point does not make room for it.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct PointCase {
    const char* name;
    int count;
    int index;
    bool isStored;
};

class LinePoints : public ::testing::TestWithParam<PointCase> {
protected:
    Runtime runtime;
};

TEST_P(LinePoints, StoresAPointOnlyInsideTheCount) {
    LineRenderer* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(GetParam().count);
    line->SetPosition(GetParam().index, Vec3(1, 2, 3));
    // A negative count is taken as zero.
    EXPECT_EQ(line->GetPositionCount(), std::max(GetParam().count, 0)) << "setting a point never changes the count";
    // Reading outside the count is allowed too and gives the zero vector, so the same call can
    // check stored and refused points.
    EXPECT_EQ(line->GetPosition(GetParam().index), GetParam().isStored ? Vec3(1, 2, 3) : Vec3(0.0f));
}

const PointCase kPointCases[] = {
    {"FirstOfTwo", 2, 0, true},        {"LastOfTwo", 2, 1, true},
    {"JustPastTheCount", 2, 2, false}, {"FarPastTheCount", 2, 100, false},
    {"Negative", 2, -1, false},        {"IntoAnEmptyLine", 0, 0, false},
    {"NegativeCountIsEmpty", -3, 0, false},
};
INSTANTIATE_TEST_SUITE_P(All, LinePoints, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& c) { return std::string(c.param.name); });

TEST(LineRenderer, ChangingTheCountKeepsTheFirstPoints) {
    Runtime runtime;
    LineRenderer* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    for (int i = 0; i < 3; ++i) line->SetPosition(i, Vec3(static_cast<float>(i + 1)));
    // Shrinking discards the third point for good: growing again fills up with zeros and does not
    // bring back (3, 3, 3).
    line->SetPositionCount(2);
    line->SetPositionCount(4);
    EXPECT_EQ(line->GetPositions(), (std::vector<Vec3>{Vec3(1), Vec3(2), Vec3(0), Vec3(0)}));
}

}  // namespace
}  // namespace engine
