#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "game/weapons/kinds/chicken.h"
#include "game/weapons/kind_prefabs.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

// The lap of the chicken template, relative to where the chicken strikes. Its last point
// is a unit behind the start, so that each lap ends a unit further back than the last.
const std::vector<Vec3> kLap = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, -1}};

engine::GameObject* ChickenTemplate() {
    engine::GameObject* root = swarm::WeaponTemplate<Chicken>(PoolNames::kChickenWeapon, ::WeaponType::Chicken);
    auto* chicken = root->GetComponent<Chicken>();
    FieldOf<engine::Handle<engine::Animator>>(*chicken, "m_animator") = root->AddComponent<engine::Animator>();
    engine::GameObject* paths = swarm::AssetObject("Paths", root->GetTransform());
    FieldOf<engine::Handle<engine::Transform>>(*chicken, "pathsParent") = paths->GetTransform();
    auto& points = FieldOf<std::vector<engine::Handle<engine::Transform>>>(*chicken, "m_movePath");
    for (const Vec3& at : kLap) {
        engine::GameObject* point = swarm::AssetObject("Point", paths->GetTransform());
        point->GetTransform()->SetLocalPosition(at);
        points.push_back(point->GetTransform());
    }
    engine::GameObject* feathers = swarm::AssetObject("Feathers", root->GetTransform());
    auto* particles = feathers->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(false);
    FieldOf<engine::Handle<engine::ParticleSystem>>(*chicken, "m_HitParticle") = particles;
    return root;
}

class Chickens : public SwarmScene {
protected:
    std::vector<engine::GameObject*> PoolTemplates() override {
        std::vector<engine::GameObject*> out = SwarmScene::PoolTemplates();
        out.push_back(ChickenTemplate());
        return out;
    }

    struct Strike {
        Chicken* chicken;
        Figure figure;
        // Where the chicken was when it struck.
        Vec3 start;
    };
    // A launched chicken that has flown a few frames and then touches a figure's part.
    Strike LaunchAndStrike(Figure figure) {
        WeaponManager& group = NewGroup(::WeaponType::Chicken);
        Launch(group);
        m_Runtime.RunFrames(3);
        auto* chicken = static_cast<Chicken*>(Slot(group, 0));
        const Vec3 start = chicken->GetTransform()->GetPosition();
        Touch(chicken, ContactWith(figure.part, start + Vec3(0, 0, 0.25f)));
        return {chicken, figure, start};
    }
    Strike LaunchAndStrike(int hp = 100) { return LaunchAndStrike(MakeFigure({0, 0, 5}, {4, 4, 0.5f}, hp)); }

    static engine::Animator& AnimatorOf(Chicken* c) { return *FieldOf<engine::Handle<engine::Animator>>(*c, "m_animator"); }
    static engine::ParticleSystem& FeathersOf(Chicken* c) {
        return *FieldOf<engine::Handle<engine::ParticleSystem>>(*c, "m_HitParticle");
    }
    static Vec3 Where(Chicken* c) { return c->GetTransform()->GetPosition(); }

    // Runs frames until the chicken's feathers next burst, and returns the seconds that
    // took (0 when they never did).
    float UntilBurst(Chicken* c, int maxFrames = 200) {
        const float begun = engine::Time::GameTime();
        engine::ParticleSystem& feathers = FeathersOf(c);
        feathers.Stop(true, true);
        if (!m_Runtime.RunUntil([&] { return feathers.IsPlaying(); }, maxFrames)) return 0.0f;
        return engine::Time::GameTime() - begun;
    }
};

TEST_F(Chickens, FliesFromTheLaunchOnAndSoDoesOneThatJoinsInFlight) {
    WeaponManager& group = NewGroup(::WeaponType::Chicken);
    auto* leader = static_cast<Chicken*>(Slot(group, 0));
    EXPECT_FALSE(AnimatorOf(leader).GetBool("Fly"));
    Launch(group);
    EXPECT_TRUE(AnimatorOf(leader).GetBool("Fly"));
    EXPECT_TRUE(leader->IsThrowed);
    EXPECT_TRUE(leader->m_TrailRenderer->IsActiveSelf());
    group.AddWeapon(1, false);
    auto* joined = static_cast<Chicken*>(Slot(group, 1));
    EXPECT_TRUE(AnimatorOf(joined).GetBool("Fly"));
}

TEST_F(Chickens, FliesEndlessLapsThroughItsPointsWhereItStruckWithABurstAtEachLapsEnd) {
    Strike s = LaunchAndStrike();
    Chicken* chicken = s.chicken;
    // Out of the group and off the figure: a root object of the scene, as is its lap.
    EXPECT_EQ(chicken->GetTransform()->GetParent(), nullptr);
    auto* paths = FieldOf<engine::Handle<engine::Transform>>(*chicken, "pathsParent").Get();
    EXPECT_EQ(paths->GetParent(), nullptr);
    EXPECT_FALSE(chicken->Collider->IsEnabled());
    // The lap is read at the hit: moving its points or the struck part later changes nothing.
    paths->SetPosition(paths->GetPosition() + Vec3(50, 0, 0));
    s.figure.part->GetTransform()->SetPosition({0, 30, 5});

    // The first lap waits up to half a second, and each lap takes one.
    const float first = UntilBurst(chicken);
    EXPECT_GE(first, 1.0f - 1e-3f);
    EXPECT_LE(first, 1.5f + 1.0f / 60.0f);
    EXPECT_NEAR(glm::length(Where(chicken) - (s.start + Vec3(0, 0, -1))), 0.0f, 0.3f);

    // The second lap goes through every point, shifted by one lap's drift.
    std::vector<float> nearest(kLap.size(), 1e9f);
    engine::ParticleSystem& feathers = FeathersOf(chicken);
    feathers.Stop(true, true);
    const float begun = engine::Time::GameTime();
    ASSERT_TRUE(m_Runtime.RunUntil(
        [&] {
            for (std::size_t i = 0; i < kLap.size(); ++i)
                nearest[i] = std::min(nearest[i], glm::length(Where(chicken) - (s.start + Vec3(0, 0, -1) + kLap[i])));
            return feathers.IsPlaying();
        },
        200));
    EXPECT_NEAR(engine::Time::GameTime() - begun, 1.0f, 1.5f / 60.0f);
    for (float d : nearest) EXPECT_LT(d, 0.2f);
    EXPECT_NEAR(glm::length(Where(chicken) - (s.start + Vec3(0, 0, -2))), 0.0f, 0.3f);
    EXPECT_NEAR(UntilBurst(chicken), 1.0f, 1.5f / 60.0f);
    EXPECT_FALSE(AnimatorOf(chicken).GetBool("Idle A"));
}

TEST_F(Chickens, StopsItsLapsAtTheEnemysDeathFallsToTheGroundAndStands) {
    Strike s = LaunchAndStrike();
    Chicken* chicken = s.chicken;
    // Killed halfway up its lap.
    ASSERT_TRUE(m_Runtime.RunUntil([&] { return Where(chicken).y > s.start.y + 1.0f; }, 120));
    s.figure.enemy->EnemyDied();
    const float died = engine::Time::GameTime();
    const Vec3 stopped = Where(chicken);
    ASSERT_GT(stopped.y, 0.1f);
    // The laps are over; the fall waits for up to 2 s and takes 5.
    m_Runtime.RunFrames(20);
    EXPECT_EQ(Where(chicken).x, stopped.x);
    EXPECT_EQ(Where(chicken).z, stopped.z);
    ASSERT_TRUE(m_Runtime.RunUntil([&] { return AnimatorOf(chicken).GetBool("Idle A"); }, 7 * 60 + 10));
    EXPECT_GE(engine::Time::GameTime() - died, 5.0f - 1e-3f);
    EXPECT_LE(engine::Time::GameTime() - died, 7.0f + 1.5f / 60.0f);
    EXPECT_NEAR(Where(chicken).y, 0.0f, 1e-5f);
    EXPECT_EQ(Where(chicken).x, stopped.x);
    EXPECT_EQ(Where(chicken).z, stopped.z);
    // A later death finds its laps gone and drops it once more, where it already lies.
    s.figure.enemy->EnemyDied();
    m_Runtime.RunFrames(8 * 60);
    EXPECT_NEAR(Where(chicken).y, 0.0f, 1e-5f);
    EXPECT_FALSE(FeathersOf(chicken).IsPlaying());
}

TEST_F(Chickens, TheHitThatKillsLeavesItFlyingUntilTheNextHitOnTheDeadEnemy) {
    // The hub runs the death of an enemy left without hit points, before the kind's effect.
    Figure figure = MakeFigure({0, 0, 5}, {4, 4, 0.5f}, 10);
    int deaths = 0;
    figure.enemy->OnEnemyDead.Add([&] { ++deaths; });

    Chicken* killer = LaunchAndStrike(figure).chicken;
    EXPECT_EQ(deaths, 1);
    m_Runtime.RunFrames(10 * 60);
    EXPECT_FALSE(AnimatorOf(killer).GetBool("Idle A"));
    EXPECT_GT(UntilBurst(killer), 0.0f);

    // A second chicken on the dead enemy raises the death again: the first lands, the
    // second, attached only after its own hit, keeps flying.
    Chicken* late = LaunchAndStrike(figure).chicken;
    EXPECT_EQ(deaths, 2);
    ASSERT_TRUE(m_Runtime.RunUntil([&] { return AnimatorOf(killer).GetBool("Idle A"); }, 8 * 60));
    EXPECT_FALSE(AnimatorOf(late).GetBool("Idle A"));
    EXPECT_GT(UntilBurst(late), 0.0f);
}

TEST_F(Chickens, WithoutAnEnemyItFliesItsLapsForGood) {
    Figure figure = MakeFigure({0, 0, 5});
    engine::Destroy(figure.enemy);
    std::vector<std::int32_t> pushes;
    Weapon::OnPushRequested.Add([&](Enemy* e, std::int32_t force) {
        EXPECT_EQ(e, nullptr);
        pushes.push_back(force);
    });
    Chicken* chicken = LaunchAndStrike(figure).chicken;
    EXPECT_EQ(pushes, std::vector<std::int32_t>{-100});
    for (int lap = 0; lap < 3; ++lap) EXPECT_GT(UntilBurst(chicken), 0.0f);
    EXPECT_FALSE(AnimatorOf(chicken).GetBool("Idle A"));
}

TEST_F(Chickens, SeveralInOneEnemyFallEachAfterADelayOfItsOwn) {
    engine::Random::Seed(7);
    Figure figure = MakeFigure({0, 0, 5});
    std::vector<Chicken*> chickens;
    for (int i = 0; i < 4; ++i) chickens.push_back(LaunchAndStrike(figure).chicken);
    m_Runtime.RunFrames(60);
    figure.enemy->EnemyDied();
    std::vector<float> landed(chickens.size(), 0.0f);
    ASSERT_TRUE(m_Runtime.RunUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < chickens.size(); ++i) {
                if (landed[i] == 0.0f && AnimatorOf(chickens[i]).GetBool("Idle A")) landed[i] = engine::Time::GameTime();
                all = all && landed[i] > 0.0f;
            }
            return all;
        },
        8 * 60));
    std::sort(landed.begin(), landed.end());
    EXPECT_GT(landed.back() - landed.front(), 2.0f / 60.0f);
    EXPECT_LE(landed.back() - landed.front(), 2.0f + 1.0f / 60.0f);
}

// The shipped template: a chicken with both animation states, a lap that closes on its
// own origin (so the laps stay in place) and feathers that wait to be played.
TEST_F(PrefabKinds, TheChickenTemplateFliesClosedLapsAndLands) {
    engine::GameObject* root = kind_prefabs::Prefab("prefabs/pool/weapon_chicken.prefab.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), PoolNames::kChickenWeapon);
    auto* chicken = root->GetComponent<Chicken>();
    ASSERT_TRUE(chicken);
    EXPECT_EQ(chicken->WeaponType, ::WeaponType::Chicken);
    auto* paths = FieldOf<engine::Handle<engine::Transform>>(*chicken, "pathsParent").Get();
    ASSERT_TRUE(paths);
    const auto& lap = FieldOf<std::vector<engine::Handle<engine::Transform>>>(*chicken, "m_movePath");
    ASSERT_FALSE(lap.empty());
    for (const auto& point : lap) EXPECT_TRUE(point && point->IsChildOf(paths));
    EXPECT_EQ(lap.back()->GetPosition(), root->GetTransform()->GetPosition());
    auto* feathers = FieldOf<engine::Handle<engine::ParticleSystem>>(*chicken, "m_HitParticle").Get();
    ASSERT_TRUE(feathers);
    EXPECT_FALSE(feathers->IsPlayOnAwake());
    auto* animator = FieldOf<engine::Handle<engine::Animator>>(*chicken, "m_animator").Get();
    ASSERT_TRUE(animator);
    std::vector<std::string> conditions;
    for (const engine::AnimatorState& state : animator->m_States) conditions.push_back(state.condition);
    EXPECT_NE(std::find(conditions.begin(), conditions.end(), "Fly"), conditions.end());
    EXPECT_NE(std::find(conditions.begin(), conditions.end(), "Idle A"), conditions.end());

    // A flight of them into a figure's collider tagged "Enemy": each circles where it struck.
    Figure figure = MakeFigure({0, 1, 20}, {12, 12, 0.5f}, 1000);
    std::vector<Weapon*> weapons = LaunchAtFigure(::WeaponType::Chicken, 7);
    EXPECT_EQ(figure.enemy->hits, 7);
    std::vector<Vec3> struck;
    for (Weapon* w : weapons) {
        EXPECT_TRUE(w->Hitted);
        EXPECT_EQ(w->GetTransform()->GetParent(), nullptr);
        struck.push_back(w->GetTransform()->GetPosition());
    }
    m_Runtime.RunFrames(3 * 60);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_LT(glm::length(weapons[i]->GetTransform()->GetPosition() - struck[i]), 3.0f);
        EXPECT_EQ(weapons[i]->GetComponentInChildren<engine::Animator>()->GetCurrentStateName(), "Fly");
    }
    figure.enemy->EnemyDied();
    m_Runtime.RunFrames(8 * 60);
    for (Weapon* w : weapons) {
        EXPECT_NEAR(w->GetTransform()->GetPosition().y, 0.0f, 1e-4f);
        EXPECT_EQ(w->GetComponentInChildren<engine::Animator>()->GetCurrentStateName(), "Idle A");
    }
}

}  // namespace
