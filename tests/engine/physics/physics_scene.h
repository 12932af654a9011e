// A tiny scene for physics tests: objects with a body and a collider in one call, a
// component that writes down the contacts its object receives, and a step of the frame loop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace physics_test {

using namespace engine;

enum class Body { None, Kinematic, Dynamic };

// Writes "<event> <other object>" for every contact notification of its object.
class ContactLog : public Component {
public:
    std::vector<std::string> entries;
    std::vector<Collision> collisions;
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : entries) n += e.rfind(event + " ", 0) == 0;
        return n;
    }
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

private:
    void Note(const char* what, const Collision& c) {
        entries.push_back(std::string(what) + " " + (c.gameObject ? c.gameObject->GetName() : "?"));
        collisions.push_back(c);
    }
    void Note(const char* what, Collider& c) { entries.push_back(std::string(what) + " " + c.GetObjectName()); }
};

inline Rigidbody* AddBody(GameObject* go, Body body, bool gravity = false) {
    if (body == Body::None) return nullptr;
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(body == Body::Kinematic);
    rb->SetUseGravity(gravity);
    return rb;
}

// An object at `position` with one collider of type T, shaped by `shape`.
template <class T, class Shape>
GameObject* MakeObject(const std::string& name, const Vec3& position, Shape&& shape, Body body, bool trigger, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(position);
    auto* c = go->AddComponent<T>();
    shape(*c);
    c->SetTrigger(trigger);
    AddBody(go, body);
    return go;
}

inline GameObject* MakeSphere(const std::string& name, const Vec3& position, float radius, Body body = Body::None,
                              bool trigger = false, int layer = 0) {
    return MakeObject<SphereCollider>(name, position, [&](SphereCollider& c) { c.SetRadius(radius); }, body, trigger, layer);
}

inline GameObject* MakeBox(const std::string& name, const Vec3& position, const Vec3& size, Body body = Body::None,
                           bool trigger = false, int layer = 0) {
    return MakeObject<BoxCollider>(name, position, [&](BoxCollider& c) { c.SetSize(size); }, body, trigger, layer);
}

// Names the cases of a table after their `name` field.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};

inline void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class PhysicsScene : public ::testing::Test {
protected:
    // The layer matrix is a project setting that outlives the runtime: leave it as found.
    void TearDown() override {
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::SetLayerCollision(a, b, true);
    }
    // One frame holding exactly one physics step.
    void StepOnce() { runtime.Step(Time::FixedDeltaTime()); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) StepOnce();
    }
    Runtime runtime;
};

}  // namespace physics_test
