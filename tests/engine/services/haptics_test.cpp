/*
 * Checks that playing a haptic leaves a record and, when asked, drives a rumble output. A fake
 * output collects what it is sent, so each test can compare two lists: the plays the service
 * recorded and the rumbles that came through. The switch gates both lists, and Reset is tested on
 * the shared instance.
 */
#include "engine/services/haptics.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::HapticKind;
using engine::Haptics;
using engine::PlayedHaptic;

// Keeps the duration and controller of each call in order. The service is given a plain pointer to
// it, so the fake has to outlive the plays that use it.
class FakeRumble : public engine::RumbleOutput {
public:
    void Rumble(const engine::RumblePattern& pattern, int controller) override {
        m_Calls.emplace_back(pattern.durationMs, controller);
    }
    std::vector<std::pair<std::uint32_t, int>> m_Calls;
};

TEST(Haptics, OffPlaysNothingAndOnPlaysAgain) {
    Haptics haptics;
    FakeRumble rumble;
    haptics.SetRumbleOutput(&rumble);
    ASSERT_TRUE(haptics.IsEnabled()) << "the switch starts on";

    haptics.Play(HapticKind::Warning, false, true);
    haptics.SetEnabled(false);
    haptics.Play(HapticKind::LightImpact);
    haptics.Play(HapticKind::Success, false, true);
    // Only the Warning played before the switch went off counts. The two plays made while it was
    // off are dropped, not queued for later.
    EXPECT_EQ(haptics.GetPlayed().size(), 1u);
    EXPECT_EQ(rumble.m_Calls.size(), 1u);

    haptics.SetEnabled(true);
    haptics.Play(HapticKind::Success, false, true);
    ASSERT_EQ(haptics.GetPlayed().size(), 2u);
    EXPECT_EQ(haptics.GetPlayed()[1].kind, HapticKind::Success);
    EXPECT_EQ(rumble.m_Calls.size(), 2u);
}

TEST(Haptics, RecordsEachCallInOrderAndRumblesOnlyWhenAsked) {
    Haptics haptics;
    FakeRumble rumble;
    haptics.SetRumbleOutput(&rumble);
    // Only the address matters: it gives Play a non-null host, which the record keeps as a flag.
    // No Object lives there, so it must not be dereferenced.
    int host = 0;

    haptics.Play(HapticKind::MediumImpact);
    haptics.Play(HapticKind::Warning, false, true, reinterpret_cast<const engine::Object*>(&host));
    haptics.Play(HapticKind::RigidImpact, true, true, nullptr, 2);

    const std::vector<PlayedHaptic> expected = {
        {HapticKind::MediumImpact, false, false, false, -1},
        {HapticKind::Warning, false, true, true, -1},
        {HapticKind::RigidImpact, true, true, false, 2},
    };
    EXPECT_EQ(haptics.GetPlayed(), expected);
    // MediumImpact did not ask for a rumble, so three plays give two rumbles.
    const std::vector<std::pair<std::uint32_t, int>> rumbled = {
        {engine::RumblePatternFor(HapticKind::Warning).durationMs, -1},
        {engine::RumblePatternFor(HapticKind::RigidImpact).durationMs, 2},
    };
    EXPECT_EQ(rumble.m_Calls, rumbled);
}

TEST(Haptics, ResetTurnsTheSwitchBackOnAndForgetsTheRumbleOutput) {
    Haptics& haptics = Haptics::Instance();
    FakeRumble rumble;
    haptics.SetRumbleOutput(&rumble);
    haptics.SetEnabled(false);

    haptics.Reset();
    haptics.Play(HapticKind::Success, false, true);

    EXPECT_TRUE(haptics.IsEnabled());
    EXPECT_EQ(haptics.GetPlayed().size(), 1u);
    EXPECT_TRUE(rumble.m_Calls.empty());
    // The instance outlives this test, so it is reset again before other tests use it.
    haptics.Reset();
}

}  // namespace
