/*
 * Checks which pairs of colliders report contacts, on which step they do so, and how the layer
 * matrix gates them. The tests place shapes through the PhysicsScene helpers, attach a ContactLog
 * before stepping, and compare its entries afterwards. One table covers combinations of body kind,
 * trigger flag and layer permission; another follows a ball through a slab. Changes to the layer
 * matrix reach beyond a single Runtime, so the fixture's TearDown allows all pairs again after
 * each test.
 */
#include "physics_scene.h"

namespace physics_test {
namespace {

// One row of the table: the body and trigger flag of each side, whether their layers may touch,
// and whether an enter event is expected.
struct PairCase {
    const char* name;
    Body a;
    bool aTrigger;
    Body b;
    bool bTrigger;
    bool layersTouch;
    bool enters;
};

// WithParamInterface adds only the parameter, since PhysicsScene already derives from
// ::testing::Test and TestWithParam would bring in a second Test base.
class ContactPairs : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

// Two overlapping spheres on layers 8 and 9; the first step tells whether the pair enters.
TEST_P(ContactPairs, EnterFiresForBothSidesWhenThePairCounts) {
    const PairCase& c = GetParam();
    Physics::SetLayerCollision(8, 9, c.layersTouch);
    GameObject* a = MakeSphere("a", {0, 0, 0}, 0.5f, c.a, c.aTrigger, 8);
    // The centres are 0.8 apart and the radii add up to 1, so the spheres overlap by 0.2 from the
    // start and no movement is needed.
    GameObject* b = MakeSphere("b", {0.8f, 0, 0}, 0.5f, c.b, c.bTrigger, 9);
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    StepOnce();
    // A single trigger is enough to turn the whole pair into a trigger contact, and both sides
    // then receive the trigger event.
    const bool trigger = c.aTrigger || c.bTrigger;
    const std::string event = trigger ? "TriggerEnter" : "CollisionEnter";
    const int expected = c.enters ? 1 : 0;
    EXPECT_EQ(logA->Count(event), expected);
    EXPECT_EQ(logB->Count(event), expected);
    if (c.enters) {
        EXPECT_EQ(logA->entries.front(), event + " b");
        EXPECT_EQ(logB->entries.front(), event + " a");
    } else {
        // Empty logs rule out events of the other kind too, which the count above would miss.
        EXPECT_TRUE(logA->entries.empty());
        EXPECT_TRUE(logB->entries.empty());
    }
}

constexpr bool kSolid = false;
constexpr bool kTrigger = true;
constexpr bool kAllowed = true;
constexpr bool kMasked = false;

// Two colliders without bodies never report, even if one is a trigger. A body on either side,
// kinematic or dynamic, is enough, and two kinematic bodies count as well. A masked layer pair
// silences solids and triggers alike.
INSTANTIATE_TEST_SUITE_P(
    BodyKinds, ContactPairs,
    ::testing::Values(
        PairCase{"StaticSolidWithStaticSolid", Body::None, kSolid, Body::None, kSolid, kAllowed, false},
        PairCase{"StaticTriggerWithStaticSolid", Body::None, kTrigger, Body::None, kSolid, kAllowed, false},
        PairCase{"StaticSolidWithKinematicSolid", Body::None, kSolid, Body::Kinematic, kSolid, kAllowed, true},
        PairCase{"StaticSolidWithDynamicSolid", Body::None, kSolid, Body::Dynamic, kSolid, kAllowed, true},
        PairCase{"KinematicSolidWithKinematicSolid", Body::Kinematic, kSolid, Body::Kinematic, kSolid, kAllowed, true},
        PairCase{"KinematicSolidWithDynamicSolid", Body::Kinematic, kSolid, Body::Dynamic, kSolid, kAllowed, true},
        PairCase{"DynamicSolidWithDynamicSolid", Body::Dynamic, kSolid, Body::Dynamic, kSolid, kAllowed, true},
        PairCase{"StaticTriggerWithKinematicSolid", Body::None, kTrigger, Body::Kinematic, kSolid, kAllowed, true},
        PairCase{"StaticTriggerWithDynamicSolid", Body::None, kTrigger, Body::Dynamic, kSolid, kAllowed, true},
        PairCase{"KinematicTriggerWithDynamicSolid", Body::Kinematic, kTrigger, Body::Dynamic, kSolid, kAllowed, true},
        PairCase{"DynamicTriggerWithDynamicTrigger", Body::Dynamic, kTrigger, Body::Dynamic, kTrigger, kAllowed, true},
        PairCase{"DynamicSolidWithDynamicSolidMasked", Body::Dynamic, kSolid, Body::Dynamic, kSolid, kMasked, false},
        PairCase{"StaticTriggerWithKinematicSolidMasked", Body::None, kTrigger, Body::Kinematic, kSolid, kMasked, false},
        PairCase{"KinematicSolidWithStaticSolidMasked", Body::Kinematic, kSolid, Body::None, kSolid, kMasked, false}),
    CaseName{});

struct CrossingCase {
    const char* name;
    bool trigger;
};

class Crossing : public PhysicsScene, public ::testing::WithParamInterface<CrossingCase> {};

// A kinematic ball of radius 0.25 moved 0.1 a step through a slab 0.2 thick at z = 0: it
// touches from z = -0.35 to z = 0.35, so exactly from the 17th step to the 23rd.
TEST_P(Crossing, EnterAndExitFireOnTheStepsTheSurfacesMeetAndPart) {
    GameObject* slab = MakeBox("slab", {0, 0, 0}, {2, 2, 0.2f}, Body::None, GetParam().trigger);
    GameObject* ball = MakeSphere("ball", {0, 0, -2}, 0.25f, Body::Kinematic);
    auto* log = slab->AddComponent<ContactLog>();
    auto* rb = ball->GetComponent<Rigidbody>();
    const std::string kind = GetParam().trigger ? "Trigger" : "Collision";
    std::vector<std::string> changes;
    for (int step = 1; step <= 40; ++step) {
        // The ball is at -0.399 on step 16 and -0.299 on step 17, which is inside the touching
        // range; it is at 0.301 on step 23 and 0.401 on step 24, which is outside.
        rb->MovePosition({0, 0, -2 + 0.1f * step + 0.001f});
        StepOnce();
        // Emptying the log after every step ties each entry to the step that produced it. Stay
        // entries are left out because only the changes are compared.
        for (const std::string& e : log->Take())
            if (e.find("Stay") == std::string::npos) changes.push_back(e + " at " + std::to_string(step));
    }
    // The exit comes on the first step apart, 24, and not on the last touching step, 23.
    EXPECT_EQ(changes, (std::vector<std::string>{kind + "Enter ball at 17", kind + "Exit ball at 24"}));
}

INSTANTIATE_TEST_SUITE_P(Slabs, Crossing, ::testing::Values(CrossingCase{"Trigger", true}, CrossingCase{"Solid", false}),
                         CaseName{});

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

using LayerTest = PhysicsScene;

TEST_F(LayerTest, ObjectMovedToAnotherLayerFollowsThatLayersRow) {
    Physics::IgnoreLayerCollision(8, 9);
    GameObject* a = MakeSphere("a", {0, 0, 0}, 0.5f, Body::Kinematic, false, 8);
    GameObject* b = MakeSphere("b", {0.8f, 0, 0}, 0.5f, Body::None, false, 9);
    auto* log = a->AddComponent<ContactLog>();
    StepOnce();
    EXPECT_TRUE(log->Take().empty());
    // The pair was set as (8, 9) and is read as (9, 8): the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    // Neither object moves during this test, so the layer alone decides whether the overlapping
    // pair is in contact. Layer 10 is still allowed to touch layer 8.
    b->SetLayer(10);
    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"CollisionEnter b"}));
    // Back to a layer that a's does not touch: the contact ends.
    b->SetLayer(9);
    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"CollisionExit b"}));
}

// Runs without a fixture or a Runtime, since layer names are reached through static calls.
TEST(LayerNames, NameAndMaskLookups) {
    Physics::SetLayerName(8, "Weapon");
    Physics::SetLayerName(9, "Gate");
    EXPECT_EQ(Physics::NameToLayer("Gate"), 9);
    EXPECT_EQ(Physics::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Physics::LayerToName(8), "Weapon");
    // Layer 40 lies outside the 32 layers, and the lookup answers with an empty name.
    EXPECT_EQ(Physics::LayerToName(40), "");
    // The unknown name adds no bit, so the mask is 256 + 512 = 768.
    EXPECT_EQ(Physics::GetMask({"Weapon", "Gate", "Nothing"}).value, (1u << 8) | (1u << 9));
    // TearDown resets only the collision matrix and does not run for this test anyway, so the
    // names are cleared by hand.
    Physics::SetLayerName(8, "");
    Physics::SetLayerName(9, "");
}

}  // namespace
}  // namespace physics_test
