/*
 * The tests check what a curve and a gradient return at chosen times: beyond the end keys, on a
 * key, between keys and with no keys at all. Keyframes are written as time, value, in-tangent and
 * out-tangent, but gradient keys as the colour or alpha first and then the time.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"

namespace {

using engine::AnimationCurve;
using engine::Gradient;
using engine::Keyframe;

TEST(AnimationCurve, ClampsToItsEndValuesOutsideItsKeys) {
    const AnimationCurve c{{{0.2f, 1.0f, 0, 5}, {0.8f, 3.0f, 5, 0}}};
    EXPECT_EQ(c.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.2f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.8f), 3.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, FollowsTheHermiteCubicOfItsTangents) {
    // Flat tangents: the smoothstep 3s^2 - 2s^3 between the values.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // At 0.25 this is 0.1875 - 0.03125 = 0.15625, below the 0.25 of a straight line.
    EXPECT_NEAR(flat.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    // Tangents equal to the chord's slope: a straight line.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    // Steep out-tangent at the first key: h10 * span * slope on top of the smoothstep.
    const AnimationCurve steep{{{0, 0, 0, 4}, {1, 1, 0, 0}}};
    const float s = 0.5f;
    // At s = 0.5 the smoothstep gives 0.5 and the tangent term 0.125 x 4 = 0.5, so the curve is at
    // 1 half-way along.
    EXPECT_NEAR(steep.Evaluate(s), (3 * s * s - 2 * s * s * s) + (s * s * s - 2 * s * s + s) * 4, 1e-6f);
}

TEST(AnimationCurve, PicksTheRightSegmentAndStepsOnInfiniteTangents) {
    AnimationCurve c;
    // The keys arrive out of order and must end up sorted by time; 1.5 then lies midway between
    // the keys at 1 and 2, whose values 10 and 0 give 5.
    c.AddKey({1.0f, 10.0f, 0, 0});
    c.AddKey({0.0f, 0.0f, 0, 0});
    c.AddKey({2.0f, 0.0f, 0, 0});
    ASSERT_EQ(c.keys[1].time, 1.0f);
    EXPECT_NEAR(c.Evaluate(1.5f), 5.0f, 1e-5f);
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped{{{0, 1, 0, inf}, {1, 7, 0, 0}}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 7.0f);
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
    Gradient g;
    g.colourKeys = {{{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}, {{0, 0, 1}, 1.0f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    // Half-way from red to green, while alpha, falling from 1 to 0 over the whole range, has lost
    // only a quarter.
    const glm::vec4 a = g.Evaluate(0.25f);
    EXPECT_NEAR(a.x, 0.5f, 1e-6f);
    EXPECT_NEAR(a.y, 0.5f, 1e-6f);
    EXPECT_NEAR(a.z, 0.0f, 1e-6f);
    EXPECT_NEAR(a.w, 0.75f, 1e-6f);
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(-3.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(3.0f), glm::vec4(0, 0, 1, 0));
}

TEST(Gradient, FixedModeTakesTheNextKeyAndEmptyListsReadWhite) {
    Gradient g;
    g.mode = engine::GradientMode::Fixed;
    g.colourKeys = {{{1, 0, 0}, 0.3f}, {{0, 0, 1}, 0.6f}};
    EXPECT_EQ(g.Evaluate(0.1f), glm::vec4(1, 0, 0, 1));
    // Just past the key at 0.3 the colour of the key at 0.6 holds unmixed. Without alpha keys
    // alpha is 1.
    EXPECT_EQ(g.Evaluate(0.31f), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(g.Evaluate(0.6f), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Gradient{}.Evaluate(0.4f), glm::vec4(1, 1, 1, 1));
}

}  // namespace
