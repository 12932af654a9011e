/*
 * Checks the order, identity and lifetime rules of event handlers. A handler is attached either as
 * a pair of object and method or as a lambda, which is later named by the token that Add returns.
 * The listeners write to one shared log, so its content shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {
// The pointers are borrowed, so the log, the event and the victim must outlive the calls. The
// tests fill the members by position, so their order matters.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
    // The value is ignored; the parameter is there to fit Event<int>.
    void DetachVictim(int) { event->Remove(victim, &Listener::OnValue); }
};
}  // namespace

TEST(Event, RaisesInAttachOrderAndRemovesByIdentity) {
    std::vector<std::string> log;
    Event<int> e;
    e.Raise(0);  // nothing attached: nothing happens
    Listener a{&log, "a"}, b{&log, "b"};
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);
    EXPECT_TRUE(e.IsAttached(&a, &Listener::OnOther));
    e.Remove(&a, &Listener::OnValue);  // only this pair, not a's other handler
    e.Remove(&b, &Listener::OnOther);  // not attached: nothing happens
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "aother1"}));
    EXPECT_FALSE(e.IsAttached(&a, &Listener::OnValue));
}

TEST(Event, ARaiseRunsTheSnapshotTakenWhenItStarted) {
    std::vector<std::string> log;
    Event<int> e;
    Listener b{&log, "b"};
    Listener remover{&log, "r", &e, &b};
    e.Add(&remover, &Listener::DetachVictim);
    e.Add(&b, &Listener::OnValue);
    // Declared outside the handlers because the outer one stores the token here while the event is
    // being raised.
    EventToken late;
    // Each raise attaches one more inner handler and overwrites `late` with its token. In the
    // second raise the inner handler of the first writes "late2", while `late` already names the
    // newer one.
    e.Add([&](int) { late = e.Add([&](int v) { log.push_back("late" + std::to_string(v)); }); });
    e.Raise(1);
    // b was detached during the raise but still ran in it; the handler added during it did not.
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
    EXPECT_TRUE(e.IsAttached(late));
    e.Remove(late);
    EXPECT_FALSE(e.IsAttached(late));
}

TEST(Event, SkipsHandlersOfDestroyedComponents) {
    struct Counter : Component {
        int m_Count = 0;
        void Hit() { ++m_Count; }
    };
    Runtime rt;
    Event<> e;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    e.Add(c, &Counter::Hit);
    e.Raise();
    Destroy(c->GetGameObject());
    e.Raise();
    // No frame has ended since Destroy, so the component's memory can still be read. The count
    // stays at 1 because the second raise passed it over.
    EXPECT_EQ(c->m_Count, 1);
}
