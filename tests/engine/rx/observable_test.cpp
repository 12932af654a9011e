/*
 * Pins down how a Subject behaves when handlers change it while it is emitting: subscribing,
 * completing and disposing from inside a handler, and subscribing after the end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/observable.h"

namespace {

using engine::Subject;
using engine::Subscription;

TEST(Subject, HandlersAddedDuringAnItemWaitForTheNext) {
    Subject<int> s;
    std::vector<int> late;
    // Every item adds one more late handler. The one added during item 1 hears 2; the one added
    // during item 2 doesn't, so the list holds a single 2.
    s.Subscribe([&](int) { s.Subscribe([&](int v) { late.push_back(v); }); });
    s.Emit(1);
    EXPECT_TRUE(late.empty());
    s.Emit(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Subject, CompletingFromAHandlerStopsTheRestOfThatItem) {
    Subject<int> s;
    int seen = 0, ends = 0;
    s.Subscribe([&](int) { s.Complete(); }, [&] { ++ends; });
    s.Subscribe([&](int) { ++seen; }, [&] { ++ends; });
    s.Emit(7);
    s.Emit(8);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(ends, 2);
}

TEST(Subject, ALateSubscriberToAnEndedStreamHearsTheEndAtOnce) {
    Subject<> s;
    s.Complete();
    bool isEnded = false;
    Subscription sub = s.Subscribe([] {}, [&] { isEnded = true; });
    EXPECT_TRUE(isEnded);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST(Subject, AHandlerMayDisposeItselfWhileItRuns) {
    Subject<> s;
    int calls = 0;
    Subscription self;
    // The handler captures self by reference, and self is assigned only once Subscribe returns.
    // That works because a handler first runs on a later Emit.
    self = s.Subscribe([&] {
        ++calls;
        self.Dispose();
    });
    s.Emit();
    s.Emit();
    EXPECT_EQ(calls, 1);
}

}  // namespace
