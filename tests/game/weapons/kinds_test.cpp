/*
 * Checks how knives, arrows and bullets behave while waiting, flying, striking and being recycled.
 * Most tests take a group from the scene, launch it, then place a figure and hand a made-up
 * contact to the weapon's collision observer, so the strike happens at a known point without
 * waiting for the flight. The push table repeats that strike with different hit points and records
 * what the weapon asks for on a shared static event. The last test makes no contact itself: it
 * lets physics steps carry seven knives into a real collider.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/haptics.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

// Reads the turn off the rotated up vector: a turn by t about x gives (0, cos t, sin t), so
// atan2(z, y) returns t. For 45 degrees, up is about (0, 0.707, 0.707). Results lie between -180
// and 180, so a longer spin would wrap.
float AngleAboutX(const engine::Quat& q) {
    const Vec3 up = q * Vec3(0, 1, 0);
    return std::atan2(up.z, up.y) * engine::kRadToDeg;
}

bool IsActiveEffect(engine::Transform* pool, std::string_view name, Vec3 at) {
    for (engine::Transform* t : pool->GetChildren()) {
        engine::GameObject* go = t->GetGameObject();
        // An inactive copy waiting in the pool has the same name, so the active flag and the place
        // must match too. Only direct children of the pool are searched.
        if (go->GetName() == name && go->IsActiveSelf() && glm::length(t->GetPosition() - at) < 1e-4f) return true;
    }
    return false;
}

class Kinds : public SwarmScene {
protected:
    struct Strike {
        WeaponManager* group;
        Weapon* weapon;
        Figure figure;
    };
    // A group of one weapon of the kind, launched from the origin and not yet moved,
    // whose weapon touches a figure's part at `contact`.
    Strike LaunchAndStrike(::WeaponType kind, Vec3 contact) {
        WeaponManager& group = NewGroup(kind);
        Launch(group);
        Weapon* weapon = Slot(group, 0);
        // The default part is 0.5 deep, so its centre lies 0.25 behind the contact: a contact at z
        // 4.75 puts the part at z 5 with its front face exactly at 4.75.
        Figure figure = MakeFigure({contact.x, contact.y, contact.z + 0.25f});
        // No frame runs between launch and touch, so the weapon is still at the origin while the
        // contact is several units away. That lets a test tell a weapon moved to the contact from
        // one left in place.
        Touch(weapon, ContactWith(figure.part, contact));
        return {&group, weapon, figure};
    }
};

TEST_F(Kinds, AKnifeSpinsAtItsSpeedOnlyWhileThrown) {
    for (float frame : {1.0f / 60.0f, 1.0f / 20.0f}) {
        WeaponManager& group = NewGroup(::WeaponType::Knife);
        auto* knife = static_cast<Knife*>(Slot(group, 0));
        m_Runtime.RunFrames(10, frame);
        // Ten frames of waiting in the slingshot must leave the rotation untouched, or the angle
        // measured after the launch would start from an offset.
        EXPECT_EQ(knife->GetTransform()->GetLocalRotation(), engine::IdentityQuat());
        Launch(group, 200.0f);
        // Half a second of game time at 90 degrees a second, whatever the frame rate.
        m_Runtime.RunFrames(static_cast<int>(std::lround(0.5f / frame)), frame);
        EXPECT_NEAR(AngleAboutX(knife->GetTransform()->GetLocalRotation()), 45.0f, 0.05f) << "frame " << frame;
    }
}

TEST_F(Kinds, AStruckKnifeSticksAtTheContactPointAndStopsSpinning) {
    WeaponManager& group = Group();
    Launch(group, 200.0f);
    // A few frames of flight let the knife move and turn first, so the later checks start from a
    // knife in motion.
    m_Runtime.RunFrames(3);
    Weapon* knife = Slot(group, 0);
    Figure figure = MakeFigure({1, 2, 5});
    // The haptics instance is shared, so earlier entries are dropped before the strike; the count
    // of one below then belongs to this hit.
    engine::Haptics::Instance().ClearPlayed();
    // On the part's front face but off its centre (1, 2, 5), so a knife placed at the part's own
    // position would fail the check.
    const Vec3 contact{0.5f, 1.5f, 4.75f};
    Touch(knife, ContactWith(figure.part, contact));
    EXPECT_EQ(knife->GetTransform()->GetParent(), figure.part->GetTransform());
    EXPECT_NEAR(glm::length(knife->GetTransform()->GetPosition() - contact), 0.0f, 1e-5f);
    // The common hit.
    EXPECT_TRUE(knife->Hitted);
    EXPECT_FALSE(knife->Collider->IsEnabled());
    EXPECT_TRUE(FieldOf<engine::Handle<engine::Rigidbody>>(*knife, "m_rigidbody")->IsKinematic());
    EXPECT_FALSE(knife->m_TrailRenderer->IsActiveSelf());
    EXPECT_TRUE(IsActiveEffect(m_Pool->GetTransform(), PoolNames::kHitParticle, contact));
    ASSERT_EQ(engine::Haptics::Instance().GetPlayed().size(), 1u);
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed()[0].kind, engine::HapticKind::LightImpact);
    // The knife is now a child of the part, so its local rotation is relative to what it stuck in.
    // Ten more frames must not change it.
    const engine::Quat stuck = knife->GetTransform()->GetLocalRotation();
    m_Runtime.RunFrames(10);
    EXPECT_EQ(knife->GetTransform()->GetLocalRotation(), stuck);
}

TEST_F(Kinds, AnArrowSitsThreeBehindTheContactPoint) {
    Strike s = LaunchAndStrike(::WeaponType::Arrow, {1.0f, 2.0f, 4.75f});
    EXPECT_EQ(s.weapon->GetTransform()->GetParent(), s.figure.part->GetTransform());
    const Vec3 at = s.weapon->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    // The group flies towards positive z, so behind means a smaller z: 4.75 - 3 = 1.75, with x and
    // y taken from the contact.
    EXPECT_NEAR(at.z, 1.75f, 1e-5f);
}

TEST_F(Kinds, ABulletStaysWhereItWasWithItsModelHiddenAndKeepsItsSlot) {
    Strike s = LaunchAndStrike(::WeaponType::Bullet, {0.0f, 0.5f, 4.75f});
    auto* bullet = static_cast<Bullet*>(s.weapon);
    EXPECT_EQ(bullet->GetTransform()->GetParent(), s.figure.part->GetTransform());
    // Where the launch left it, not at the contact.
    EXPECT_NEAR(glm::length(bullet->GetTransform()->GetPosition()), 0.0f, 1e-5f);
    EXPECT_FALSE(bullet->m_BulletMesh->IsActiveSelf());
    EXPECT_FALSE(bullet->m_TrailRenderer->IsActiveSelf());
    // A struck knife leaves its slot null, but a bullet must still be found in its own, even
    // though its frame observer is switched off.
    EXPECT_EQ(Slot(*s.group, 0), bullet);
    EXPECT_FALSE(bullet->GetComponent<engine::FrameObserver>()->IsEnabled());
}

TEST_F(Kinds, AStruckWeaponRecycledIsReadyToFlyAgain) {
    Weapon* bullet = LaunchAndStrike(::WeaponType::Bullet, {0.0f, 0.0f, 4.75f}).weapon;
    // Recycling has to undo the whole strike: the parent on the figure's part, the kinematic body,
    // the disabled collider and the struck mark. Whatever stayed behind would come along with the
    // weapon when the pool hands it out again.
    bullet->Recycle();
    auto* body = FieldOf<engine::Handle<engine::Rigidbody>>(*bullet, "m_rigidbody").Get();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->GetVelocity(), Vec3(0.0f));
    EXPECT_TRUE(bullet->Collider->IsEnabled());
    EXPECT_FALSE(bullet->Hitted);
    EXPECT_FALSE(bullet->IsThrowed);
    EXPECT_EQ(bullet->GetTransform()->GetParent(), m_Pool->GetTransform());
    EXPECT_EQ(bullet->GetTransform()->GetPosition(), Vec3(0.0f));
    EXPECT_EQ(bullet->GetTransform()->GetRotation(), engine::IdentityQuat());
    EXPECT_FALSE(bullet->GetGameObject()->IsActiveSelf());
}

// The pushes each kind asks the hub for, in order.
struct PushCase {
    std::string name;
    ::WeaponType kind;
    // Hit points before the hit (each hit takes 10); 0 or less: dead already.
    int hp;
    // When false, the enemy component is destroyed but the tagged part stays, so the weapon still
    // strikes something.
    bool hasEnemy;
    // Expected forces in the order they are requested; empty means the hit asks for none.
    std::vector<std::int32_t> pushes;
};

class PushTable : public SwarmScene, public testing::WithParamInterface<PushCase> {};

TEST_P(PushTable, EachKindAsksForItsOwnPush) {
    const PushCase& c = GetParam();
    std::vector<std::int32_t> pushes;
    // The listener refers to a list local to this test. The scene's TearDown clears the event, so
    // no later test can call it.
    Weapon::OnPushRequested.Add([&](Enemy*, std::int32_t force) { pushes.push_back(force); });
    WeaponManager& group = NewGroup(c.kind);
    Launch(group);
    Figure figure = MakeFigure({0, 0, 5}, {4, 4, 0.5f}, c.hp);
    if (!c.hasEnemy) engine::Destroy(figure.enemy);
    Touch(Slot(group, 0), ContactWith(figure.part, {0, 0, 4.75f}));
    EXPECT_EQ(pushes, c.pushes);
}

// What counts is the enemy's state after the damage. An arrow at 100 leaves 90 and asks for -750
// alone; at 10 it leaves 0 and -1000 follows. A knife pushes only an enemy that survives, and a
// bullet asks for -1000 in both of its cases.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PushTable,
    testing::Values(PushCase{"KnifeOnALivingEnemy", ::WeaponType::Knife, 100, true, {-100}},
                    PushCase{"KnifeThatKills", ::WeaponType::Knife, 10, true, {}},
                    PushCase{"KnifeOnADeadEnemy", ::WeaponType::Knife, 0, true, {}},
                    PushCase{"KnifeWithoutEnemy", ::WeaponType::Knife, 100, false, {}},
                    PushCase{"ArrowOnALivingEnemy", ::WeaponType::Arrow, 100, true, {-750}},
                    PushCase{"ArrowThatKills", ::WeaponType::Arrow, 10, true, {-750, -1000}},
                    PushCase{"ArrowOnADeadEnemy", ::WeaponType::Arrow, -5, true, {-750, -1000}},
                    PushCase{"ArrowWithoutEnemy", ::WeaponType::Arrow, 100, false, {-750}},
                    PushCase{"BulletOnALivingEnemy", ::WeaponType::Bullet, 100, true, {-1000}},
                    PushCase{"BulletThatKills", ::WeaponType::Bullet, 10, true, {-1000}}),
    CaseName());

// The whole road in one level scene: a launched group of knives flies the path in physics
// steps, strikes a real collider tagged "Enemy" two levels below its figure, and ends.
TEST_F(Kinds, ALaunchedGroupOfKnivesStrikesTheEnemyFigure) {
    WeaponManager& group = NewGroup(::WeaponType::Knife, 7);
    std::vector<Weapon*> knives;
    // The pointers are collected before the launch because a struck knife's slot is emptied, so
    // the group could not supply them afterwards.
    for (int i = 0; i < 7; ++i) knives.push_back(Slot(group, i));
    // The part is 12 by 12, wide enough for the whole group, and 1000 hit points outlast seven
    // hits of 10, leaving 930.
    Figure figure = MakeFigure({0, 0, 20}, {12, 12, 0.5f}, 1000);
    int enemyHits = 0, completed = 0;
    AmmoCollisionObserverManager::OnHitEvent.Add([&](Enemy* e, Weapon*) { enemyHits += e == figure.enemy; });
    WeaponManager::OnWeaponHitCompleted.Add([&] { ++completed; });
    Launch(group, 20.0f, 10.0f);
    ASSERT_TRUE(m_Runtime.RunUntil([&] { return completed > 0; }, 600));
    EXPECT_EQ(figure.enemy->hits, 7);
    EXPECT_EQ(figure.enemy->HP(), 1000 - 70);
    EXPECT_EQ(enemyHits, 7);
    for (Weapon* knife : knives) {
        EXPECT_TRUE(knife->Hitted);
        EXPECT_EQ(knife->GetTransform()->GetParent(), figure.part->GetTransform());
        // The front face is at 20 - 0.25 = 19.75; the tolerance accepts knives from 19.25 to
        // 20.75.
        EXPECT_NEAR(knife->GetTransform()->GetPosition().z, 20.0f, 0.75f);
        EXPECT_TRUE(knife->GetGameObject()->IsActiveSelf());
    }
    // The next group waits in the slingshot with a fresh knife.
    ASSERT_TRUE(WeaponManager::Instance());
    // The seven slots of the launched group do not carry over: its successor starts with the
    // leader alone.
    EXPECT_EQ(WeaponManager::Instance()->WeaponCount(), 1);
}

}  // namespace
