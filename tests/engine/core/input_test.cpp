/*
 * Feeds scripted touches into Input and checks the phase reported in each frame. A script line
 * holds a frame number, x, y and a phase, and frame 0 is the first step after the source is added.
 * Phases that the script leaves out, such as a finger at rest, have to be filled in between.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {
std::vector<std::string> PhasesOver(Runtime& rt, int frames) {
    // The phase is used as an index, so the names must stay in the order of the enum.
    static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        rt.Step(1.0f / 60);
        out.push_back(Input::TouchCount() ? names[static_cast<int>(Input::GetTouch(0).phase)] : "-");
    }
    return out;
}
}  // namespace

TEST(ScriptedTouches, ADownAndUpInOneFrameStillReportBothPhases) {
    Runtime rt;
    std::string error;
    // Both events fall on frame 1. The end is held back to frame 2, so that neither phase is lost.
    auto s = ScriptedTouches::Parse("1 10 10 began\n1 10 10 ended\n", error);
    ASSERT_TRUE(s) << error;
    Input::AddSource(s);
    EXPECT_EQ(PhasesOver(rt, 4), (std::vector<std::string>{"-", "began", "ended", "-"}));
}

TEST(ScriptedTouches, ARestingFingerIsStationaryAndAMoveHasItsDelta) {
    Runtime rt;
    std::string error;
    auto s = ScriptedTouches::Parse("# comment\n0 100 200 began\n3 130 200 moved\n5 130 200 ended\n", error);
    ASSERT_TRUE(s) << error;
    Input::AddSource(s);
    std::vector<std::string> phases;
    Vec2 delta{0};
    for (int i = 0; i < 7; ++i) {
        rt.Step(1.0f / 60);
        // The numbers are phases: 0 began, 1 moved, 2 stationary, 3 ended. Frames 1, 2 and 4 have
        // no script line and report 2.
        phases.push_back(Input::TouchCount() ? std::to_string(static_cast<int>(Input::GetTouch(0).phase)) : "-");
        // The delta is read in the frame of the move, where it is 130 - 100 = 30.
        if (i == 3) delta = Input::GetTouch(0).deltaPosition;
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"0", "2", "2", "1", "2", "3", "-"}));
    EXPECT_EQ(delta, Vec2(30, 0));
}

TEST(ScriptedTouches, ABadLineIsRefusedWithItsNumber) {
    std::string error;
    // One bad line refuses the whole script, even though the line before it is good.
    EXPECT_FALSE(ScriptedTouches::Parse("0 1 2 began\n1 x 2 moved\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_FALSE(ScriptedTouches::Parse("0 1 2 hover\n", error));
}
