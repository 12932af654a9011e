/*
 * A mixer ties a physics body to an animated bone, and the tests step the runtime to see which of
 * the two leads. In a kinematic state the body is put where the bone is; in a dynamic one physics
 * moves the body and the bone follows. TransitionTo switches the body's kinematic flag at once,
 * but positions change only as frames run.
 */
#include <gtest/gtest.h>

#include "engine/anim/ragdoll_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace {

using namespace engine;

// One animated bone and the ragdoll body that stands for it, as separate objects.
class RagdollFigure : public testing::Test {
protected:
    Runtime runtime;
    Transform* bone = GameObject::Create("Chest")->GetTransform();
    Rigidbody* body = nullptr;
    RagdollMixer* mixer = nullptr;

    void SetUp() override {
        bone->SetPosition({0, 2, 0});
        GameObject* part = GameObject::Create("Chest Body");
        part->AddComponent<SphereCollider>()->SetRadius(0.3f);
        body = part->AddComponent<Rigidbody>();
        // Kinematic from the start, so the body does not fall before a test has chosen a state.
        body->SetKinematic(true);
        mixer = GameObject::Create("Figure")->AddComponent<RagdollMixer>();
        mixer->m_Parts = {{Handle<Rigidbody>(body), Handle<Transform>(bone)}};
        // The number is the pin weight: 0 lets the body go, 1 holds it where the state began.
        mixer->m_States = {{"default", RagdollMode::Kinematic, 0.0f},
                           {"dead", RagdollMode::Dynamic, 0.0f},
                           {"held", RagdollMode::Dynamic, 1.0f}};
    }
    Vec3 BodyPosition() const { return body->GetTransform()->GetPosition(); }
    void Frames(int n) { runtime.RunFrames(n, 1.0f / 60.0f); }
};

TEST_F(RagdollFigure, AKinematicStatePinsTheBodiesToTheirBones) {
    ASSERT_TRUE(mixer->TransitionTo("default"));
    Frames(1);
    EXPECT_EQ(BodyPosition(), Vec3(0, 2, 0));
    bone->SetPosition({1, 3, 0});
    Frames(1);
    EXPECT_EQ(BodyPosition(), Vec3(1, 3, 0));
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(RagdollFigure, ADynamicStateLetsTheBodyFallAndTheBoneFollows) {
    mixer->TransitionTo("default");
    Frames(1);
    mixer->TransitionTo("dead");
    EXPECT_FALSE(body->IsKinematic());
    // Half a second of free fall from y 2; under Earth's gravity that is about 1.2, enough to pass
    // below 1.
    Frames(30);
    EXPECT_LT(BodyPosition().y, 1.0f);
    EXPECT_EQ(bone->GetPosition(), BodyPosition());
    EXPECT_EQ(mixer->GetCurrentStateName(), "dead");
}

TEST_F(RagdollFigure, AskingForTheCurrentStateChangesNothing) {
    mixer->TransitionTo("dead");
    Frames(20);
    const Vec3 velocity = body->GetVelocity();
    ASSERT_LT(velocity.y, -1.0f);
    // Re-entering would restart the state; the repeat keeps the fall going as it was.
    EXPECT_TRUE(mixer->TransitionTo("dead"));
    EXPECT_EQ(body->GetVelocity(), velocity);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(RagdollFigure, AnUnknownStateIsRefusedAndTheCurrentOneStays) {
    mixer->TransitionTo("default");
    EXPECT_FALSE(mixer->TransitionTo("ArrowDaed"));
    EXPECT_EQ(mixer->GetCurrentStateName(), "default");
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(RagdollFigure, AFullPinHoldsTheFallingBodyWhereTheStateBegan) {
    mixer->TransitionTo("default");
    Frames(1);
    mixer->TransitionTo("held");
    // In one second an unpinned body would drop by several units; the limit of 1.8 allows the pin
    // a little give.
    Frames(60);
    EXPECT_GT(BodyPosition().y, 1.8f);
}

TEST_F(RagdollFigure, ADisabledMixerLeavesTheBodiesAlone) {
    // The body was created at the origin and stays there: the mixer is switched off before a frame
    // could move the body to its bone, and a kinematic body does not fall.
    mixer->TransitionTo("default");
    mixer->SetEnabled(false);
    bone->SetPosition({5, 5, 5});
    Frames(2);
    EXPECT_EQ(BodyPosition(), Vec3(0, 0, 0));
}

}  // namespace
