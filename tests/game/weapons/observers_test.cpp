#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

class Observers : public SwarmScene {
protected:
    void SetUp() override {
        SwarmScene::SetUp();
        AmmoCollisionObserverManager::OnHitEvent.Add([this](Enemy* e, Weapon* w) { m_Hits.push_back({e, w}); });
        Weapon::OnHitEvent.Add([this](Weapon* w) { m_WeaponHits.push_back(w); });
    }
    struct Hit {
        Enemy* enemy;
        Weapon* weapon;
    };
    std::vector<Hit> m_Hits;
    std::vector<Weapon*> m_WeaponHits;
};

template <class T>
std::size_t CountOf(const Weapon* weapon) {
    return weapon->GetGameObject()->GetComponents<T>().size();
}

TEST_F(Observers, AreMadeOncePerWeaponObject) {
    WeaponManager& first = Group();
    Weapon* leader = Slot(first, 0);
    // Started when the group was made and again at the launch.
    Launch(first);
    EXPECT_EQ(CountOf<engine::FrameObserver>(leader), 1u);
    EXPECT_EQ(CountOf<engine::CollisionObserver>(leader), 1u);
    // The next group is made before this one gives its leader back; the one after takes
    // it from the pool again.
    first.ReachedTarget();
    Group().ReachedTarget();
    ASSERT_EQ(Slot(Group(), 0), leader);
    Launch(Group());
    EXPECT_EQ(CountOf<engine::FrameObserver>(leader), 1u);
    EXPECT_EQ(CountOf<engine::CollisionObserver>(leader), 1u);
    EXPECT_TRUE(leader->GetComponent<engine::FrameObserver>()->IsActiveAndEnabled());
    EXPECT_TRUE(leader->GetComponent<engine::CollisionObserver>()->IsActiveAndEnabled());
}

TEST_F(Observers, AStruckWeaponIsNoLongerObserved) {
    WeaponManager& group = Group();
    Launch(group);
    Figure figure = MakeFigure({0, 0, 5});
    Weapon* knife = Slot(group, 0);
    Touch(knife, ContactWith(figure.part, {0, 0, 4.75f}));
    EXPECT_FALSE(knife->GetComponent<engine::FrameObserver>()->IsEnabled());
    EXPECT_FALSE(knife->GetComponent<engine::CollisionObserver>()->IsEnabled());
    // Its slot is emptied.
    EXPECT_EQ(Slot(group, 0), nullptr);
}

// Where the struck part sits in its figure, and what the dispatch then does.
struct FilterCase {
    std::string name;
    std::string tag;
    // 0: the part is a root; 1: under one parent; 2: under a parent and a grandparent.
    int ancestors;
    // Where the enemy is: on the grandparent, on an object below it, or elsewhere.
    enum class EnemyAt { Grandparent, BelowGrandparent, Elsewhere } enemyAt;
    bool isStruck;
    bool isEnemyHit;
};

class CollisionFilter : public Observers, public testing::WithParamInterface<FilterCase> {};

TEST_P(CollisionFilter, DispatchesOnlyTaggedPartsAndFindsTheEnemyAboveThem) {
    const FilterCase& c = GetParam();
    WeaponManager& group = Group();
    Launch(group);
    Weapon* knife = Slot(group, 0);

    engine::GameObject* grandparent = engine::GameObject::Create("Figure");
    engine::GameObject* parent = engine::GameObject::Create("Hips");
    parent->GetTransform()->SetParent(grandparent->GetTransform(), false);
    engine::GameObject* part = MakePart("Chest", {0, 0, 5}, {2, 2, 0.5f}, c.tag);
    if (c.ancestors == 2) part->GetTransform()->SetParent(parent->GetTransform(), true);
    if (c.ancestors == 1) part->GetTransform()->SetParent(grandparent->GetTransform(), true);
    engine::GameObject* holder = grandparent;
    if (c.enemyAt == FilterCase::EnemyAt::BelowGrandparent) {
        holder = engine::GameObject::Create("Model");
        holder->GetTransform()->SetParent(grandparent->GetTransform(), false);
    } else if (c.enemyAt == FilterCase::EnemyAt::Elsewhere) {
        holder = engine::GameObject::Create("Other figure");
    }
    auto* enemy = holder->AddComponent<SwarmTestEnemy>();
    enemy->SetHP(100);

    Touch(knife, ContactWith(part, {0, 0, 4.75f}));
    EXPECT_EQ(knife->Hitted, c.isStruck);
    EXPECT_EQ(m_WeaponHits.size(), c.isStruck ? 1u : 0u);
    EXPECT_EQ(knife->Collider->IsEnabled(), !c.isStruck);
    EXPECT_EQ(enemy->hits, c.isEnemyHit ? 1 : 0);
    EXPECT_EQ(enemy->HP(), c.isEnemyHit ? 90 : 100);
    ASSERT_EQ(m_Hits.size(), c.isEnemyHit ? 1u : 0u);
    if (c.isEnemyHit) {
        EXPECT_EQ(m_Hits[0].enemy, enemy);
        EXPECT_EQ(m_Hits[0].weapon, knife);
    }
}

using At = FilterCase::EnemyAt;
INSTANTIATE_TEST_SUITE_P(
    Parts, CollisionFilter,
    testing::Values(FilterCase{"UntaggedPartIsIgnored", "Untagged", 2, At::Grandparent, false, false},
                    FilterCase{"EnemyOnTheGrandparent", "Enemy", 2, At::Grandparent, true, true},
                    FilterCase{"EnemyBelowTheGrandparent", "Enemy", 2, At::BelowGrandparent, true, true},
                    FilterCase{"GrandparentWithoutEnemy", "Enemy", 2, At::Elsewhere, true, false},
                    FilterCase{"OnlyOneAncestor", "Enemy", 1, At::Grandparent, true, false},
                    FilterCase{"NoAncestor", "Enemy", 0, At::Grandparent, true, false}),
    CaseName());

TEST_F(Observers, TwoPartsStruckInOneStepDispatchOnlyTheFirst) {
    WeaponManager& group = Group();
    Launch(group);
    Weapon* knife = Slot(group, 0);
    // Both parts of one figure overlap the knife where it waits: the next physics step
    // brings two contacts at once.
    Figure figure = MakeFigure({0, 0, 0.3f}, {1, 1, 0.2f});
    engine::GameObject* arm = MakePart("Arm", {0, 0, -0.3f}, {1, 1, 0.2f});
    arm->GetTransform()->SetParent(figure.part->GetTransform()->GetParent(), true);
    group.GetTransform()->SetPosition(Vec3(0.0f));
    PhysicsStep();
    EXPECT_TRUE(knife->Hitted);
    EXPECT_EQ(figure.enemy->hits, 1);
    EXPECT_EQ(m_Hits.size(), 1u);
    EXPECT_EQ(m_WeaponHits.size(), 1u);
    // A second report of the same step is dropped by the struck mark alone.
    Touch(knife, ContactWith(arm, {0, 0, -0.3f}));
    EXPECT_EQ(figure.enemy->hits, 1);
}

}  // namespace
