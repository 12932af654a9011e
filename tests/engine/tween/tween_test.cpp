/*
 * Plays tweens, sequences and paths on a real runtime and checks where the target stands after a
 * known number of frames. Each test starts tweens on the fixture's cube or on an object of its
 * own, advances time only by running frames, and then compares positions, callback counts and the
 * number of active tweens. With the default frame, four frames make one second. The cases cover
 * loops, delays, pausing, killing, destroyed targets, scene changes and durations too small to
 * step through one loop at a time.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// Quarter-second frames: exact in binary, so positions can be compared exactly.
constexpr float kFrame = 0.25f;

// Members are built in the order declared, so the runtime exists before the cube is created and is
// destroyed after the other members. The reference to the transform is only good while the cube
// lives: tests that destroy the cube do not use it afterwards.
class TweenScene : public testing::Test {
protected:
    Runtime runtime;
    GameObject* cube = GameObject::Create("Cube");
    Transform& t = *cube->GetTransform();

    // The clock moves only here, so nothing plays between two calls.
    void Frames(int n, float seconds = kFrame) { runtime.RunFrames(n, seconds); }
    float X() const { return t.GetPosition().x; }
};

// One loop type with the whole track it should produce, twelve frames long.
struct LoopCase {
    const char* name;
    LoopType type;
    // x after each quarter-second frame of three one-second loops from 0 to 1.
    std::vector<float> expected;
};

// The frame that lands on a loop's end shows where the next loop begins: 0 for Restart, 1 for the
// first turn of Yoyo, and 1 for Incremental, which goes on from there. After the third loop there
// is no next one, so Restart rests on 1 instead of 0.
const LoopCase kLoopCases[] = {
    {"Restart", LoopType::Restart, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 1}},
    {"Yoyo", LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1}},
    {"Incremental", LoopType::Incremental, {.25f, .5f, .75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3}},
};

class TweenLoops : public TweenScene, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayEveryLoopAndReportEachEndOnce) {
    int steps = 0, completions = 0;
    Tweens::Move(t, {1, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, GetParam().type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        Frames(1);
        seen.push_back(X());
    }
    EXPECT_EQ(seen, GetParam().expected);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    // Runs one second past the end, so that a tween still being stepped would show.
    Frames(4);
    EXPECT_EQ(X(), GetParam().expected.back()) << "a completed tween must stay still";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops, testing::ValuesIn(kLoopCases),
                         [](const testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 3 on the way to 4.
TEST_F(TweenScene, WithoutAnEaseItPlaysOutQuad) {
    Tweens::Move(t, {4, 0, 0}, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 4.0f * 0.75f);
}

TEST_F(TweenScene, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    Tweens::MoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    EXPECT_EQ(t.GetPosition().y, 0.0f) << "nothing moves during the delay";
    // Moves the target while the delay still runs. A start read when the tween was created would
    // be y = 0 and would give 5 below instead of 7.
    t.SetPosition({3, 4, 5});
    Frames(3);
    // Started at 0.5 s from y = 4, half-way at 1.0 s; x and z stay as they are.
    EXPECT_EQ(t.GetPosition(), Vec3(3, 7, 5));
    Frames(2);
    EXPECT_EQ(t.GetPosition().y, 10.0f);
}

TEST_F(TweenScene, PausedHalfWayItHoldsThenGoesOnTheSameWay) {
    TweenHandle door = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Six frames are 1.5 s: one loop out to 1, then half of the way back.
    Frames(6);
    ASSERT_EQ(X(), 0.5f) << "half-way back";
    // Pausing twice must not count twice, since a single Play has to resume it.
    door.Pause();
    door.Pause();
    Frames(8);
    EXPECT_EQ(X(), 0.5f);
    EXPECT_FALSE(door.IsPlaying());
    door.Play();
    Frames(1);
    EXPECT_EQ(X(), 0.25f) << "resumed backwards, as it was going";
    // Passes through 0 and 0.25 to 0.5, so the pause has not upset the turn either.
    Frames(3);
    EXPECT_EQ(X(), 0.5f) << "and forwards again after the turn";
}

TEST_F(TweenScene, KillStopsWhereItStandsWithoutCompleting) {
    bool isCompleted = false;
    TweenHandle h = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { isCompleted = true; });
    Frames(2);
    h.Kill();
    Frames(4);
    EXPECT_EQ(X(), 0.5f);
    EXPECT_FALSE(isCompleted);
    EXPECT_FALSE(h.IsActive());
    // The handle outlives its tween, and calls on it must be harmless. None of them may bring the
    // tween back.
    h.Kill();
    h.Play();
    h.SetLoops(3);
    Frames(4);
    EXPECT_EQ(X(), 0.5f) << "a dead handle does nothing";
}

TEST_F(TweenScene, ALaterTweenOnTheSamePropertyWinsTheFrame) {
    Tweens::Move(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Move(t, {-8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // In the first frame the earlier tween writes 2, and the later one starts from there and
    // writes -0.5. In the second frame the earlier writes 4 and the later writes -3, which is what
    // remains.
    Frames(2);
    // The later one read its start (x = 2) after the earlier one's first step, and writes last.
    EXPECT_EQ(X(), 2.0f + (-8.0f - 2.0f) * 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 2) << "neither kills the other";
}

TEST_F(TweenScene, ARealTimeDelayedCallIgnoresATimeScaleOfZero) {
    Time::SetTimeScale(0.0f);
    bool realDone = false, gameDone = false;
    // Due after four frames of real time, so it is still waiting at 0.75 s and done at 1 s. The
    // call after it names no clock and gets game time, which stands still here.
    Tweens::DelayedCall(*cube, 1.0f, [&] { realDone = true; }, TweenClock::RealTime);
    Tweens::DelayedCall(*cube, 1.0f, [&] { gameDone = true; });
    Tweens::Move(t, {1, 0, 0}, 1.0f);
    Frames(3);
    EXPECT_FALSE(realDone);
    Frames(1);
    EXPECT_TRUE(realDone);
    Frames(20);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(X(), 0.0f) << "game-time tweens stand still";
}

TEST_F(TweenScene, ADestroyedTargetEndsItsTweensWithoutATouch) {
    bool isCompleted = false, isCalled = false;
    float weight = 0.0f;
    GameObject* rig = GameObject::Create("Rig");
    Tweens::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { isCompleted = true; });
    Tweens::Rotate(t, {0, 90, 0}, 1.0f);
    Tweens::Path(t, {{0, 0, 5}}, 1.0f);
    Tweens::DelayedCall(*cube, 0.5f, [&] { isCalled = true; });
    // The value lives in a local variable, not in the object. The rig passed as the first argument
    // only decides how long the tween may live.
    Tweens::Float(*rig, [&] { return weight; }, [&](float w) { weight = w; }, 1.0f, 1.0f)
        .OnComplete([&] { isCompleted = true; });
    Frames(1);
    const float weightBefore = weight;
    Destroy(cube);
    Destroy(rig);
    // Two seconds, which is past the end of everything started above, so a survivor would have
    // finished or fired by now.
    Frames(8);
    EXPECT_FALSE(isCompleted);
    EXPECT_FALSE(isCalled);
    EXPECT_EQ(weight, weightBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenScene, UnloadingTheSceneEndsTheTweensOfItsObjects) {
    SceneManager::Register("Level", [](Scene& into, std::string&) {
        into.CreateObject("Door");
        return true;
    });
    SceneManager::Register("Next", [](Scene&, std::string&) { return true; });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    // The scene owns the door, so this pointer must not be used once the next scene has replaced
    // it.
    GameObject* door = SceneManager::GetActiveScene()->GetObjects().front().get();
    bool isCalled = false;
    Tweens::Move(*door->GetTransform(), {0, 5, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // The real-time clock is chosen so that the test covers calls on both clocks when a scene
    // goes.
    Tweens::DelayedCall(*door, 1.0f, [&] { isCalled = true; }, TweenClock::RealTime);
    Frames(1);
    SceneManager::LoadScene("Next");
    Frames(8);
    EXPECT_FALSE(isCalled);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The registry is reached through static functions and not through this fixture, so the scenes
    // are taken out by hand.
    SceneManager::ClearRegistry();
}

TEST_F(TweenScene, AFloatTweenGoesFromTheGettersValueThroughTheSetter) {
    float weight = 0.4f;
    GameObject* rig = GameObject::Create("Rig");
    // The start is the 0.4 returned by the getter, so half-way the value is 0.4 + 0.6 * 0.5 = 0.7.
    Tweens::Float(*rig, [&] { return weight; }, [&](float w) { weight = w; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(weight, 0.7f);
    Frames(2);
    EXPECT_FLOAT_EQ(weight, 1.0f);
}

TEST_F(TweenScene, RotateTakesTheShortWayRound) {
    t.SetEulerAngles({0, 350, 0});
    Tweens::Rotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // The short way is 20 degrees through 360, so half-way the cube faces straight along z. The
    // long way would have it at 180 degrees, facing the opposite direction.
    Frames(2);
    const Vec3 forward = t.Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(t.GetEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenScene, ScaleGoesToItsEndWithOutBackOvershooting) {
    t.SetLocalScale(Vec3(0.0f));
    Tweens::Scale(t, Vec3(1.0f), 1.0f).SetEase(Ease::OutBack);
    // OutBack passes its end value late in the tween and then settles back, so the scale must not
    // be clamped to 1 on the way.
    Frames(3);
    EXPECT_GT(t.GetLocalScale().x, 1.0f);
    Frames(1);
    EXPECT_EQ(t.GetLocalScale(), Vec3(1.0f));
}

TEST_F(TweenScene, ACurveCanServeAsTheEase) {
    // A curve that goes out and back again: the tween ends where it began.
    const AnimationCurve there{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    // The curve's value is used as the fraction of the way: 1 at half time gives x = 2, and 0 at
    // the end gives x = 0. The end of a tween is therefore not always its target value.
    Tweens::Move(t, {2, 0, 0}, 1.0f).SetEase(there);
    Frames(2);
    EXPECT_EQ(X(), 2.0f);
    Frames(2);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(TweenScene, AnEndlessYoyoSequencePlaysItsTweensOverAndOver) {
    t.SetLocalScale(Vec3(1.0f));
    SequenceHandle pulse = Tweens::Sequence();
    // From here on the sequence drives the scale tween, and loops are set on the sequence instead
    // of on the tween.
    pulse.Append(Tweens::Scale(t, Vec3(2.0f), 1.0f).SetEase(Ease::Linear));
    pulse.SetLoops(-1, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(2);
        seen.push_back(t.GetLocalScale().x);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2, 1.5f, 1, 1.5f, 2, 1.5f, 1}));
    // Ten more seconds bring the total to 14 s, an even number of one-second loops, so the
    // sequence pauses at scale 1 and about to grow.
    Frames(40);
    EXPECT_TRUE(pulse.IsActive());
    pulse.Pause();
    t.SetLocalScale(Vec3(0.8f));
    Frames(4);
    EXPECT_EQ(t.GetLocalScale().x, 0.8f) << "a paused sequence leaves the scale alone";
    pulse.Play();
    // Half a second of growth from 1 to 2 gives 1.5. Had the sequence read its start again from
    // 0.8, it would show 1.4.
    Frames(2);
    EXPECT_EQ(t.GetLocalScale().x, 1.5f) << "it goes on between the scales it started with";
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the appended tween belongs to the sequence";
}

TEST_F(TweenScene, ASequencePlaysItsTweensOneAfterAnother) {
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    s.Append(Tweens::MoveY(t, 2.0f, 1.0f).SetEase(Ease::Linear));
    bool isCompleted = false;
    s.OnComplete([&] { isCompleted = true; });
    Frames(2);
    EXPECT_EQ(t.GetPosition(), Vec3(0.5f, 0, 0));
    // 1.5 s in all: the first tween has ended at x = 1 and the second is half-way to y = 2. MoveY
    // leaves x where the first tween put it.
    Frames(4);
    EXPECT_EQ(t.GetPosition(), Vec3(1, 1, 0));
    Frames(2);
    EXPECT_EQ(t.GetPosition(), Vec3(1, 2, 0));
    EXPECT_TRUE(isCompleted);
}

TEST_F(TweenScene, ASequenceDiesWithTheTargetOfATweenInIt) {
    SequenceHandle s = Tweens::Sequence();
    // The loops are endless, so only the loss of the target can end this sequence.
    s.Append(Tweens::Scale(t, Vec3(2.0f), 1.0f)).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    Destroy(cube);
    Frames(2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenScene, DeactivationDoesNotPauseATween) {
    Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Only destroying the target ends a tween. An inactive one is still moved.
    cube->SetActive(false);
    Frames(2);
    EXPECT_EQ(X(), 0.5f);
}

class PathTweenScene : public TweenScene {
protected:
    // A lap from the origin: out along z, across, and back to the start's x.
    const std::vector<Vec3> lap{{0, 0, 4}, {4, 0, 4}, {4, 0, 0}};

    // Advances the given number of frames and returns the position after each. The starting
    // position is not in the list.
    std::vector<Vec3> Record(int frames, float frame) {
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, frame);
            out.push_back(t.GetPosition());
        }
        return out;
    }
};

// Measures to the recorded frames, not to the curve between them, so the result depends on how
// fine the frames are.
float Closest(const std::vector<Vec3>& track, const Vec3& p) {
    float best = 1e9f;
    for (const Vec3& q : track) best = std::min(best, glm::length(q - p));
    return best;
}

TEST_F(PathTweenScene, PassesThroughItsPointsFacingTheWayItGoes) {
    PathOptions options;
    options.lookAhead = 0.01f;
    Tweens::Path(t, lap, 1.0f, options).SetEase(Ease::Linear);
    // A power of two, so 128 frames add up to exactly one second. The loop below stops one frame
    // short, while the tween is still turning the cube.
    const float frame = 1.0f / 128.0f;
    Vec3 previous = t.GetPosition();
    std::vector<Vec3> track;
    for (int i = 0; i < 127; ++i) {
        Frames(1, frame);
        const Vec3 p = t.GetPosition();
        track.push_back(p);
        if (i > 0) {
            const Vec3 moved = glm::normalize(p - previous);
            // A dot product above 0.95 means the heading is within about 18 degrees of the last
            // step. The path bends, so the two cannot agree exactly.
            EXPECT_GT(glm::dot(t.Forward(), moved), 0.95f) << "frame " << i;
        }
        previous = p;
    }
    // The straight legs add up to 12 units, so a frame covers about a tenth of a unit and the
    // nearest frame lies about half of that from a waypoint.
    for (const Vec3& p : lap) EXPECT_LT(Closest(track, p), 0.1f);
    Frames(1, frame);
    EXPECT_NEAR(glm::length(t.GetPosition() - lap.back()), 0.0f, 1e-4f);
}

TEST_F(PathTweenScene, IncrementalLapsShiftByTheLapAndReportEachEnd) {
    int laps = 0;
    PathOptions options;
    options.lookAhead = 0.01f;
    // Locked on x and y: the heading stays whatever way the path turns.
    options.rotationLock = AxisLock::X | AxisLock::Y;
    // A heading other than the default, so that a lock which reset the rotation to zero would be
    // noticed.
    t.SetEulerAngles({0, 30, 0});
    TweenHandle h = Tweens::Path(t, lap, 1.0f, options)
                        .SetEase(Ease::Flash)
                        .SetLoops(-1, LoopType::Incremental)
                        .OnStepComplete([&] { ++laps; });
    // Four frames of half a second make two laps. Only the running of time matters here, so the
    // returned track is dropped.
    Record(4, 0.5f);
    EXPECT_EQ(laps, 2);
    EXPECT_NEAR(glm::length(t.GetPosition() - Vec3(8, 0, 0)), 0.0f, 1e-3f) << "two laps, each moved on by (4, 0, 0)";
    EXPECT_NEAR(t.GetEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    const Vec3 stop = t.GetPosition();
    Frames(4);
    EXPECT_EQ(t.GetPosition(), stop);
}

TEST_F(PathTweenScene, StartsFromWhereTheTargetIsWhenItsDelayEnds) {
    Tweens::Path(t, lap, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    // Set while the delay still has a frame to go. The delay ends with no time played, so the
    // target stands on the path's first point, which must be its new position and not the origin.
    t.SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_NEAR(glm::length(t.GetPosition() - Vec3(0, 3, 0)), 0.0f, 1e-4f);
}

}  // namespace

namespace {
// A loop length with the number of loops, where -1 means endless, played as a plain tween or
// inside a sequence.
struct TinyDurationCase {
    const char* name;
    float duration;
    int loops;
    bool inSequence;
};

// Durations that make one frame span billions of loops, or none at all.
const TinyDurationCase kTinyDurations[] = {
    {"EndlessFemto", 1e-12f, -1, false},      {"EndlessSubnormal", 1e-40f, -1, false},
    {"EndlessZero", 0.0f, -1, false},         {"EndlessNegative", -1.0f, -1, false},
    {"EndlessNotANumber", NAN, -1, false},    {"ManyZeroLoops", 0.0f, 2000000000, false},
    {"ManyFemtoLoops", 1e-12f, 2000000000, false}, {"EndlessFemtoSequence", 1e-10f, -1, true},
};

class TweenTinyDuration : public TweenScene, public testing::WithParamInterface<TinyDurationCase> {};
}  // namespace

// With a duration of 1e-12 s, one frame spans 250 billion loops. That is more than a 32-bit
// counter holds and too many to go through singly.
TEST_P(TweenTinyDuration, EveryFrameEndsAndThePositionStaysInRange) {
    const TinyDurationCase& c = GetParam();
    if (c.inSequence) {
        SequenceHandle pulse = Tweens::Sequence();
        pulse.Append(Tweens::Move(t, {1, 0, 0}, c.duration).SetEase(Ease::Linear));
        pulse.SetLoops(c.loops, LoopType::Yoyo);
    } else {
        Tweens::Move(t, {1, 0, 0}, c.duration).SetEase(Ease::Linear).SetLoops(c.loops, LoopType::Yoyo);
    }
    // Each frame must return: before, a loop that subtracted the duration never did.
    Frames(5);
    // Where in a loop the frame lands is not fixed at these durations, so any point between the
    // two ends will do. NaN fails both comparisons, so a position spoilt by a division by zero is
    // caught as well.
    EXPECT_GE(X(), 0.0f);
    EXPECT_LE(X(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenTinyDuration, testing::ValuesIn(kTinyDurations),
                         [](const testing::TestParamInfo<TinyDurationCase>& i) { return std::string(i.param.name); });
