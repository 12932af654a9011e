/*
 * Kills enemies built in code through weapon hits and direct death calls, and checks when the
 * all-dead event fires, with which transform, and which enemies the manager still lists. The
 * fixture subscribes to the class-wide event in its constructor and gathers each raised transform
 * in m_AllDead. A test creates its enemies first, then calls StartLevel, then strikes. The
 * parameterised part needs no death: it measures the velocity that a hit gives to the struck rigid
 * body.
 */
#include <vector>

#include <gtest/gtest.h>

#include "enemy_figure.h"
#include "engine/services/case_name.h"

namespace {

class EnemyManagerTest : public EnemyFigureTest {
protected:
    EnemyManagerTest() {
        EnemyManager::OnAllEnemyDead.Add([this](engine::Transform* look) { m_AllDead.push_back(look); });
    }
    std::vector<engine::Transform*> m_AllDead;
};

TEST_F(EnemyManagerTest, TheLastDeathRaisesAllDeadWithThatEnemysLookPoint) {
    Enemy1* first = MakeEnemy({-3, 0, 30}, 10);
    Enemy1* second = MakeEnemy({3, 0, 30}, 10);
    EnemyManager* manager = StartLevel(::WeaponType::Knife);
    ASSERT_EQ(manager->GetEnemies().size(), 2u);
    // The hit of 10 uses up all 10 hit points, so one strike kills.
    Hit(*first, ::WeaponType::Knife, 10);
    // The hub's second run, and a later hit on the dead first enemy, find it gone already.
    first->EnemyDied();
    Hit(*first, ::WeaponType::Knife, 10);
    EXPECT_TRUE(m_AllDead.empty());
    EXPECT_EQ(manager->GetEnemies().size(), 1u);
    Hit(*second, ::WeaponType::Knife, 10);
    ASSERT_EQ(m_AllDead.size(), 1u);
    EXPECT_EQ(m_AllDead[0], second->m_EndCameraLook.Get());
    // Each later death run of a dead enemy raises it again, with the same point.
    second->EnemyDied();
    EXPECT_EQ(m_AllDead.size(), 2u);
    EXPECT_EQ(m_AllDead[1], m_AllDead[0]);
}

TEST_F(EnemyManagerTest, AnEnemyInactiveAtTheStartIsLeftOutAndTheLevelEndsWithoutIt) {
    Enemy1* active = MakeEnemy({-3, 0, 30}, 10);
    Enemy1* asleep = MakeEnemy({3, 0, 30}, 10);
    // Switched off before StartLevel, because the manager's list is checked as it stands right
    // after the start.
    Root(*asleep)->SetActive(false);
    EnemyManager* manager = StartLevel(::WeaponType::Bullet);
    ASSERT_EQ(manager->GetEnemies().size(), 1u);
    EXPECT_EQ(manager->GetEnemies()[0].Get(), active);
    Hit(*active, ::WeaponType::Bullet, 10);
    EXPECT_EQ(m_AllDead.size(), 1u);
}

TEST_F(EnemyManagerTest, ASceneWithoutEnemiesNeverEnds) {
    EnemyManager* manager = StartLevel(::WeaponType::Bullet);
    EXPECT_TRUE(manager->GetEnemies().empty());
    // An empty list must not count as all dead, neither at the start nor some frames later.
    m_Runtime.RunFrames(5, kFrame);
    EXPECT_TRUE(m_AllDead.empty());
}

struct PushCase {
    std::string name;
    bool useRagdoll;
    bool bodyPart;
    // The push runs against the sign: with the divisor of 150 used below, a force of -750 gives +5
    // along z and 500 gives about -3.33.
    std::int32_t force;
    float velocityZ;  // of the struck part afterwards
};

class HitReaction : public EnemyManagerTest, public testing::WithParamInterface<PushCase> {};

TEST_P(HitReaction, PushesTheStruckPartAlongMinusZByTheForce) {
    const PushCase& c = GetParam();
    Enemy1* enemy = MakeEnemy();
    EnemyManager* manager = StartLevel(::WeaponType::Arrow, c.useRagdoll);
    engine::Collision hit = StrikeOn(*enemy, "Body");
    engine::Rigidbody* body = hit.rigidbody.Get();
    body->SetKinematic(false);
    // The body pointer was taken before the handle is emptied, so the velocity can still be read
    // in the case where the collision carries no rigid body.
    if (!c.bodyPart) hit.rigidbody = {};
    manager->HitReaction(enemy, hit, c.force);
    // An impulse: the velocity changes at once by impulse / mass.
    EXPECT_NEAR(body->GetVelocity().z, c.velocityZ, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-5f);
    // No expectation follows: a null enemy just has to be tolerated.
    manager->HitReaction(nullptr, hit, c.force);
}

INSTANTIATE_TEST_SUITE_P(
    Forces, HitReaction,
    testing::Values(PushCase{"NegativeForcePushesAwayFromTheSlingshot", true, true, -750, 750.0f / 150.0f},
                    PushCase{"PositiveForcePushesTowardsIt", true, true, 500, -500.0f / 150.0f},
                    PushCase{"WithoutRagdollNothing", false, true, -750, 0.0f},
                    PushCase{"WithoutARigidBodyNothing", true, false, -750, 0.0f}),
    CaseName());

}  // namespace
