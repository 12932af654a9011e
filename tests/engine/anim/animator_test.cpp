/*
 * The tests drive an Animator over a chain of objects, Model over Body over Wing, in frames of
 * 0.25 s and read the pose back from the transforms. A test sets parameters, Frames runs the
 * update that picks a state and samples its tracks, and the test then checks the state's name or
 * the bones. The frame that enters a state shows its time 0, so n frames after a switch the clip
 * stands at (n - 1) x 0.25 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace {

using namespace engine;

AnimatorTrack Track(std::string bone, AnimatorChannel channel, std::vector<AnimatorKey> keys) {
    return AnimatorTrack{std::move(bone), channel, std::move(keys)};
}

class AnimatorScene : public testing::Test {
protected:
    // Members are built in the order declared: the runtime exists before the first
    // GameObject::Create, and root before wing's initialiser uses it.
    Runtime runtime;
    GameObject* root = GameObject::Create("Model");
    Transform* wing = Child("Wing", Child("Body", root->GetTransform()));
    Animator* animator = nullptr;

    Transform* Child(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent, false);
        return go->GetTransform();
    }
    float WingAngle() const { return wing->GetLocalEulerAngles().z; }
    void Frames(int n) { runtime.RunFrames(n, 0.25f); }
};

// The slingshot's pull: a float scrubbing from the rest pose to the full pull.
TEST_F(AnimatorScene, AFloatBlendsBetweenItsPoses) {
    animator = root->AddComponent<Animator>();
    // Key times here are values of PullRatio, not seconds: at 0.5 the wing is half-way from z 0 to
    // -2, and the body's z scale half-way from 1 to 3.
    animator->m_States = {{"Pull", "", "PullRatio", false,
                           {Track("Wing", AnimatorChannel::Position, {{0, {0, 0, 0}}, {1, {0, 0, -2}}}),
                            Track("Body", AnimatorChannel::Scale, {{0, {1, 1, 1}}, {1, {1, 1, 3}}})}}};
    animator->SetFloat("PullRatio", 0.5f);
    Frames(1);
    EXPECT_EQ(wing->GetLocalPosition(), Vec3(0, 0, -1));
    EXPECT_EQ(wing->GetParent()->GetLocalScale(), Vec3(1, 1, 2));
    animator->SetFloat("PullRatio", 1.0f);
    Frames(1);
    EXPECT_EQ(wing->GetLocalPosition(), Vec3(0, 0, -2));
}

class ChickenAnimator : public AnimatorScene {
protected:
    void SetUp() override {
        animator = root->AddComponent<Animator>();
        animator->m_Parameters = {{"Fly", AnimatorParameterType::Bool}, {"Idle A", AnimatorParameterType::Bool}};
        // The order of the list is the ranking: of the states whose bool is set the last wins, and
        // Idle, with no condition, is left for when none is. Flap climbs to 40 in 0.5 s and
        // returns in the next 0.5 s.
        animator->m_States = {
            {"Idle", "", "", true, {Track("Wing", AnimatorChannel::Rotation, {{0, {0, 0, 0}}})}},
            {"Flap", "Fly", "", true,
             {Track("Wing", AnimatorChannel::Rotation, {{0, {0, 0, 0}}, {0.5f, {0, 0, 40}}, {1, {0, 0, 0}}})}},
            {"Idle A", "Idle A", "", true, {Track("Wing", AnimatorChannel::Rotation, {{0, {0, 0, 90}}})}},
        };
    }
};

TEST_F(ChickenAnimator, ABoolSwitchesToALoopingClip) {
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetBool("Fly", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Flap");
    EXPECT_NEAR(WingAngle(), 0.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(WingAngle(), 20.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(WingAngle(), 40.0f, 1e-3f);
    Frames(3);
    EXPECT_NEAR(WingAngle(), 20.0f, 1e-3f) << "1.25 s into a 1 s clip: looped";
}

TEST_F(ChickenAnimator, TheLastStateWhoseBoolHoldsWins) {
    animator->SetBool("Fly", true);
    Frames(2);
    animator->SetBool("Idle A", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle A");
    EXPECT_NEAR(WingAngle(), 90.0f, 1e-3f);
    EXPECT_TRUE(animator->GetBool("Fly")) << "Fly stays set; the later state outranks it";
}

TEST_F(ChickenAnimator, DisabledItLeavesThePoseAndItsClockStops) {
    animator->SetBool("Fly", true);
    Frames(2);
    ASSERT_NEAR(WingAngle(), 20.0f, 1e-3f);
    animator->SetEnabled(false);
    wing->SetLocalEulerAngles({0, 0, 5});
    Frames(3);
    EXPECT_NEAR(WingAngle(), 5.0f, 1e-3f) << "a ragdoll or IK may own the bones now";
    // The clock stopped at 0.25 s, so the next frame samples 0.5 s, the peak. Had the disabled
    // frames counted, it would sample 1.25 s and read 20.
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(WingAngle(), 40.0f, 1e-3f) << "it goes on from where its clock stopped";
}

TEST_F(ChickenAnimator, ANewStateBlendsInFromThePoseItFinds) {
    animator->m_TransitionTime = 0.5f;
    wing->SetLocalEulerAngles({0, 0, 0});
    // This frame settles in Idle, so the blend below starts from 0. Its first frame has weight 0
    // and its second 0.25 / 0.5, hence 45 after two.
    Frames(1);
    animator->SetBool("Idle A", true);
    Frames(2);
    EXPECT_NEAR(WingAngle(), 45.0f, 1e-2f) << "half-way through the blend from 0 to 90";
    Frames(1);
    EXPECT_NEAR(WingAngle(), 90.0f, 1e-3f);
}

TEST_F(ChickenAnimator, TheControllerTravelsWithACopy) {
    animator->SetBool("Fly", true);
    GameObject* copy = Instantiate(root);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_States, animator->m_States);
    EXPECT_FALSE(copied->GetBool("Fly")) << "parameters are run-time state, not stored";
    copied->SetBool("Idle A", true);
    Frames(1);
    // The copy keeps the order of children, so child 0 of child 0 is its own Wing.
    Transform* copiedWing = copy->GetTransform()->GetChild(0)->GetChild(0);
    EXPECT_NEAR(copiedWing->GetLocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Flap");
}

TEST_F(AnimatorScene, ParametersStartAtTheirDeclaredDefaults) {
    GameObject* go = GameObject::Create("Enemy");
    // Parameters are declared while the object is inactive, so they are in place when it is
    // activated. Disturbed is not declared and reads false.
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>();
    a->m_Parameters = {{"Injured", AnimatorParameterType::Bool, 0.0f, true},
                       {"Speed", AnimatorParameterType::Float, 2.5f, false}};
    go->SetActive(true);
    EXPECT_TRUE(a->GetBool("Injured"));
    EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(a->GetBool("Disturbed"));
}

}  // namespace
