/*
 * Checks how a weapon group places its slots and keeps its count while weapons join, leave or
 * strike something. Slot 0 sits at the centre and later slots fill flat rings around it, which the
 * tests read back as an angle and a radius in the group's local space. Changes come through
 * AddWeapon, RemoveWeapon and RemoveHitWeapon, or through the GameManager hub for the gate cases.
 * RemoveWeapon hands weapons back to the pool, while RemoveHitWeapon only empties the slot and
 * leaves the weapon active.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/game_manager.h"
#include "game/gates/operation_sign.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

// The angle of a slot's place on its ring, in degrees from the group's local +x.
float AngleOf(const Weapon* weapon) {
    const Vec3 p = weapon->GetTransform()->GetLocalPosition();
    // atan2 gives -180 to 180, so a negative result is moved up by a full turn: a slot at 330
    // degrees arrives as -30 and becomes 330.
    float degrees = std::atan2(p.y, p.x) * engine::kRadToDeg;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}
float RadiusOf(const Weapon* weapon) {
    const Vec3 p = weapon->GetTransform()->GetLocalPosition();
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// Recycled means that all the reuse state is back: inactive, under the pool, at the world origin
// and with the struck and thrown marks cleared. A mark left set would follow the weapon into its
// next group.
bool IsRecycled(const Weapon* weapon, const PoolScript* pool) {
    return !weapon->GetGameObject()->IsActiveSelf() && weapon->GetTransform()->GetParent() == pool->GetTransform() &&
           weapon->GetTransform()->GetPosition() == Vec3(0.0f) && !weapon->Hitted && !weapon->IsThrowed;
}

using Formation = SwarmScene;

TEST_F(Formation, ANewGroupHoldsItsLeaderAtTheCentre) {
    WeaponManager& group = Group();
    ASSERT_EQ(group.WeaponCount(), 1);
    Weapon* leader = Slot(group, 0);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->GetTransform()->GetParent(), group.GetTransform());
    EXPECT_EQ(leader->GetTransform()->GetLocalPosition(), Vec3(0.0f));
    EXPECT_EQ(Available(group).size(), 1u);
    EXPECT_EQ(Available(group)[0].Get(), leader);
    EXPECT_EQ(group.m_WeaponType, ::WeaponType::Knife);
    EXPECT_EQ(leader->GetObjectName(), std::string(PoolNames::kKnifeWeapon));
}

// One slot and its expected place. With n weapons on a ring, number i (from 0) stands at (i + 0.5)
// * 360 / n degrees, so the six of ring 1 run from 30 to 330 in steps of 60.
struct RingCase {
    std::string name;
    int slot;
    float radius;
    float angle;
};

class RingTable : public SwarmScene, public testing::WithParamInterface<RingCase> {};

TEST_P(RingTable, AFullGroupFillsTheRingsInOrder) {
    // 241 is exactly what the layout holds: 1 at the centre plus rings of 6, 18, 54 and 162. The
    // rings must be full here, since a partly filled one spaces its weapons differently.
    WeaponManager& group = NewGroup(::WeaponType::Knife, 241);
    const RingCase& c = GetParam();
    const Weapon* weapon = Slot(group, c.slot);
    EXPECT_NEAR(RadiusOf(weapon), c.radius, 1e-4f);
    EXPECT_NEAR(AngleOf(weapon), c.angle, 1e-3f);
    EXPECT_EQ(weapon->GetTransform()->GetLocalPosition().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Slots, RingTable,
                         testing::Values(RingCase{"FirstOfRing1", 1, 1.0f, 30.0f}, RingCase{"LastOfRing1", 6, 1.0f, 330.0f},
                                         RingCase{"FirstOfRing2", 7, 2.0f, 10.0f}, RingCase{"LastOfRing2", 24, 2.0f, 350.0f},
                                         RingCase{"FirstOfRing3", 25, 3.0f, 10.0f / 3.0f},
                                         RingCase{"LastOfRing3", 78, 3.0f, 360.0f - 10.0f / 3.0f},
                                         RingCase{"FirstOfRing4", 79, 4.0f, 10.0f / 9.0f},
                                         RingCase{"LastOfRing4", 240, 4.0f, 360.0f - 10.0f / 9.0f}),
                         CaseName());

TEST_F(Formation, APartialRingSpreadsItsWeaponsAroundTheWholeCircle) {
    WeaponManager& adding = Group();
    // With false the number is added: 1 + 3 gives 4, so three weapons share ring 1, 120 degrees
    // apart and starting half a step in, at 60.
    adding.AddWeapon(3, false);
    ASSERT_EQ(adding.WeaponCount(), 4);
    EXPECT_NEAR(AngleOf(Slot(adding, 1)), 60.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(Slot(adding, 2)), 180.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(Slot(adding, 3)), 300.0f, 1e-3f);

    WeaponManager& multiplying = NewGroup(::WeaponType::Knife);
    // With true the number is a factor: 1 * 3 gives 3, so only two weapons join and stand at 90
    // and 270 degrees.
    multiplying.AddWeapon(3, true);
    ASSERT_EQ(multiplying.WeaponCount(), 3);
    EXPECT_NEAR(Slot(multiplying, 1)->GetTransform()->GetLocalPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Slot(multiplying, 2)->GetTransform()->GetLocalPosition().y, -1.0f, 1e-5f);
    EXPECT_NEAR(AngleOf(Slot(multiplying, 1)), 90.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(Slot(multiplying, 2)), 270.0f, 1e-3f);
}

// Each gate's change goes through the hub, as a multiplier gate asks for it.
struct CountCase {
    std::string name;
    int slots;
    OperationSign sign;
    int amount;
    int expected;
};

class GateArithmetic : public SwarmScene, public testing::WithParamInterface<CountCase> {};

TEST_P(GateArithmetic, TheCountBecomesWhatTheLabelSays) {
    const CountCase& c = GetParam();
    WeaponManager& group = NewGroup(::WeaponType::Arrow, c.slots);
    const std::size_t available = Available(group).size();
    // The call names no group, so it must reach the one just made. Division rounds up in the cases
    // below: 7 by 2 leaves 4, and 1 by 3 keeps the last weapon.
    GameManager::Instance()->ChangeWeaponNumber(c.amount, c.sign);
    EXPECT_EQ(group.WeaponCount(), c.expected);
    // Slots of removed weapons must be gone from the list, not left in it empty or inactive.
    for (const auto& slot : Slots(group)) EXPECT_TRUE(slot && slot->GetGameObject()->IsActiveSelf());
    // Only weapons that join are added to the available ones; removing takes none away.
    const std::size_t joined = c.expected > c.slots ? static_cast<std::size_t>(c.expected - c.slots) : 0u;
    EXPECT_EQ(Available(group).size(), available + joined);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GateArithmetic,
    testing::Values(CountCase{"PlusThreeOnOne", 1, OperationSign::Sum, 3, 4},
                    CountCase{"PlusZero", 4, OperationSign::Sum, 0, 4},
                    CountCase{"TimesThreeOnOne", 1, OperationSign::Multiply, 3, 3},
                    CountCase{"TimesTwoOnFiveAddsFive", 5, OperationSign::Multiply, 2, 10},
                    CountCase{"TimesOneChangesNothing", 5, OperationSign::Multiply, 1, 5},
                    CountCase{"TimesZeroChangesNothing", 5, OperationSign::Multiply, 0, 5},
                    CountCase{"TimesMinusTwoChangesNothing", 5, OperationSign::Multiply, -2, 5},
                    CountCase{"MinusOneRemovesOne", 3, OperationSign::Min, 1, 2},
                    CountCase{"MinusThreeOnSeven", 7, OperationSign::Min, 3, 4},
                    CountCase{"MinusTenOnThreeEmptiesTheGroup", 3, OperationSign::Min, 10, 0},
                    CountCase{"MinusZero", 3, OperationSign::Min, 0, 3},
                    CountCase{"SevenDividedByTwoLeavesFour", 7, OperationSign::Divide, 2, 4},
                    CountCase{"SixDividedByThree", 6, OperationSign::Divide, 3, 2},
                    CountCase{"OneDividedByThreeKeepsOne", 1, OperationSign::Divide, 3, 1},
                    CountCase{"DividedByZeroChangesNothing", 7, OperationSign::Divide, 0, 7},
                    CountCase{"DividedByMinusTwoChangesNothing", 7, OperationSign::Divide, -2, 7}),
    CaseName());

TEST_F(Formation, RemovingRecyclesTheLastSlotsAndKeepsTheRest) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    std::vector<Weapon*> before;
    // The pointers are kept now because the last three slots no longer exist after the removal.
    for (int i = 0; i < 7; ++i) before.push_back(Slot(group, i));
    group.RemoveWeapon(3);
    ASSERT_EQ(group.WeaponCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(group, i), before[static_cast<std::size_t>(i)]);
    for (int i = 4; i < 7; ++i) EXPECT_TRUE(IsRecycled(before[static_cast<std::size_t>(i)], m_Pool)) << "slot " << i;
    // Each recycled weapon goes last under the pool: the order shows slots 6, 5, 4.
    const auto& pooled = m_Pool->GetTransform()->GetChildren();
    ASSERT_GE(pooled.size(), 3u);
    const std::vector<engine::Transform*> lastThree(pooled.end() - 3, pooled.end());
    EXPECT_EQ(lastThree, (std::vector<engine::Transform*>{before[6]->GetTransform(), before[5]->GetTransform(),
                                                          before[4]->GetTransform()}));
    // The ring is laid out again for the four that are left.
    EXPECT_NEAR(AngleOf(Slot(group, 1)), 60.0f, 1e-3f);
}

TEST_F(Formation, RemovingMoreThanThereAreEmptiesTheGroupWithoutAnError) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 3);
    std::vector<Weapon*> before{Slot(group, 0), Slot(group, 1), Slot(group, 2)};
    // The request exceeds the three weapons held: removal must stop at an empty group and log no
    // error.
    group.RemoveWeapon(10);
    EXPECT_EQ(group.WeaponCount(), 0);
    for (Weapon* w : before) EXPECT_TRUE(IsRecycled(w, m_Pool));
    EXPECT_TRUE(m_Errors.empty());
    // Multiplying an empty group adds nothing.
    group.AddWeapon(4, true);
    EXPECT_EQ(group.WeaponCount(), 0);
}

TEST_F(Formation, AnEmptySlotGoesWithoutRecyclingAnythingAndIsNotOneOfTheWeaponsRemoved) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 4);
    Weapon* struck = Slot(group, 3);
    Weapon* second = Slot(group, 1);
    Weapon* third = Slot(group, 2);
    struck->Hitted = true;
    group.RemoveHitWeapon(struck);
    EXPECT_EQ(group.LiveWeaponCount(), 3);
    // Removal works back from the last slot. Slot 3 is already empty, so it is dropped without
    // counting towards the two; slots 2 and 1 are recycled and only the leader remains.
    group.RemoveWeapon(2);
    EXPECT_EQ(group.WeaponCount(), 1);
    EXPECT_EQ(group.LiveWeaponCount(), 1);
    EXPECT_TRUE(IsRecycled(third, m_Pool));
    EXPECT_TRUE(IsRecycled(second, m_Pool));
    EXPECT_TRUE(struck->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(struck->Hitted);
    // Neither the hit nor the removal shortens the available list.
    EXPECT_EQ(Available(group).size(), 4u);
}

TEST_F(Formation, AnEmptiedSlotLeavesAGapAndLaterWeaponsKeepTheirPlaces) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    Weapon* struck = Slot(group, 3);
    // A spot that no slot uses, so a new layout that still moved the struck weapon would show.
    const Vec3 struckAt{9.0f, 9.0f, 9.0f};
    group.RemoveHitWeapon(struck);
    struck->GetTransform()->SetLocalPosition(struckAt);
    const Vec3 slot4 = Slot(group, 4)->GetTransform()->GetLocalPosition();
    // The gap still counts as a slot, so the newcomer takes slot 7 and not slot 3. Ring 1 keeps
    // its six places, which is why slot 4 must not move.
    group.AddWeapon(1, false);
    ASSERT_EQ(group.WeaponCount(), 8);
    EXPECT_EQ(Slot(group, 3), nullptr);
    EXPECT_EQ(struck->GetTransform()->GetLocalPosition(), struckAt);
    EXPECT_EQ(Slot(group, 4)->GetTransform()->GetLocalPosition(), slot4);
    // The newcomer opens ring 2, as one place on it.
    const Vec3 newcomer = Slot(group, 7)->GetTransform()->GetLocalPosition();
    // A single weapon on a ring stands at half of 360 degrees; at radius 2 that is (-2, 0).
    EXPECT_NEAR(newcomer.x, -2.0f, 1e-5f);
    EXPECT_NEAR(newcomer.y, 0.0f, 1e-5f);
}

TEST_F(Formation, SlotsBeyondTheRingsWaitAtTheCentre) {
    WeaponManager& group = NewGroup(::WeaponType::Bullet, 250);
    EXPECT_NEAR(RadiusOf(Slot(group, 240)), 4.0f, 1e-4f);
    for (int i = 241; i < 250; ++i) EXPECT_EQ(Slot(group, i)->GetTransform()->GetLocalPosition(), Vec3(0.0f)) << i;
}

TEST_F(Formation, AWeaponThatJoinsStartsAtTheCentreWhereverItWasRecycled) {
    // A recycled weapon lies at the world origin; the group is far from it.
    WeaponManager& group = NewGroup(::WeaponType::Knife);
    group.GetTransform()->SetParent(nullptr, true);
    group.GetTransform()->SetPosition({5.0f, 1.0f, 40.0f});
    // One weapon plus 243 makes 244 slots, so 241 to 243 lie past the rings. They show the
    // starting place, while ring slots are moved on to their angle. A weapon that kept its world
    // position on joining would be off by (5, 1, 40).
    group.AddWeapon(243, false);
    for (int i = 241; i < 244; ++i) {
        EXPECT_EQ(Slot(group, i)->GetTransform()->GetLocalPosition(), Vec3(0.0f));
        EXPECT_EQ(Slot(group, i)->GetTransform()->GetPosition(), Vec3(5.0f, 1.0f, 40.0f));
    }
}

TEST_F(Formation, AddedWeaponsFlyAtOnceAndAreObserved) {
    WeaponManager& group = Group();
    std::vector<Weapon*> announced;
    // Added once the group and its leader exist, so only the two newcomers are announced.
    WeaponManager::OnWeaponInstantiated.Add([&](Weapon* w) { announced.push_back(w); });
    group.AddWeapon(2, false);
    ASSERT_EQ(announced.size(), 2u);
    for (Weapon* w : announced) {
        EXPECT_TRUE(w->IsThrowed);
        EXPECT_TRUE(w->m_TrailRenderer->IsActiveSelf());
        EXPECT_TRUE(w->GetComponent<engine::FrameObserver>());
        EXPECT_TRUE(w->GetComponent<engine::CollisionObserver>());
    }
    // The group itself has not been launched, and weapons joining it must not throw the leader.
    EXPECT_FALSE(Slot(group, 0)->IsThrowed);
}

}  // namespace
