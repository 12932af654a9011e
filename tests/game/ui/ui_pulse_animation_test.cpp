/*
 * Runs a UIPulseAnimation for 15 frames with one pulse time per case and reads the element's
 * scale: one second must enlarge it, the other times must leave it at exactly 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/case_name.h"
#include "engine/ui/rect_transform.h"
#include "game/game_test.h"
#include "game/ui/ui_pulse_animation.h"

namespace {

struct PulseCase {
    std::string name;
    float pulseTime;
    bool pulses;
};

const PulseCase kPulseCases[] = {
    {"OneSecond", 1.0f, true},       {"Femtoseconds", 1e-10f, false}, {"Zero", 0.0f, false},
    {"Negative", -1.0f, false},      {"NotANumber", NAN, false},
};

class PulseTime : public GameTest, public ::testing::WithParamInterface<PulseCase> {};

}  // namespace

TEST_P(PulseTime, ASwingTooQuickToProgressLeavesTheElementStillAndEveryFrameEnds) {
    engine::GameObject* element = engine::GameObject::Create("Button");
    // Inactive until the pulse time is written, so that the animation is never active with its
    // default.
    element->SetActive(false);
    element->AddComponent<engine::RectTransform>();
    FieldOf<float>(*element->AddComponent<UIPulseAnimation>(), "m_PulseTime") = GetParam().pulseTime;
    element->SetActive(true);
    // 15 / 60 = 0.25 seconds, a quarter of the one-second case.
    m_Runtime.RunFrames(15, 1.0f / 60.0f);
    const float scale = element->GetTransform()->GetLocalScale().x;
    if (GetParam().pulses) {
        EXPECT_GT(scale, 1.0f);
    } else {
        EXPECT_EQ(scale, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, PulseTime, ::testing::ValuesIn(kPulseCases), CaseName{});
