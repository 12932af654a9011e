/*
 * Checks that a FrameObserver emits one tick per frame while it is enabled and its object is
 * active, and completes once when either is destroyed. The fixture subscribes one counting handler
 * before each test, and the tests add further subscriptions or observers beside it. Switching off
 * only pauses the stream, so the same subscription counts on afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/rx/frame_observer.h"

namespace {

using namespace engine;

class FrameObserverScene : public testing::Test {
protected:
    Runtime runtime;
    GameObject* weapon = GameObject::Create("Weapon");
    // Built from weapon, which in turn needs the runtime, so the order of these members matters.
    FrameObserver* observer = weapon->AddComponent<FrameObserver>();
    int ticks = 0;
    int completions = 0;

    void SetUp() override {
        observer->Ticks().Subscribe([this] { ++ticks; }, [this] { ++completions; });
    }
};

TEST_F(FrameObserverScene, TicksOncePerFrame) {
    runtime.RunFrames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(completions, 0);
}

TEST_F(FrameObserverScene, StopsTickingWhileDisabledOrInactive) {
    runtime.RunFrames(2);
    observer->SetEnabled(false);
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 2);
    observer->SetEnabled(true);
    runtime.RunFrames(1);
    EXPECT_EQ(ticks, 3);
    weapon->SetActive(false);
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 3) << "a pooled weapon gets no ticks";
    weapon->SetActive(true);
    runtime.RunFrames(2);
    // Two ticks before the pause, one while enabled again and two after reactivation make 5; the
    // six frames spent switched off add none.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(completions, 0) << "disabling is not the end of the stream";
}

TEST_F(FrameObserverScene, CompletesOnceWhenItsObjectIsDestroyed) {
    runtime.RunFrames(1);
    Destroy(weapon);
    EXPECT_EQ(completions, 1);
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(FrameObserverScene, CompletesWhenTheComponentAloneIsDestroyed) {
    Destroy(observer);
    runtime.RunFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ticks, 0);
}

TEST_F(FrameObserverScene, ACompletionHandlerMayDisableTheDyingObserver) {
    // The game's completion handler switches the observer off while it is being destroyed.
    observer->Ticks().Subscribe([] {}, [this] { observer->SetEnabled(false); });
    Destroy(weapon);
    runtime.RunFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(FrameObserverScene, ADisposedSubscriptionHearsNothingMore) {
    int other = 0, otherEnds = 0;
    Subscription s = observer->Ticks().Subscribe([&] { ++other; }, [&] { ++otherEnds; });
    runtime.RunFrames(1);
    // Disposing cuts off the completion as well as the ticks, so otherEnds stays 0 when the weapon
    // is destroyed. The fixture's subscription is untouched and counts all 3 frames.
    s.Dispose();
    runtime.RunFrames(2);
    Destroy(weapon);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(otherEnds, 0);
    EXPECT_TRUE(s.IsDisposed());
    EXPECT_EQ(ticks, 3);
}

TEST_F(FrameObserverScene, EachAddedObserverIsANewStream) {
    // A second component of the same type on the same object has its own subscribers, and neither
    // observer's ticks reach the other's.
    FrameObserver* second = weapon->AddComponent<FrameObserver>();
    int secondTicks = 0;
    second->Ticks().Subscribe([&] { ++secondTicks; });
    runtime.RunFrames(2);
    EXPECT_NE(second, observer);
    EXPECT_EQ(secondTicks, 2);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
