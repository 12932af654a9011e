/*
 * Flies weapon groups along a straight path through gates and checks what the gates do to the
 * group, the haptics and the doors. The first fixtures launch a group directly and step physics;
 * GateDoors shoots through the slingshot and steps the whole runtime, so that door tweens advance
 * too. Gates are added before StartGates, because the manager collects the scene's gates at that
 * moment. Results are read from the group's slots, the haptics played and the static events of
 * WeaponManager and GatesManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/services/case_name.h"
#include "game/gates/gates_scene.h"

namespace {

using engine::HapticKind;
using engine::Vec3;

class GatesManagerTest : public GatesScene {};

TEST_F(GatesManagerTest, AGroupFlyingThroughATimesTwoGateDoublesOnceNotOncePerWeapon) {
    MultiplierGate* gate = AddMultiplier(8.0f, OperationSign::Multiply, 2);
    StartGates();
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    const std::size_t endHandlers = WeaponManager::OnWeaponHitCompleted.HandlerCount();
    Launch(group);
    // Stops at z 9, past the gate at 8 but before the flight's end at 20, so the collider is still
    // off and the re-arm still pending.
    FlyPast(group, 9.0f);
    // Every weapon of the group reached the trigger in the same step; only the first counts.
    EXPECT_EQ(Slots(group).size(), 14u);
    EXPECT_EQ(Haptics(HapticKind::RigidImpact), 1);
    EXPECT_FALSE(gate->Collider()->IsEnabled());
    // The re-arm waits for the end of the flight.
    EXPECT_EQ(WeaponManager::OnWeaponHitCompleted.HandlerCount(), endHandlers + 1);
}

// The gates are added in the reverse of the order in which the group meets them. One knife passes
// the sum at z 5 and then the doubling at z 10, giving 8; applying them in creation order would
// give 1 x 2 + 3 = 5.
TEST_F(GatesManagerTest, TwoGatesApplyInTheOrderTheGroupMeetsThem) {
    AddMultiplier(10.0f, OperationSign::Multiply, 2);
    AddMultiplier(5.0f, OperationSign::Sum, 3);
    StartGates();
    WeaponManager& group = NewGroup(::WeaponType::Knife);
    Launch(group);
    FlyPast(group, 11.0f);
    // (1 + 3) x 2, not 1 x 2 + 3.
    EXPECT_EQ(Slots(group).size(), 8u);
    EXPECT_EQ(Haptics(HapticKind::RigidImpact), 2);
}

TEST_F(GatesManagerTest, EveryGateIsArmedAgainForTheNextGroup) {
    MultiplierGate* first = AddMultiplier(5.0f, OperationSign::Sum, 2);
    MultiplierGate* second = AddMultiplier(10.0f, OperationSign::Sum, 1);
    GatesManager& manager = StartGates();
    const std::size_t endHandlers = WeaponManager::OnWeaponHitCompleted.HandlerCount();
    Launch(NewGroup(::WeaponType::Knife));
    FlyToTheEnd();
    EXPECT_TRUE(first->Collider()->IsEnabled());
    EXPECT_TRUE(second->Collider()->IsEnabled());
    int flightEnds = 0;
    WeaponManager::OnWeaponHitCompleted.Add([&] { ++flightEnds; });
    // Group() now finds the group that followed the finished flight. It starts with one weapon: 1
    // + 2 at z 5, then + 1 at z 10 gives the 4 expected below.
    WeaponManager& next = Group();
    Launch(next);
    FlyPast(next, 11.0f);
    EXPECT_EQ(Slots(next).size(), 4u);
    FlyToTheEnd();
    EXPECT_EQ(flightEnds, 1);
    // Ours, and the re-arm once, however many gates were passed in how many flights.
    EXPECT_EQ(WeaponManager::OnWeaponHitCompleted.HandlerCount(), endHandlers + 2);
    // Disabling the manager takes its own re-arm handler away, which leaves the counter added by
    // this test as the one above the baseline.
    manager.SetEnabled(false);
    EXPECT_EQ(WeaponManager::OnWeaponHitCompleted.HandlerCount(), endHandlers + 1);
}

TEST_F(GatesManagerTest, AnObstacleTakesOutTheWeaponsItTouchesAndTheRestFlyOn) {
    // Ring 1 at radius 1: two of its six weapons lie left of x -0.5.
    AddObstacle(8.0f, -3.0f, -0.5f);
    StartGates();
    std::vector<Weapon*> hits;
    GatesManager::OnWeaponHitObstacle.Add([&](Weapon* w) { hits.push_back(w); });
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    Launch(group);
    // One step of flight comes before the positions are read, still short of the wall at z 8, so
    // the expected weapons are picked by where they fly and not by what was hit.
    PhysicsStep();
    std::vector<Weapon*> inTheWay;
    for (const auto& slot : Slots(group))
        if (slot->GetTransform()->GetPosition().x < -0.5f) inTheWay.push_back(slot.Get());
    ASSERT_EQ(inTheWay.size(), 2u);
    FlyPast(group, 10.0f);
    std::sort(hits.begin(), hits.end());
    std::sort(inTheWay.begin(), inTheWay.end());
    EXPECT_EQ(hits, inTheWay);
    EXPECT_EQ(Haptics(HapticKind::RigidImpact), 2);
    for (Weapon* w : hits) {
        EXPECT_FALSE(w->GetGameObject()->IsActiveSelf()) << "the weapon went back to its pool";
    }
    int left = 0;
    // A weapon taken out can leave an empty handle in its slot, so the filled slots are counted: 7
    // - 2 = 5.
    for (const auto& slot : Slots(group)) left += slot ? 1 : 0;
    EXPECT_EQ(left, 5);
    EXPECT_EQ(Available(group).size(), 5u);
    EXPECT_GT(group.GetTransform()->GetPosition().z, 10.0f);
}

TEST_F(GatesManagerTest, AnObstacleAcrossThePathEndsTheFlightAtOnce) {
    AddObstacle(8.0f, -6.0f, 6.0f);
    StartGates();
    int completed = 0;
    // A handle instead of a reference, because the group is destroyed during the loop and the
    // handle then tests false.
    const engine::Handle<WeaponManager> group(&NewGroup(::WeaponType::Knife, 7));
    WeaponManager::OnWeaponHitCompleted.Add([&] { ++completed; });
    Launch(*group);
    for (int i = 0; i < 60 && group; ++i) PhysicsStep();
    EXPECT_FALSE(group) << "the group that lost every weapon ended its flight";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Haptics(HapticKind::RigidImpact), 7);
}

// A plain ball with a rigidbody flies into the wall. The contact still plays the haptic, which
// shows that the ball arrived, but no obstacle hit is raised since the ball carries no Weapon, and
// the wall's collider stays on.
TEST_F(GatesManagerTest, ContactsOfThingsThatAreNoWeaponAreLetBe) {
    ObstacleGate* obstacle = AddObstacle(4.0f, -1.0f, 1.0f);
    StartGates();
    int hits = 0;
    GatesManager::OnWeaponHitObstacle.Add([&](Weapon*) { ++hits; });
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    ball->AddComponent<engine::SphereCollider>();
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 30; ++i) PhysicsStep();
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Haptics(HapticKind::RigidImpact), 1);
    EXPECT_TRUE(obstacle->Collider()->IsEnabled());
}

struct PlatformCase {
    std::string name;
    engine::RuntimePlatform platform;
    HapticKind kind;
};

class GateHaptic : public GatesScene, public testing::WithParamInterface<PlatformCase> {};

// Three haptics are due: the wall from x -3 to -0.5 stops two of the seven weapons, one haptic
// each, and the five that remain set off the multiplier gate once.
TEST_P(GateHaptic, EveryGateContactPlaysTheImpactOfThePlatform) {
    engine::Application::SetPlatform(GetParam().platform);
    AddObstacle(5.0f, -3.0f, -0.5f);
    AddMultiplier(10.0f, OperationSign::Sum, 1);
    StartGates();
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    Launch(group);
    FlyPast(group, 12.0f);
    const auto& played = engine::Haptics::Instance().GetPlayed();
    ASSERT_EQ(played.size(), 3u);
    for (const auto& h : played) EXPECT_EQ(h, (engine::PlayedHaptic{GetParam().kind}));
}

INSTANTIATE_TEST_SUITE_P(GatesManager, GateHaptic,
                         testing::Values(PlatformCase{"Android", engine::RuntimePlatform::Android, HapticKind::MediumImpact},
                                         PlatformCase{"Linux", engine::RuntimePlatform::Linux, HapticKind::RigidImpact},
                                         PlatformCase{"IPhone", engine::RuntimePlatform::IPhone, HapticKind::RigidImpact}),
                         CaseName());

// The switch silences the haptic without touching the gate: the single knife still becomes 1 + 1 =
// 2.
TEST_F(GatesManagerTest, NoHapticPlaysWhileTheSwitchIsOff) {
    AddMultiplier(5.0f, OperationSign::Sum, 1);
    StartGates();
    engine::Haptics::Instance().SetEnabled(false);
    WeaponManager& group = NewGroup(::WeaponType::Knife);
    Launch(group);
    FlyPast(group, 6.0f);
    EXPECT_EQ(Slots(group).size(), 2u);
    EXPECT_TRUE(engine::Haptics::Instance().GetPlayed().empty());
}

// Doors stand still from the shot until the group is 70 % of the way to the enemy.
class GateDoors : public GatesScene {
protected:
    // The slingshot gets a path from the origin to z 20, which puts the 70 % point at z 14. The
    // base SetUp runs first, because the slingshot has to exist before its fields can be filled.
    void SetUp() override {
        GatesScene::SetUp();
        engine::GameObject* start = engine::GameObject::Create("Aim Start");
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
        SlingshotController& sling = Slingshot();
        FieldOf<engine::Handle<engine::Transform>>(sling, "m_SlingshotAimStart") = start->GetTransform();
        FieldOf<engine::Handle<engine::Transform>>(sling, "m_TargetPosition") = target->GetTransform();
        FieldOf<float>(sling, "m_ShootSpeed") = 10.0f;
    }
    // The player lets go: the slingshot launches the waiting group.
    WeaponManager& Shoot() {
        WeaponManager& group = Group();
        Slingshot().m_CanAim = true;
        Slingshot().Shoot();
        return group;
    }
    // An obstacle well off the path whose door goes 4 to the right and back.
    ObstacleGate* AddSideDoor() { return AddObstacle(10.0f, 20.0f, 22.0f, {true, {25.0f, 0.0f, 10.0f}, 2.0f}); }
    static float DoorX(Gate& gate) { return gate.m_Gate->GetPosition().x; }
};

TEST_F(GateDoors, PauseAtTheShotAndMoveOnWhenTheGroupIsSeventyPercentOfTheWay) {
    ObstacleGate* door = AddSideDoor();
    MultiplierGate* multiplier = AddMultiplier(5.0f, OperationSign::Sum, 1, {true, {0.0f, 3.0f, 5.0f}, 1.0f});
    StartGates();
    // They move on the main menu and while the player aims.
    m_Runtime.RunFrames(10, swarm::kStep);
    // The side door starts at x 21, the middle of 20 and 22, and heads for 25, so a value above 21
    // shows that it moved before the shot.
    const float before = DoorX(*door);
    EXPECT_GT(before, 21.0f);
    WeaponManager& group = Shoot();
    const engine::Handle<WeaponManager> flying(&group);
    const float atShot = DoorX(*door);
    const float multiplierAtShot = multiplier->m_Gate->GetPosition().y;
    int reached = 0;
    // Positions are compared inside the event, before another frame can move a door that has just
    // been resumed.
    WeaponManager::OnWeaponReachedEnemy.Add([&] {
        ++reached;
        EXPECT_EQ(DoorX(*door), atShot) << "still at the arrival";
        EXPECT_EQ(multiplier->m_Gate->GetPosition().y, multiplierAtShot);
    });
    while (flying && reached == 0) m_Runtime.Step(swarm::kStep);
    ASSERT_EQ(reached, 1);
    m_Runtime.RunFrames(10, swarm::kStep);
    EXPECT_NE(DoorX(*door), atShot);
    EXPECT_TRUE(door->DoorMoveTween().IsPlaying());
    EXPECT_TRUE(multiplier->DoorMoveTween().IsPlaying());
}

// The wall at z 4 takes the whole group before the 70 % point at z 14, so the doors have to be
// resumed by the end of the flight instead of by the arrival.
TEST_F(GateDoors, MoveOnAtOnceWhenAnObstacleTookTheLastWeapon) {
    ObstacleGate* door = AddSideDoor();
    AddObstacle(4.0f, -6.0f, 6.0f);
    GatesManager& manager = StartGates();
    const engine::Handle<WeaponManager> flying(&Shoot());
    EXPECT_FALSE(door->DoorMoveTween().IsPlaying());
    for (int i = 0; i < 60 && flying; ++i) m_Runtime.Step(swarm::kStep);
    ASSERT_FALSE(flying);
    EXPECT_TRUE(door->DoorMoveTween().IsPlaying());
    // A second resume in the same flight changes nothing.
    manager.StopShooting();
    EXPECT_TRUE(door->DoorMoveTween().IsPlaying());
}

// A gate of the base type lands in the lists of all gates and of movable ones, but in neither
// typed list. Its door stays at x -20 through start, pause and resume, although an end position at
// -25 is set.
TEST_F(GateDoors, APlainGateIsListedButNeverStarted) {
    Gate* plain = AddGate<Gate>("Plain", {-20.0f, 0.0f, 10.0f}, {1, 1, 1}, false, {true, {-25.0f, 0.0f, 10.0f}, 1.0f});
    GatesManager& manager = StartGates();
    ASSERT_EQ(manager.Gates().size(), 1u);
    EXPECT_EQ(manager.MovableGates().size(), 1u);
    EXPECT_TRUE(manager.MultiplierGates().empty());
    EXPECT_TRUE(manager.ObstacleGates().empty());
    manager.StartShooting();
    manager.StopShooting();
    m_Runtime.RunFrames(20, swarm::kStep);
    EXPECT_EQ(DoorX(*plain), -20.0f);
    EXPECT_FALSE(plain->GetComponent<engine::CollisionObserver>());
}

TEST_F(GateDoors, ALevelWithoutGatesHasNothingToPauseOrArm) {
    GatesManager& manager = StartGates();
    EXPECT_TRUE(manager.Gates().empty());
    EXPECT_TRUE(manager.MovableGates().empty());
    const engine::Handle<WeaponManager> flying(&Shoot());
    for (int i = 0; i < 400 && flying; ++i) m_Runtime.Step(swarm::kStep);
    EXPECT_FALSE(flying);
    EXPECT_TRUE(engine::Haptics::Instance().GetPlayed().empty());
}

TEST_F(GateDoors, TheListsAreTheSceneGatesWhateverTheyHeldBefore) {
    MultiplierGate* multiplier = AddMultiplier(5.0f, OperationSign::Sum, 1);
    ObstacleGate* obstacle = AddSideDoor();
    GatesManager* manager = engine::FindObjectOfType<GatesManager>();
    // The lists are seeded with a gate before the manager starts. Were they added to instead of
    // rebuilt, there would be three gates, and the multiplier, whose door is not movable, would be
    // among the movable ones.
    FieldOf<std::vector<engine::Handle<Gate>>>(*manager, "m_gates").push_back(multiplier);
    FieldOf<std::vector<engine::Handle<Gate>>>(*manager, "m_moveaibleGate").push_back(multiplier);
    StartGates();
    ASSERT_EQ(manager->Gates().size(), 2u);
    EXPECT_EQ(manager->Gates()[0].Get(), multiplier);
    EXPECT_EQ(manager->Gates()[1].Get(), obstacle);
    ASSERT_EQ(manager->MovableGates().size(), 1u);
    EXPECT_EQ(manager->MovableGates()[0].Get(), obstacle);
    // The kind of observer follows the collider: a trigger for the multiplier gate, a solid
    // contact for the obstacle, each placed on the door part that carries the collider.
    EXPECT_TRUE(multiplier->m_Gate->GetComponent<engine::TriggerObserver>());
    EXPECT_TRUE(obstacle->m_Gate->GetComponent<engine::CollisionObserver>());
}

}  // namespace
