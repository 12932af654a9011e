/*
 * Pins the values of the path function and of the circle helper with worked examples. The expected
 * path values follow width * (1 - ((z - k) / k)^2), where k is half the sum of the origin and
 * target z. A table covers ordinary shapes, and single tests cover the exact extreme, independence
 * between calls and a sum of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/services/case_name.h"
#include "game/aiming/equations.h"

namespace {

// The inputs stand in the order the function takes them; expected is a world x.
struct PathCase {
    std::string name;
    float z, originZ, targetZ, width;
    float expected;
};

// For z 10 with k 20 the bracket is 1 - 100 / 400 = 0.75, so width 5 gives 3.75; at z 50 it is 1 -
// 900 / 400 = -1.25, giving -6.25.
const PathCase kPathCases[] = {
    // Origin 0, target 40, width 5: the extreme at z 20, zeros at 0 and 40, the far side
    // of the parabola beyond.
    {"WidthFiveAtZ0", 0, 0, 40, 5, 0.0f},
    {"WidthFiveAtZ10", 10, 0, 40, 5, 3.75f},
    {"WidthFiveAtZ20", 20, 0, 40, 5, 5.0f},
    {"WidthFiveAtZ30", 30, 0, 40, 5, 3.75f},
    {"WidthFiveAtZ40", 40, 0, 40, 5, 0.0f},
    {"WidthFiveAtZ50", 50, 0, 40, 5, -6.25f},
    {"WidthFiveAtZ60", 60, 0, 40, 5, -15.0f},
    {"WidthMinusFiveAtZ0", 0, 0, 40, -5, 0.0f},
    {"WidthMinusFiveAtZ10", 10, 0, 40, -5, -3.75f},
    {"WidthMinusFiveAtZ20", 20, 0, 40, -5, -5.0f},
    {"WidthMinusFiveAtZ30", 30, 0, 40, -5, -3.75f},
    {"WidthMinusFiveAtZ40", 40, 0, 40, -5, 0.0f},
    {"WidthMinusFiveAtZ50", 50, 0, 40, -5, 6.25f},
    {"WidthMinusFiveAtZ60", 60, 0, 40, -5, 15.0f},
    // The origin enters only through the sum: the parabola stays anchored at world z 0.
    {"OriginFiveAtZ0", 0, 5, 40, 5, 0.0f},
    {"OriginFiveAtZ5", 5, 5, 40, 5, 1.9753f},
    {"OriginFiveAtItsMiddle", 22.5f, 5, 40, 5, 5.0f},
    {"OriginFiveAtZ45", 45, 5, 40, 5, 0.0f},
    // A negative sum mirrors the shape along z.
    {"NegativeSumAtItsMiddle", -20, -10, -30, 5, 5.0f},
    {"NegativeSumAtZ0", 0, -10, -30, 5, 0.0f},
    {"NegativeSumAtZMinus40", -40, -10, -30, 5, 0.0f},
    {"NegativeSumAtZMinus10", -10, -10, -30, 5, 3.75f},
    // Width 0 is a straight path at world x 0, also outside 0 .. 2k.
    {"WidthZeroInside", 13, 0, 40, 0, 0.0f},
    {"WidthZeroBeyondTheTarget", 95, 0, 40, 0, 0.0f},
    {"WidthZeroBehindTheStart", -30, 0, 40, 0, 0.0f},
};

class PathFunction : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathFunction, GivesTheWorldXOfThePath) {
    const PathCase& c = GetParam();
    // The tolerance leaves room for expected values rounded to four decimals, such as 1.9753.
    EXPECT_NEAR(Equations::CalculateParabolicXPosition(c.z, c.originZ, c.targetZ, c.width), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Examples, PathFunction, ::testing::ValuesIn(kPathCases), CaseName{});

// At z equal to k the squared term is exactly 0, so the width must come back without rounding and
// EXPECT_EQ is fair.
TEST(PathFunctionExtreme, IsExactlyTheWidthHalfway) {
    EXPECT_EQ(Equations::CalculateParabolicXPosition(20.0f, 0.0f, 40.0f, 5.0f), 5.0f);
    EXPECT_EQ(Equations::CalculateParabolicXPosition(22.5f, 5.0f, 40.0f, -7.25f), -7.25f);
}

// Calls with another origin and with width 0 run in between, and the repeated call must still
// match the first result exactly.
TEST(PathFunctionState, CarriesNothingFromOneCallToTheNext) {
    const float alone = Equations::CalculateParabolicXPosition(10.0f, 0.0f, 40.0f, 5.0f);
    EXPECT_NEAR(Equations::CalculateParabolicXPosition(5.0f, 5.0f, 40.0f, -3.0f), -3.0f * (1.0f - 306.25f / 506.25f),
                1e-5f);
    EXPECT_EQ(Equations::CalculateParabolicXPosition(10.0f, 0.0f, 40.0f, 5.0f), alone);
    EXPECT_EQ(Equations::CalculateParabolicXPosition(50.0f, 0.0f, 40.0f, 0.0f), 0.0f);
    EXPECT_EQ(Equations::CalculateParabolicXPosition(10.0f, 0.0f, 40.0f, 5.0f), alone);
}

// With k at 0 the curve divides by zero: a z away from 0 gives an infinity whose sign is opposite
// to the width's, while z 0 or width 0 gives NaN. AimPathCheck expects a scene with these depths
// to be reported.
TEST(PathFunctionWithoutAParabola, GivesNonFiniteValuesWhenTheZSumIsZero) {
    EXPECT_EQ(Equations::CalculateParabolicXPosition(3.0f, -20.0f, 20.0f, 5.0f), -INFINITY);
    EXPECT_EQ(Equations::CalculateParabolicXPosition(3.0f, -20.0f, 20.0f, -5.0f), INFINITY);
    EXPECT_TRUE(std::isnan(Equations::CalculateParabolicXPosition(0.0f, -20.0f, 20.0f, 5.0f)));
    EXPECT_TRUE(std::isnan(Equations::CalculateParabolicXPosition(3.0f, -20.0f, 20.0f, 0.0f)));
}

// Radius 5 and x 3 leave y = sqrt(25 - 9) = 4, signed by the last argument. An x beyond the radius
// has no real root, hence NaN.
TEST(CircularPosition, TakesTheSideTheSignSelects) {
    EXPECT_EQ(Equations::CalculateCircularPosition(5.0f, 3.0f, 1.0f), engine::Vec2(3.0f, 4.0f));
    EXPECT_EQ(Equations::CalculateCircularPosition(5.0f, 3.0f, -1.0f), engine::Vec2(3.0f, -4.0f));
    EXPECT_TRUE(std::isnan(Equations::CalculateCircularPosition(3.0f, 5.0f, 1.0f).y));
}

}  // namespace
