/*
 * Drives routines, delayed calls and fixed steps through a Runtime with frames of chosen length,
 * so each wait ends at a frame that can be worked out by hand. The Host component supplies the
 * coroutines and writes what they reach into a log, which the tests compare after running some
 * frames. Scaled time, deactivation, disabling, destruction and stopping from within are each set
 * against that log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    Routine Waits(float seconds, bool real) {
        log.push_back("begin");
        if (real)
            co_await WaitForSecondsRealtime{seconds};
        else
            co_await WaitForSeconds{seconds};
        log.push_back("end");
    }
    // Has no end of its own: it runs until something stops it, so a growing log means it is still
    // alive.
    Routine Frames() {
        for (int i = 0;; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        // The first step runs inside StartRoutine, before the caller has stored the handle in
        // m_Self. Waiting one frame first makes sure the handle is there to be stopped.
        co_await NextFrame{};
        log.push_back("before");
        // The stop does not cut the code off at this line; the routine is left at the next
        // co_await and not resumed, so "never" stays out of the log.
        StopRoutine(m_Self);
        co_await NextFrame{};
        log.push_back("never");
    }
    RoutineHandle m_Self;
    int m_Steps = 0;
    void FixedUpdate() override { ++m_Steps; }
};

constexpr float kFrame = 0.1f;
}  // namespace

TEST(Routine, FirstStepRunsInsideStartAndGameTimeWaitsFollowTheScale) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Waits(1.0f, false));
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));
    Time::SetTimeScale(0.5f);
    rt.RunFrames(10, kFrame);  // 0.5 s of game time
    EXPECT_EQ(h->log.size(), 1u);
    // 21 frames of 0.1 s at half scale make 1.05 s of game time, just past the 1 s wait. The spare
    // frame keeps float rounding from deciding the result.
    rt.RunFrames(11, kFrame);
    EXPECT_EQ(h->log.back(), "end");
}

TEST(Routine, RealTimeWaitsIgnoreTheTimeScale) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    h->StartRoutine(h->Waits(1.0f, true));
    // 1.1 s of real time passes while game time stands still.
    rt.RunFrames(11, kFrame);
    EXPECT_EQ(h->log.back(), "end");
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.0f);
}

TEST(Routine, NextFrameResumesOncePerFrameAndDeactivationStopsIt) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle r = h->StartRoutine(h->Frames());
    rt.RunFrames(2, kFrame);
    // "frame0" is logged by StartRoutine itself, the other two by the two frames.
    EXPECT_EQ(h->log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
    // The object is active again before the next frame, so a log that stays at three entries shows
    // the routine was ended, not paused.
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(h->log.size(), 3u);
    EXPECT_FALSE(r.IsRunning());
    h->StopRoutine(r);  // stopping an ended routine is harmless
}

TEST(Routine, StopFromInsideAndAfterDestroy) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->m_Self = h->StartRoutine(h->StopsItself());
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(h->log, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(h->m_Self.IsRunning());

    auto* g = GameObject::Create("g")->AddComponent<Host>();
    RoutineHandle r = g->StartRoutine(g->Frames());
    Destroy(g->GetGameObject());
    rt.RunFrames(2, kFrame);
    // The handle outlives its host and can still be asked; g itself must not be touched after
    // Destroy.
    EXPECT_FALSE(r.IsRunning());
}

TEST(DelayedCall, RunsAfterItsTimeUnlessTheHostIsDeactivated) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    h->Invoke([&] { ++calls; }, 0.25f);
    // Two frames reach 0.2 s, short of 0.25; the third reaches 0.3 and makes the call.
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(calls, 0);
    rt.RunFrames(1, kFrame);
    EXPECT_EQ(calls, 1);

    h->Invoke([&] { ++calls; }, 0.1f);
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    rt.RunFrames(3, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(FrameLoop, PhysicsStepsFollowTheAccumulatedTime) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        const int before = h->m_Steps;
        rt.Step(0.05f);
        perFrame.push_back(h->m_Steps - before);
    }
    // 0.05 s holds two steps of 0.02 and leaves 0.01 over; the next frame has 0.06 to spend, takes
    // three and leaves nothing, and the pattern repeats.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST(Routine, DisablingTheHostAloneKeepsItsRoutinesAndDelayedCalls) {
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle r = h->StartRoutine(h->Frames());
    int calls = 0;
    h->Invoke([&] { ++calls; }, 0.1f);
    h->SetEnabled(false);
    rt.RunFrames(2, kFrame);
    EXPECT_TRUE(r.IsRunning());
    // One entry from the start and one from each frame: the disabled component's routine missed
    // none.
    EXPECT_EQ(h->log.size(), 3u);
    EXPECT_EQ(calls, 1);
    // Deactivating the object ends them, even with the component disabled.
    h->Invoke([&] { ++calls; }, 0.1f);
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    rt.RunFrames(2, kFrame);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(calls, 1);
}
