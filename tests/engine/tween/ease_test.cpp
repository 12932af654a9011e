/*
 * Checks easing functions against formulas written out separately, and the table that ties each
 * ease to its name. The formula suite samples each curve inside the range and at both ends. The
 * name test walks the full list and requires the lookups in both directions, the enum values and
 * the type description used for stored values to agree.
 */
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EaseCase {
    const char* name;
    Ease ease;
    float (*formula)(float);
};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kC1 = 1.70158f;
// One more than kC1, so that the cubic and square terms of InBack differ by exactly 1 at t = 1 and
// the curve ends there.
constexpr float kC3 = kC1 + 1.0f;

// A named function because two rows need it: OutQuad itself, and Unset, which falls back to it.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

const EaseCase kCases[] = {
    {"Linear", Ease::Linear, [](float t) { return t; }},
    {"InSine", Ease::InSine, [](float t) { return 1.0f - std::cos(t * kPi / 2.0f); }},
    {"OutSine", Ease::OutSine, [](float t) { return std::sin(t * kPi / 2.0f); }},
    {"InOutSine", Ease::InOutSine, [](float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }},
    {"InQuad", Ease::InQuad, [](float t) { return t * t; }},
    {"OutQuad", Ease::OutQuad, OutQuad},
    {"InOutQuad", Ease::InOutQuad,
     [](float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }},
    {"InCubic", Ease::InCubic, [](float t) { return t * t * t; }},
    {"OutCubic", Ease::OutCubic, [](float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }},
    {"InOutCubic", Ease::InOutCubic,
     [](float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }},
    {"InBack", Ease::InBack, [](float t) { return kC3 * t * t * t - kC1 * t * t; }},
    {"OutBack", Ease::OutBack,
     [](float t) { return 1.0f + kC3 * std::pow(t - 1.0f, 3.0f) + kC1 * std::pow(t - 1.0f, 2.0f); }},
    {"Flash", Ease::Flash, [](float t) { return t; }},
    {"UnsetPlaysTheDefault", Ease::Unset, OutQuad},
};

class EaseFormula : public testing::TestWithParam<EaseCase> {};

// The ends are compared with 0 and 1 and not with the formula, because a tween relies on starting
// and landing there.
TEST_P(EaseFormula, MatchesItsFormulaAndLandsOnBothEnds) {
    const EaseCase& c = GetParam();
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
        EXPECT_NEAR(engine::EvaluateEase(c.ease, t), c.formula(t), 1e-5f) << "at t = " << t;
    EXPECT_FLOAT_EQ(engine::EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(c.ease, 1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseFormula, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EaseCase>& i) { return std::string(i.param.name); });

// With the formulas above, InBack at 0.2 is 2.70158 * 0.008 - 1.70158 * 0.04, about -0.046.
// OutBack at 0.8 mirrors it at about 1.046. Clamping the result to 0..1 would break both.
TEST(Ease, BackEasesOvershootTheRange) {
    EXPECT_LT(engine::EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
}

TEST(Ease, EveryEaseHasAUniqueNameThatReadsBack) {
    const auto names = engine::EaseNames();
    ASSERT_EQ(names.front().ease, Ease::Unset);
    ASSERT_EQ(names.back().ease, Ease::InOutFlash);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The position in the list must equal the enum value, so a new ease has to go into the
        // enum and the list at the same place.
        EXPECT_EQ(static_cast<std::size_t>(names[i].ease), i) << names[i].name;
        EXPECT_EQ(engine::EaseFromName(names[i].name), names[i].ease);
        EXPECT_EQ(engine::NameOf(names[i].ease), names[i].name);
    }
    EXPECT_FALSE(engine::EaseFromName("Wobble").has_value());
    const engine::ValueType& stored = engine::ValueTypeOf<Ease>();
    // The description used for stored values must list as many entries as the name table, so the
    // two have to grow together.
    ASSERT_EQ(stored.enumEntries.size(), names.size());
    EXPECT_STREQ(stored.EnumName(static_cast<int>(Ease::OutBack)), "OutBack");
}

}  // namespace
