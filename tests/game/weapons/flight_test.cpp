/*
 * Steps a launched weapon group through physics to check when its rings widen, when its arrival
 * and completion events are raised, and which weapons go back to the pool. Progress follows the
 * group's z, so a test either lets it fly at 0.2 a step or sets z and takes one more step. Launch
 * comes before the stepping, and RecordEvents before the steps whose events it is to catch.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/game_manager.h"
#include "game/gates/gates_manager.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

// The ring spacing of the moment, read off the first slot of ring 1.
float SpacingOf(Weapon* ring1) {
    // Ring 1 lies one spacing from the centre (ring 2 lies two), so its radius is the spacing
    // itself. The local position keeps the group's own flight out of the result.
    const Vec3 p = ring1->GetTransform()->GetLocalPosition();
    return std::sqrt(p.x * p.x + p.y * p.y);
}

class Flight : public SwarmScene {
protected:
    // Where the group stood (before its move) in the step that raised each event.
    void RecordEvents(WeaponManager& group) {
        // The handlers look up the position through this one pointer when an event is raised, so
        // it stands for the group passed here and no later one. A second call in the same test
        // would record each event twice.
        m_GroupTransform = group.GetTransform();
        WeaponManager::OnWeaponReachedEnemy.Add([this] { m_ReachedAt.push_back(m_GroupTransform->GetPosition().z); });
        WeaponManager::OnWeaponHitCompleted.Add([this] { m_CompletedAt.push_back(m_GroupTransform->GetPosition().z); });
    }
    engine::Transform* m_GroupTransform = nullptr;
    std::vector<float> m_ReachedAt;
    std::vector<float> m_CompletedAt;
};

TEST_F(Flight, WidensFromTwelveToNineteenPointSixArrivesAtFourteenAndEndsPastThirty) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    Weapon* ring1 = Slot(group, 1);
    RecordEvents(group);
    Launch(group);
    float widenedFrom = -1.0f, spreadFrom = -1.0f;
    for (int step = 0; step < 200 && m_CompletedAt.empty(); ++step) {
        // Taken before the step because that is the pose the step works from; read afterwards,
        // each threshold would seem to lie 0.2 further on.
        const float z = m_GroupTransform->GetPosition().z;
        PhysicsStep();
        const float spacing = SpacingOf(ring1);
        if (widenedFrom < 0.0f && spacing > 1.0f) widenedFrom = z;
        if (spreadFrom < 0.0f && spacing == 5.0f) spreadFrom = z;
    }
    // The steps advance 0.2 at a time, so each threshold is met within one step.
    EXPECT_GE(widenedFrom, 12.0f - 1e-3f);
    EXPECT_LT(widenedFrom, 12.2f);
    EXPECT_GE(spreadFrom, 19.6f - 1e-3f);
    EXPECT_LT(spreadFrom, 19.8f);
    ASSERT_EQ(m_ReachedAt.size(), 1u);
    EXPECT_GE(m_ReachedAt[0], 14.0f - 1e-3f);
    EXPECT_LT(m_ReachedAt[0], 14.2f);
    ASSERT_EQ(m_CompletedAt.size(), 1u);
    EXPECT_GT(m_CompletedAt[0], 30.0f);
    EXPECT_LT(m_CompletedAt[0], 30.2f + 1e-3f);
}

TEST_F(Flight, ProgressIsReadFromThePoseBeforeTheStepsMove) {
    WeaponManager& group = Group();
    RecordEvents(group);
    Launch(group);
    // 13.9 moves to 14.1 in this step, but the step reads 13.9: no arrival yet.
    group.GetTransform()->SetPosition({0.0f, 0.0f, 13.9f});
    PhysicsStep();
    EXPECT_NEAR(group.GetTransform()->GetPosition().z, 14.1f, 1e-4f);
    EXPECT_TRUE(m_ReachedAt.empty());
    PhysicsStep();
    EXPECT_EQ(m_ReachedAt.size(), 1u);
}

// The group is put at z, takes one step, and ring 1 must then have the given spacing. Progress is
// z / 20: 15.8 gives 0.79, halfway between the start of the widening at 12 and its end at 19.6, so
// the spacing is halfway from 1 to 5, which is 3.
struct SpacingCase {
    std::string name;
    int slots;
    float z;
    float spacing;
};

class FlightSpacing : public SwarmScene, public testing::WithParamInterface<SpacingCase> {};

TEST_P(FlightSpacing, TheRingsSpreadWithTheProgress) {
    const SpacingCase& c = GetParam();
    WeaponManager& group = NewGroup(::WeaponType::Bullet, c.slots);
    Launch(group);
    group.GetTransform()->SetPosition({0.0f, 0.0f, c.z});
    PhysicsStep();
    const float spacing = SpacingOf(Slot(group, 1));
    // From 19.6 on the spacing rests on its end value and is compared exactly; before that it is
    // interpolated, so rounding is allowed for.
    if (c.z >= 19.6f)
        EXPECT_EQ(spacing, c.spacing);
    else
        EXPECT_NEAR(spacing, c.spacing, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Progress, FlightSpacing,
                         testing::Values(SpacingCase{"BeforeTheWidening", 7, 11.9f, 1.0f},
                                         SpacingCase{"ThreeAtProgress079", 7, 15.8f, 3.0f},
                                         SpacingCase{"FullRingsThreeAt079", 241, 15.8f, 3.0f},
                                         SpacingCase{"ExactlyFiveFrom098", 7, 19.6f, 5.0f},
                                         SpacingCase{"StillFiveLater", 241, 25.0f, 5.0f},
                                         SpacingCase{"ThreeHundredEndAtTwoAndAHalf", 300, 19.6f, 2.5f}),
                         CaseName());

TEST_F(Flight, AStraightPathKeepsToWorldXZeroAndTheRingsFaceTheFlight) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 3);
    Launch(group);
    for (int i = 0; i < 30; ++i) PhysicsStep();
    const Vec3 at = group.GetTransform()->GetPosition();
    EXPECT_NEAR(at.z, 6.0f, 1e-3f);
    EXPECT_EQ(at.x, 0.0f);
    const Vec3 forward = group.GetTransform()->Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    // The weapons ride along.
    EXPECT_NEAR(Slot(group, 0)->GetTransform()->GetPosition().z, 6.0f, 1e-3f);
}

TEST_F(Flight, ACurvedPathFollowsThePathFunction) {
    WeaponManager& group = Group();
    Launch(group, 40.0f, 10.0f, 5.0f);
    // z 20 is the top of the bend, x = width.
    for (int i = 0; i < 100; ++i) PhysicsStep();
    // 100 steps of 0.2 give z = 20, so the bend moves the group sideways without slowing its
    // advance along z.
    const Vec3 at = group.GetTransform()->GetPosition();
    EXPECT_NEAR(at.z, 20.0f, 1e-3f);
    EXPECT_NEAR(at.x, 5.0f, 1e-3f);
}

TEST_F(Flight, TheEndRecyclesOnlyUnstruckWeaponsAfterTheNextGroupIsMade) {
    WeaponManager& group = NewGroup(::WeaponType::Arrow, 4);
    std::vector<Weapon*> weapons{Slot(group, 0), Slot(group, 1), Slot(group, 2), Slot(group, 3)};
    Weapon* struck = weapons[2];
    // The flag is set and the slot emptied by hand, with no collision, so the end of the flight
    // must pass over this weapon while the other three are recycled.
    struck->Hitted = true;
    group.RemoveHitWeapon(struck);
    Launch(group);
    bool weaponsStillOutWhenNextGroupMade = false;
    WeaponManager* next = nullptr;
    WeaponManager::OnWeaponHitCompleted.Add([&] {
        // The hub's handler ran first and made the next group.
        next = Slingshot().m_WeaponManager.Get();
        weaponsStillOutWhenNextGroupMade = weapons[0]->GetGameObject()->IsActiveSelf();
    });
    engine::Handle<WeaponManager> ended(&group);
    group.GetTransform()->SetPosition({0.0f, 0.0f, 30.1f});
    PhysicsStep();
    ASSERT_TRUE(next);
    EXPECT_NE(next, ended.Get());
    EXPECT_TRUE(weaponsStillOutWhenNextGroupMade);
    EXPECT_FALSE(ended);
    for (Weapon* w : {weapons[0], weapons[1], weapons[3]}) EXPECT_FALSE(w->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(struck->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(WeaponManager::Instance(), next);
    // Nothing more comes from the ended group.
    int more = 0;
    WeaponManager::OnWeaponReachedEnemy.Add([&] { ++more; });
    for (int i = 0; i < 5; ++i) PhysicsStep();
    EXPECT_EQ(more, 0);
}

TEST_F(Flight, KnockingOutTheLastWeaponEndsTheFlightAtOnce) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 2);
    RecordEvents(group);
    Launch(group);
    // 16 is past the arrival at 14 but short of the end at 30, so one step raises the arrival and
    // the flight is still open when the weapons are knocked out.
    group.GetTransform()->SetPosition({0.0f, 0.0f, 16.0f});
    PhysicsStep();
    ASSERT_EQ(m_ReachedAt.size(), 1u);
    Weapon* first = Slot(group, 0);
    Weapon* second = Slot(group, 1);
    engine::Handle<WeaponManager> ended(&group);
    GatesManager::OnWeaponHitObstacle.Raise(first);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(m_ReachedAt.size(), 1u);
    GatesManager::OnWeaponHitObstacle.Raise(second);
    // The arrival is raised again, and the flight ends inside the same call.
    EXPECT_EQ(m_ReachedAt.size(), 2u);
    EXPECT_EQ(m_CompletedAt.size(), 1u);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(WeaponManager::Instance());
    // A knock-out leaves the obstacle effect where the weapon was.
    int effects = 0;
    for (const auto& t : m_Pool->GetTransform()->GetChildren())
        if (t->GetGameObject()->GetName() == std::string(PoolNames::kHitParticleObstacle) &&
            t->GetGameObject()->IsActiveSelf())
            ++effects;
    EXPECT_EQ(effects, 2);
}

TEST_F(Flight, WeaponsTakenByASubtractingGateStillCountAsAvailable) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 3);
    Launch(group);
    // This leaves one slot but three available weapons. Knocking out slot 0 then leaves two
    // available, not none, so the group flies on; if removal shortened the available list too, the
    // flight would end here.
    group.RemoveWeapon(2);
    engine::Handle<WeaponManager> flying(&group);
    GatesManager::OnWeaponHitObstacle.Raise(Slot(group, 0));
    EXPECT_TRUE(flying);
    PhysicsStep();
    EXPECT_TRUE(flying);
}

}  // namespace
