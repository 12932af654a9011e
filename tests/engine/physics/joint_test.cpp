#include "physics_scene.h"

#include <algorithm>

#include "engine/physics/joints.h"

namespace physics_test {
namespace {

using JointTest = PhysicsScene;

// A rope of three: a kinematic hook, then two links held out sideways. Released, the links
// swing down under gravity and every joint keeps its two anchors together.
TEST_F(JointTest, ThreeBodyChainFallsAndStaysJointed) {
    GameObject* hook = MakeSphere("hook", {0, 10, 0}, 0.2f, Body::Kinematic);
    GameObject* upper = MakeSphere("upper", {1, 10, 0}, 0.2f, Body::Dynamic);
    GameObject* lower = MakeSphere("lower", {2, 10, 0}, 0.2f, Body::Dynamic);
    upper->GetComponent<Rigidbody>()->SetUseGravity(true);
    lower->GetComponent<Rigidbody>()->SetUseGravity(true);

    // Each link hangs from the body before it by a point half a unit towards it.
    auto* shoulder = upper->AddComponent<CharacterJoint>();
    shoulder->SetConnectedBody(hook->GetComponent<Rigidbody>());
    shoulder->SetAnchor({-0.5f, 0, 0});
    shoulder->SetLimits(30, 100, 100);
    auto* elbow = lower->AddComponent<HingeJoint>();
    elbow->SetConnectedBody(upper->GetComponent<Rigidbody>());
    elbow->SetAnchor({-0.5f, 0, 0});
    elbow->SetAxis({0, 0, 1});
    elbow->SetLimits(true, -120, 120);

    Transform* tu = upper->GetTransform();
    Transform* tl = lower->GetTransform();
    Transform* th = hook->GetTransform();
    float worst = 0.0f;
    float last = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        StepOnce();
        // The anchor of each joint, seen from both of its bodies.
        const float atShoulder = glm::length(tu->TransformPoint({-0.5f, 0, 0}) - th->TransformPoint({0.5f, 0, 0}));
        const float atElbow = glm::length(tl->TransformPoint({-0.5f, 0, 0}) - tu->TransformPoint({0.5f, 0, 0}));
        last = std::max(atShoulder, atElbow);
        worst = std::max(worst, last);
    }
    // Stretched a little at the fastest swing, tight again once it slows.
    EXPECT_LT(worst, 0.1f);
    EXPECT_LT(last, 0.03f);
    EXPECT_LT(tu->GetPosition().y, 9.8f);
    EXPECT_LT(tl->GetPosition().y, tu->GetPosition().y);
    ExpectNear(th->GetPosition(), {0, 10, 0});
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogetherWhileTheyFall) {
    GameObject* a = MakeBox("a", {0, 5, 0}, {1, 1, 1}, Body::Dynamic);
    GameObject* b = MakeBox("b", {1, 5, 0}, {1, 1, 1}, Body::Dynamic);
    a->GetComponent<Rigidbody>()->SetUseGravity(true);
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    b->AddComponent<FixedJoint>()->SetConnectedBody(a->GetComponent<Rigidbody>());
    Steps(40);
    EXPECT_LT(a->GetTransform()->GetPosition().y, 4.0f);
    EXPECT_NEAR(glm::length(b->GetTransform()->GetPosition() - a->GetTransform()->GetPosition()), 1.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
