#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/render/detail/frame_pacer.h"

namespace {

using engine::detail::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

struct PaceCase {
    const char* name;
    microseconds frame;  // from the end of one frame's sleep to the end of its swap
    double lowestRate;
    double highestRate;
    bool expectsSleep;
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

// Two seconds of frames on a 60 Hz display, on a clock of our own.
TEST_P(FramePacing, HoldsTheWindowToTheDisplaysRate) {
    const PaceCase& c = GetParam();
    FramePacer pacer(60.0);
    Clock::time_point now{};
    Clock::duration slept{};
    int frames = 0;
    while (now < Clock::time_point{} + std::chrono::seconds(2)) {
        now += c.frame;
        const Clock::duration sleep = pacer.FrameEnded(now);
        EXPECT_GE(sleep.count(), 0);
        slept += sleep;
        now += sleep;
        ++frames;
    }
    EXPECT_GE(frames / 2.0, c.lowestRate);
    EXPECT_LE(frames / 2.0, c.highestRate);
    EXPECT_EQ(slept > Clock::duration::zero(), c.expectsSleep);
}

// A swap held by vsync ends a frame a whole refresh after the last, on a display a little
// slower or faster than its nominal 60 Hz.
INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacing,
    ::testing::Values(PaceCase{"QuickFramesWithoutVsyncSleepTheRestOfThePeriod", microseconds(1100), 60.0, 64.0, true},
                      PaceCase{"VsyncAtTheNominalRatePacesAlone", microseconds(16667), 59.0, 61.0, false},
                      PaceCase{"VsyncOnAFasterDisplayPacesAlone", microseconds(16610), 59.0, 61.0, false},
                      PaceCase{"SlowFramesRunWithoutSleeps", microseconds(25000), 39.0, 41.0, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FramePacer, AFrameThatRanLateDoesNotMakeTheNextOnesHurry) {
    FramePacer pacer(50.0);
    Clock::time_point now{};
    pacer.FrameEnded(now);
    now += std::chrono::milliseconds(200);
    EXPECT_EQ(pacer.FrameEnded(now), Clock::duration::zero());
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(pacer.FrameEnded(now), pacer.GetPeriod() - std::chrono::milliseconds(1));
}

TEST(FramePacer, AHiddenWindowsRateTakesOverAtOnce) {
    FramePacer pacer(60.0);
    Clock::time_point now{};
    pacer.FrameEnded(now);
    pacer.SetRate(10.0);
    pacer.FrameEnded(now);
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(pacer.FrameEnded(now), pacer.GetPeriod() - std::chrono::milliseconds(1));
    EXPECT_GT(pacer.GetPeriod(), std::chrono::milliseconds(90));
}

}  // namespace
