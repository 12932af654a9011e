/*
 * The tests place a target, give an effector a weight, run frames of 1/60 s and measure where the
 * solver has left the bones. The figure has only a pelvis, a right arm and a right leg, so the
 * expected positions follow from its rest pose by simple sums. Nothing else moves the bones, so a
 * result that holds over several frames shows that the solver does not build on its own last
 * output.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/anim/full_body_biped_ik.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace {

using namespace engine;

// A figure at the origin: pelvis at 1, right arm hanging from the shoulder at (0.5, 2, 0)
// with two bones of 0.5, right leg under the hip at (0.2, 1, 0) with two bones of 0.5.
class BipedFigure : public testing::Test {
protected:
    Runtime runtime;
    // Each initialiser uses pointers declared above it, so parents must come before their
    // children. Offsets are local: in the world the hand rests at (0.5, 1, 0) and the foot at
    // (0.2, 0, 0). The target has no parent, so a moving body does not carry it along.
    Transform* root = Bone("Figure", nullptr, {0, 0, 0});
    Transform* pelvis = Bone("Pelvis", root, {0, 1, 0});
    Transform* upperArm = Bone("UpperArm", pelvis, {0.5f, 1, 0});
    Transform* forearm = Bone("Forearm", upperArm, {0, -0.5f, 0});
    Transform* hand = Bone("Hand", forearm, {0, -0.5f, 0});
    Transform* thigh = Bone("Thigh", pelvis, {0.2f, 0, 0});
    Transform* calf = Bone("Calf", thigh, {0, -0.5f, 0});
    Transform* foot = Bone("Foot", calf, {0, -0.5f, 0});
    Transform* target = Bone("Target", nullptr, {0, 0, 0});
    FullBodyBipedIK* ik = nullptr;

    void SetUp() override {
        ik = root->GetGameObject()->AddComponent<FullBodyBipedIK>();
        // The left limbs stay unset; the last test relies on that.
        ik->m_References.pelvis = Handle<Transform>(pelvis);
        ik->m_References.rightUpperArm = Handle<Transform>(upperArm);
        ik->m_References.rightForearm = Handle<Transform>(forearm);
        ik->m_References.rightHand = Handle<Transform>(hand);
        ik->m_References.rightThigh = Handle<Transform>(thigh);
        ik->m_References.rightCalf = Handle<Transform>(calf);
        ik->m_References.rightFoot = Handle<Transform>(foot);
    }
    static Transform* Bone(const char* name, Transform* parent, Vec3 local) {
        Transform* t = GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent, false);
        t->SetLocalPosition(local);
        return t;
    }
    // A pull needs both halves: a target without weight, or a weight without a target, leaves the
    // pose alone.
    void Pin(BipedEffector which, float weight) {
        ik->GetEffector(which).SetTarget(target);
        ik->GetEffector(which).SetPositionWeight(weight);
    }
    void Frames(int n) { runtime.RunFrames(n, 1.0f / 60.0f); }
};

// Limits the straight-line distance, not the axes one by one, and prints the actual point on
// failure.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(BipedFigure, AHandReachesATargetWithinItsArmAndTheShoulderStays) {
    // Seen from the shoulder the target is at (0.6, -0.3, 0.3), about 0.73 away and within the
    // arm's reach of 1, so bending the arm is enough and the body can stay.
    target->SetPosition({1.1f, 1.7f, 0.3f});
    Pin(BipedEffector::RightHand, 1.0f);
    Frames(1);
    ExpectNear(hand->GetPosition(), target->GetPosition());
    ExpectNear(upperArm->GetPosition(), {0.5f, 2, 0});
    // The bones keep their lengths.
    EXPECT_NEAR(glm::distance(forearm->GetPosition(), upperArm->GetPosition()), 0.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(hand->GetPosition(), forearm->GetPosition()), 0.5f, 1e-4f);
}

TEST_F(BipedFigure, AWeightBlendsAndDoesNotPileUpOverFrames) {
    target->SetPosition({0.5f, 1.5f, 0.6f});
    Pin(BipedEffector::RightHand, 1.0f);
    Frames(1);
    const Vec3 full = hand->GetPosition();
    ik->GetEffector(BipedEffector::RightHand).SetPositionWeight(0.5f);
    Frames(5);
    // Halfway from the hanging hand to the target, the same after five frames as after one.
    ExpectNear(hand->GetPosition(), (Vec3(0.5f, 1, 0) + full) * 0.5f, 0.02f);
    const Vec3 afterFive = hand->GetPosition();
    Frames(5);
    ExpectNear(hand->GetPosition(), afterFive, 1e-5f);
    // Weight 0 gives the pose back.
    ik->GetEffector(BipedEffector::RightHand).SetPositionWeight(0.0f);
    Frames(1);
    ExpectNear(hand->GetPosition(), {0.5f, 1, 0});
}

TEST_F(BipedFigure, AHandPinnedOutOfReachDragsTheBodyAfterIt) {
    // With a reach of 1 the shoulder must come up to y 9. It sits 1 above the pelvis, which
    // therefore ends at 8, and the foot hangs 1 below that, at 7.
    target->SetPosition({0.5f, 10, 0});
    Pin(BipedEffector::RightHand, 1.0f);
    Frames(1);
    ExpectNear(hand->GetPosition(), target->GetPosition(), 0.01f);
    // The arm hangs at full length from a shoulder 1 below the target, and the rest follows.
    ExpectNear(pelvis->GetPosition(), {0, 8, 0}, 0.01f);
    ExpectNear(foot->GetPosition(), {0.2f, 7, 0}, 0.01f);
}

TEST_F(BipedFigure, TheBodyEffectorShiftsThePelvisByItsWeight) {
    target->SetPosition({0, 3, 0});
    Pin(BipedEffector::Body, 0.25f);
    // A quarter of the way from y 1 to y 3 is 1.5. Three frames are run because a shift added to
    // the previous result would by now have gone past it.
    Frames(3);
    ExpectNear(pelvis->GetPosition(), {0, 1.5f, 0});
}

TEST_F(BipedFigure, AShoulderPullsTheTorsoAndPullsTogetherAverage) {
    target->SetPosition({0.5f, 3, 0});
    Pin(BipedEffector::RightShoulder, 1.0f);
    Frames(1);
    ExpectNear(upperArm->GetPosition(), {0.5f, 3, 0});
    // The body pulls 1 down as hard as the shoulder pulls 1 up: the pelvis stays between.
    Transform* down = Bone("Down", nullptr, {0, 0, 0});
    ik->GetEffector(BipedEffector::Body).SetTarget(down);
    ik->GetEffector(BipedEffector::Body).SetPositionWeight(1.0f);
    Frames(1);
    ExpectNear(pelvis->GetPosition(), {0, 1, 0});
}

TEST_F(BipedFigure, AFootReachesDownAndADisabledRigLeavesThePose) {
    target->SetPosition({0.4f, 0.3f, 0.4f});
    Pin(BipedEffector::RightFoot, 1.0f);
    Frames(1);
    ExpectNear(foot->GetPosition(), target->GetPosition());
    // Switching the rig off does not undo its last result: the foot keeps its solved place
    // although the target moves away.
    ik->SetEnabled(false);
    target->SetPosition({0, 0, 0});
    Frames(1);
    ExpectNear(foot->GetPosition(), {0.4f, 0.3f, 0.4f});
}

TEST_F(BipedFigure, EffectorsWithoutTargetsOrWeightMoveNothing) {
    ik->GetEffector(BipedEffector::RightHand).SetPositionWeight(1.0f);  // no target
    Pin(BipedEffector::LeftHand, 1.0f);                                 // no left arm bones
    target->SetPosition({3, 3, 3});
    Pin(BipedEffector::RightFoot, 0.0f);
    Frames(2);
    ExpectNear(hand->GetPosition(), {0.5f, 1, 0});
    ExpectNear(foot->GetPosition(), {0.2f, 0, 0});
    EXPECT_FLOAT_EQ(ik->GetEffector(BipedEffector::Body).GetPositionWeight(), 0.0f);
    // A weight above 1 is cut to 1, so 3 reads back as 1.
    ik->GetEffector(BipedEffector::Body).SetPositionWeight(3.0f);
    EXPECT_FLOAT_EQ(ik->GetEffector(BipedEffector::Body).GetPositionWeight(), 1.0f);
}

}  // namespace
