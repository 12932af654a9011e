/*
 * Checks that collision and trigger observers turn physics callbacks into streams that others can
 * subscribe to. Each test hangs an observer on one of two overlapping spheres, subscribes, then
 * runs one physics step that brings the contact. Destroying the observer or its object completes
 * the stream at once, within the Destroy call, even when that call comes from a handler.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/rx/contact_observers.h"

namespace {

using namespace engine;

// A gate and a weapon that overlap from the start: the first physics step brings the enter.
class ContactObserverScene : public testing::Test {
protected:
    // Members initialise in the order they are declared, so the runtime must come before the two
    // objects that Sphere creates.
    Runtime runtime;
    GameObject* gate = Sphere("Gate", {0, 0, 0}, false);
    // The centres are 0.8 apart and the radii add up to 1.0, so the spheres overlap by 0.2. Only
    // the weapon gets a body, with gravity off so that it doesn't fall.
    GameObject* weapon = Sphere("Weapon", {0.8f, 0, 0}, true);

    GameObject* Sphere(const char* name, const Vec3& at, bool hasBody) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        if (hasBody) go->AddComponent<Rigidbody>()->SetUseGravity(false);
        return go;
    }
    // One fixed interval, enough for a single physics step.
    void StepOnce() { runtime.Step(Time::FixedDeltaTime()); }
};

TEST_F(ContactObserverScene, ACollisionObserverStreamsTheEntersOfItsObject) {
    auto* observer = gate->AddComponent<CollisionObserver>();
    std::vector<const GameObject*> struck;
    int ends = 0;
    observer->CollisionEnters().Subscribe([&](const Collision& c) { struck.push_back(c.gameObject.Get()); },
                                          [&] { ++ends; });
    StepOnce();
    EXPECT_EQ(struck, std::vector<const GameObject*>{weapon});
    Destroy(gate);
    // No frame runs between Destroy and this check, so the end can't be left to later clean-up.
    EXPECT_EQ(ends, 1);
}

TEST_F(ContactObserverScene, ATriggerObserverStreamsTheCollidersThatEnter) {
    gate->GetComponent<SphereCollider>()->SetTrigger(true);
    auto* observer = gate->AddComponent<TriggerObserver>();
    std::vector<Collider*> entered;
    int ends = 0;
    observer->TriggerEnters().Subscribe([&](Collider& c) { entered.push_back(&c); }, [&] { ++ends; });
    StepOnce();
    EXPECT_EQ(entered, std::vector<Collider*>{weapon->GetComponent<SphereCollider>()});
    Destroy(observer);
    EXPECT_EQ(ends, 1);
    // The destroyed observer is read again before any frame runs, and its stream must still answer
    // as completed.
    EXPECT_TRUE(observer->TriggerEnters().IsCompleted());
}

TEST_F(ContactObserverScene, ADisabledObserverPassesNothingOn) {
    auto* observer = gate->AddComponent<CollisionObserver>();
    int seen = 0;
    observer->CollisionEnters().Subscribe([&](const Collision&) { ++seen; });
    observer->SetEnabled(false);
    StepOnce();
    // Called directly, past the engine's own dispatch, so the observer itself has to respect being
    // disabled. The same call passes once it is enabled again.
    observer->OnCollisionEnter(Collision{});
    EXPECT_EQ(seen, 0);
    observer->SetEnabled(true);
    observer->OnCollisionEnter(Collision{});
    EXPECT_EQ(seen, 1);
}

TEST_F(ContactObserverScene, AHandlerMayDestroyTheObservedObjectMidDelivery) {
    // The game's hit handler can end the very weapon whose stream is delivering.
    auto* observer = weapon->AddComponent<CollisionObserver>();
    int seen = 0, ends = 0;
    observer->CollisionEnters().Subscribe(
        [&](const Collision&) {
            ++seen;
            Destroy(weapon);
        },
        [&] { ++ends; });
    // Adds to the same counters as the first handler: seen stays at 1 because this one is skipped,
    // while ends reaches 2 because it still hears the completion.
    observer->CollisionEnters().Subscribe([&](const Collision&) { ++seen; }, [&] { ++ends; });
    StepOnce();
    EXPECT_EQ(seen, 1) << "the stream ended inside the first handler";
    EXPECT_EQ(ends, 2);
    // Lets the runtime carry on after an object was destroyed inside its own contact callback.
    runtime.RunFrames(2);
}

}  // namespace
