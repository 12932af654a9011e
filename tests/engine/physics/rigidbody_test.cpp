/*
 * Steps small scenes and checks how bodies move: by request, by force, by gravity, by contact and
 * along with a parent. Objects are set up first, then StepOnce or Steps runs the simulation, and
 * the results are read from the transform, the body or both. The expected numbers rest on a step
 * of 0.02 seconds. Order matters throughout, since a requested move shows only after the
 * simulation that follows it.
 */
#include "physics_scene.h"

namespace physics_test {
namespace {

// Asks its body to move 1 along z each physics step and notes where its transform says
// it is just after asking.
class Stepper : public Component {
public:
    // Gains one entry per physics step, so its length also tells how often FixedUpdate ran.
    std::vector<float> zAfterRequest;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        // The target builds on the transform, which still holds the pose of the last simulation,
        // so the requests advance by 1 a step instead of piling up.
        rb->MovePosition(GetTransform()->GetPosition() + Vec3(0, 0, 1));
        zAfterRequest.push_back(GetTransform()->GetPosition().z);
    }
};

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, MoveRequestIsCarriedOutByTheNextSimulation) {
    GameObject* go = MakeSphere("group", {0, 0, 0}, 0.5f, Body::Kinematic);
    auto* stepper = go->AddComponent<Stepper>();
    auto* rb = go->GetComponent<Rigidbody>();

    rb->MovePosition({0, 0, 5});
    // A request alone changes neither the transform nor the body.
    ExpectNear(go->GetTransform()->GetPosition(), {0, 0, 0});
    ExpectNear(rb->GetPosition(), {0, 0, 0});
    // The stepper's request of this step replaces the one above: the transform reads the
    // old pose in the step, and the new one after the simulation.
    StepOnce();
    ExpectNear(go->GetTransform()->GetPosition(), {0, 0, 1});
    StepOnce();
    StepOnce();
    // Each entry lags one behind the request of its step. If requests took effect at once, this
    // would read 1, 2, 3.
    EXPECT_EQ(stepper->zAfterRequest, (std::vector<float>{0, 1, 2}));
    ExpectNear(go->GetTransform()->GetPosition(), {0, 0, 3});
    ExpectNear(rb->GetPosition(), {0, 0, 3});
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float atOnce;     // z velocity right after the call
    float afterStep;  // z velocity after one step
};

class Forces : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

// A body of mass 2 without gravity, pushed with (0, 0, -4).
TEST_P(Forces, ChangeTheVelocityAsTheModeSays) {
    GameObject* go = MakeSphere("part", {0, 0, 0}, 0.5f, Body::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->AddForce({0, 0, -4}, GetParam().mode);
    EXPECT_NEAR(rb->GetVelocity().z, GetParam().atOnce, 1e-5f);
    StepOnce();
    EXPECT_NEAR(rb->GetVelocity().z, GetParam().afterStep, 1e-5f);
    // The whole step is travelled at the new velocity: -2 * 0.02 = -0.04 for the impulse. Using
    // the velocity from before the step would leave the two gradual modes at 0.
    EXPECT_NEAR(go->GetTransform()->GetPosition().z, GetParam().afterStep * 0.02f, 1e-5f);
}

// Impulse gives -4 / 2 = -2 at once. Force acts over the step, -4 / 2 * 0.02 = -0.04, and
// acceleration does the same without the mass, -4 * 0.02 = -0.08.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"ImpulseOverMass", ForceMode::Impulse, -2.0f, -2.0f},
                                           ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, -4.0f, -4.0f},
                                           ForceCase{"ForceOverOneStep", ForceMode::Force, 0.0f, -0.04f},
                                           ForceCase{"AccelerationOverOneStep", ForceMode::Acceleration, 0.0f, -0.08f}),
                         CaseName{});

TEST_F(RigidbodyTest, KinematicBodiesIgnorePushesAndFallOnceMadeDynamic) {
    GameObject* go = MakeSphere("shard", {0, 10, 0}, 0.5f, Body::Kinematic);
    auto* rb = go->GetComponent<Rigidbody>();
    // Gravity is switched on while the body is still kinematic, so the ten steps below show that
    // this state overrides both gravity and the impulse.
    rb->SetUseGravity(true);
    rb->AddForce({0, 0, 10}, ForceMode::Impulse);
    Steps(10);
    ExpectNear(go->GetTransform()->GetPosition(), {0, 10, 0});

    rb->SetKinematic(false);
    // 50 steps of 0.02 s. Stepping with the new velocity each time sums to about 5.0 instead of
    // the exact 4.905, which the tolerance of 0.15 allows for.
    Steps(50);
    // One second of free fall: about 4.9 down.
    EXPECT_NEAR(go->GetTransform()->GetPosition().y, 10.0f - 0.5f * 9.81f, 0.15f);
    // The impulse given while kinematic was dropped, not saved up for the moment the body became
    // dynamic.
    EXPECT_NEAR(go->GetTransform()->GetPosition().z, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovingKinematicBodyHasTheSpeedOfItsMovesAndPushesWhatItMeets) {
    GameObject* door = MakeBox("door", {0, 0, 0}, {2, 2, 0.2f}, Body::Kinematic);
    GameObject* ball = MakeSphere("ball", {0, 0, 1}, 0.25f, Body::Dynamic);
    auto* doorBody = door->GetComponent<Rigidbody>();
    auto* ballBody = ball->GetComponent<Rigidbody>();
    for (int step = 1; step <= 20; ++step) {
        // A new target is needed before every step. After 20 steps the door's centre is at 1.0,
        // well past the ball's near side at 0.75, so they are sure to meet.
        doorBody->MovePosition({0, 0, 0.05f * step});
        StepOnce();
    }
    // 0.05 a step of 0.02 s.
    EXPECT_NEAR(doorBody->GetVelocity().z, 2.5f, 1e-3f);
    EXPECT_GT(ballBody->GetVelocity().z, 1.0f);
    // Half the door's depth plus the ball's radius is 0.1 + 0.25 = 0.35. The check asks for 0.3,
    // leaving room for a slight overlap in contact.
    EXPECT_GT(ball->GetTransform()->GetPosition().z, door->GetTransform()->GetPosition().z + 0.3f);
    // This step has no new request, so the speed derived from the moves must fall back to zero.
    StepOnce();
    EXPECT_NEAR(glm::length(doorBody->GetVelocity()), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsTheBodyUpright) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    // The underside starts at 0.6 - 0.5 = 0.1, just above the floor's top at 0, so the box lands
    // and slides within the 30 steps.
    GameObject* head = MakeBox("head", {0, 0.6f, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = head->GetComponent<Rigidbody>();
    rb->SetUseGravity(true);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The spin is set after the freeze and must have no effect; the push and the floor contact
    // give the box further reasons to tip.
    rb->SetAngularVelocity({3, 0, 3});
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(30);
    // A quaternion and its negative are the same rotation, so the dot product with the identity
    // may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(head->GetTransform()->GetRotation(), IdentityQuat())), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, CopiesKeepEveryDesignerSettingAndTakePartAtOnce) {
    GameObject* original = MakeBox("gate", {0, 0, 5}, {3, 2, 0.5f}, Body::Kinematic, true, 6);
    auto* rb = original->GetComponent<Rigidbody>();
    rb->SetMass(3.0f);
    rb->SetDrag(0.5f);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Moves the box up inside its object, so that it spans y = 0 to 2 instead of -1 to 1.
    original->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});

    GameObject* copy = Instantiate(original);
    auto* copyBody = copy->GetComponent<Rigidbody>();
    auto* copyBox = copy->GetComponent<BoxCollider>();
    ASSERT_TRUE(copyBody && copyBox);
    EXPECT_TRUE(copyBody->IsKinematic());
    EXPECT_FALSE(copyBody->GetUseGravity());
    EXPECT_EQ(copyBody->GetMass(), 3.0f);
    EXPECT_EQ(copyBody->GetDrag(), 0.5f);
    EXPECT_EQ(copyBody->GetConstraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(copyBox->IsTrigger());
    ExpectNear(copyBox->GetSize(), {3, 2, 0.5f});
    ExpectNear(copyBox->GetCenter(), {0, 1, 0});
    // The copied collider must belong to the copied body, not still point to the original's.
    EXPECT_EQ(copyBox->GetAttachedRigidbody(), copyBody);

    copy->GetTransform()->SetPosition({10, 0, 5});
    RaycastHit hit;
    // The cast follows the move with no step between, so the copy must already be known to
    // queries. At y = 1 the ray passes through the middle of the raised box, and 5 - 0.25 = 4.75
    // is its near face.
    ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetCollider(), copyBox);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
}

struct RideCase {
    const char* name;
    bool parentHasBody;  // a kinematic body moved by requests, else a plain transform moved by code
};

class Riding : public PhysicsScene, public ::testing::WithParamInterface<RideCase> {};

// A weapon (dynamic, no gravity) placed in a group that flies along z.
TEST_P(Riding, ChildBodyMovesWithItsParentAndStaysAtItsPlace) {
    GameObject* group = GameObject::Create("group");
    // A null body selects the plain variant in the loop below.
    Rigidbody* groupBody = GetParam().parentHasBody ? AddBody(group, Body::Kinematic) : nullptr;
    GameObject* weapon = MakeSphere("weapon", {0, 0, 0}, 0.2f, Body::Dynamic);
    weapon->GetTransform()->SetParent(group->GetTransform(), false);
    // Set after parenting, because the place is relative to the group.
    weapon->GetTransform()->SetLocalPosition({1, 0.5f, 0});
    auto* weaponBody = weapon->GetComponent<Rigidbody>();

    for (int step = 1; step <= 50; ++step) {
        const Vec3 target(0, 2, 0.3f * step);
        if (groupBody)
            groupBody->MovePosition(target);
        else
            group->GetTransform()->SetPosition(target);
        StepOnce();
    }
    // 50 moves of 0.3 bring the group to (0, 2, 15), and the local offset (1, 0.5, 0) is added to
    // that.
    ExpectNear(weapon->GetTransform()->GetPosition(), {1, 2.5f, 15});
    ExpectNear(weapon->GetTransform()->GetLocalPosition(), {1, 0.5f, 0});
    // The body follows at the latest by the next simulation, which carries the transform over.
    Physics::SyncTransforms();
    ExpectNear(weaponBody->GetPosition(), {1, 2.5f, 15});
    // The group travels at 0.3 / 0.02 = 15 a second, yet the weapon gains no velocity of its own:
    // being carried changes its pose only.
    ExpectNear(weaponBody->GetVelocity(), {0, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Parents, Riding,
                         ::testing::Values(RideCase{"KinematicGroupBody", true}, RideCase{"PlainTransform", false}),
                         CaseName{});

}  // namespace
}  // namespace physics_test
