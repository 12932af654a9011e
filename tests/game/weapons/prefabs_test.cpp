/*
 * Loads the game's own weapon, effect and group prefabs and checks that they fit what the weapon
 * code expects, first one by one and then in flight. The game's settings and asset root are
 * applied before loading, because layer names and prefab paths depend on them. Those settings also
 * change the collision matrix, so the fixtures open it up again when they are destroyed. The
 * flight tests launch a group at a wide target through StrikeAWall, then look at the hits and at
 * where the weapons ended up.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/kind_prefabs.h"
#include "game/weapons/swarm_scene.h"

namespace {

using engine::Vec3;

using kind_prefabs::Prefab;
using kind_prefabs::UseGameAssets;

// One prefab file and the name its root object must carry. The effect cases share this type but
// leave the kind at its zero value, as their test never reads it.
struct WeaponPrefabCase {
    std::string name;
    std::string path;
    std::string poolName;
    ::WeaponType kind;
};

// The collision matrix outlives the runtime: every pair touches again after each test.
void TouchEveryLayerPair() {
    for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
        for (int b = 0; b < engine::GameSettings::kLayerCount; ++b) engine::Physics::SetLayerCollision(a, b, true);
}

class GameAssetsTest : public GameTest {
protected:
    // A destructor runs even when an ASSERT has ended the test early, so the matrix is reset on
    // that path too.
    ~GameAssetsTest() override { TouchEveryLayerPair(); }
};

class WeaponPrefab : public GameAssetsTest, public testing::WithParamInterface<WeaponPrefabCase> {};

TEST_P(WeaponPrefab, IsAPoolTemplateThatFliesWithItsGroup) {
    // Has to come first: it sets the root that the prefab path is resolved against and the layers
    // looked up below.
    UseGameAssets();
    const WeaponPrefabCase& c = GetParam();
    engine::GameObject* root = Prefab(c.path);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), c.poolName);
    auto* weapon = root->GetComponent<Weapon>();
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->WeaponType, c.kind);
    EXPECT_GT(weapon->Damage, 0);
    // The obstacle gate looks for the weapon on the object that holds the collider.
    ASSERT_TRUE(weapon->Collider);
    EXPECT_EQ(weapon->Collider->GetGameObject(), root);
    auto* body = FieldOf<engine::Handle<engine::Rigidbody>>(*weapon, "m_rigidbody").Get();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetGameObject(), root);
    EXPECT_FALSE(body->GetUseGravity());
    EXPECT_FALSE(body->IsKinematic());
    ASSERT_TRUE(weapon->m_TrailRenderer);
    EXPECT_EQ(weapon->m_TrailRenderer->GetTransform()->GetParent(), root->GetTransform());
    EXPECT_TRUE(weapon->m_TrailRenderer->GetComponent<engine::TrailRenderer>());
    // Off in the template, as throwing the weapon is what turns the trail on.
    EXPECT_FALSE(weapon->m_TrailRenderer->IsActiveSelf());
    // Weapons of one ring are a unit apart: they must not push one another.
    const int layer = engine::Physics::NameToLayer("Weapon");
    EXPECT_EQ(root->GetLayer(), layer);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, layer));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, engine::Physics::NameToLayer("WeaponGroup")));
    if (auto* bullet = dynamic_cast<Bullet*>(weapon)) {
        ASSERT_TRUE(bullet->m_BulletMesh);
        EXPECT_TRUE(bullet->m_BulletMesh->GetTransform()->IsChildOf(root->GetTransform()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pool, WeaponPrefab,
    testing::Values(
        WeaponPrefabCase{"Knife", "prefabs/pool/weapon_knife.prefab.json", "WeaponBase_Knife Variant", ::WeaponType::Knife},
        WeaponPrefabCase{"Arrow", "prefabs/pool/weapon_arrow.prefab.json", "WeaponBase_Arrow Variant", ::WeaponType::Arrow},
        WeaponPrefabCase{"Bullet", "prefabs/pool/weapon_bullet.prefab.json", "WeaponBase_Bullet Variant",
                         ::WeaponType::Bullet},
        WeaponPrefabCase{"Shuriken", "prefabs/pool/weapon_shuriken.prefab.json", "WeaponBase_Shuriken Variant",
                         ::WeaponType::Shuriken}),
    CaseName());

class EffectPrefab : public GameAssetsTest, public testing::WithParamInterface<WeaponPrefabCase> {};

TEST_P(EffectPrefab, PlaysWhenTakenAndFreesItself) {
    UseGameAssets();
    const WeaponPrefabCase& c = GetParam();
    engine::GameObject* root = Prefab(c.path);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), c.poolName);
    engine::GameObject* copy = engine::Instantiate(root);
    auto* particles = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(particles);
    // No frame has run yet, so the effect must start by itself on being instantiated.
    EXPECT_TRUE(particles->IsPlaying());
    ASSERT_TRUE(copy->GetComponent<DisableInTime>());
    // An upper bound on the effect's life: by then the copy must have been switched off. It is
    // deactivated, not destroyed, so the pointer can still be read.
    m_Runtime.RunFrames(90);
    EXPECT_FALSE(copy->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Pool, EffectPrefab,
    testing::Values(WeaponPrefabCase{"Hit", "prefabs/pool/hit_particle.prefab.json", "HitParticle1", {}},
                    WeaponPrefabCase{"Obstacle", "prefabs/pool/hit_particle_obstacle.prefab.json", "HitParticleObstacle", {}}),
    CaseName());

// The swarm scene with every template taken from the prefab files.
class PrefabSwarm : public SwarmScene {
protected:
    void SetUp() override {
        // Goes before the base set-up, which relies on the two overrides below: their prefabs load
        // relative to the root set here.
        UseGameAssets();
        SwarmScene::SetUp();
    }
    ~PrefabSwarm() override { TouchEveryLayerPair(); }
    void PrepareGroupTemplate() override {
        m_Assets.group = Prefab("prefabs/weapon_group.prefab.json");
        ASSERT_TRUE(m_Assets.group);
        auto* body = m_Assets.group->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->IsKinematic());
    }
    // A kind launched by a test of this fixture needs its template in this list.
    std::vector<engine::GameObject*> PoolTemplates() override {
        std::vector<engine::GameObject*> out;
        for (const char* name : {"hit_particle", "hit_particle_obstacle", "weapon_bullet", "weapon_knife", "weapon_arrow",
                                 "weapon_shuriken"})
            out.push_back(Prefab(std::string("prefabs/pool/") + name + ".prefab.json"));
        return out;
    }
    // Launches a group of `count` weapons of the kind at a wide figure at z 20 and runs until
    // the flight has ended; gives the group's weapons. The figure's root is null when the
    // flight did not end.
    Figure StrikeAWall(::WeaponType kind, int count, std::vector<Weapon*>& weapons) {
        WeaponManager& group = NewGroup(kind, count);
        // Collected before the launch, since a hit empties the slot. They are appended, so the
        // caller passes an empty vector.
        for (int i = 0; i < count; ++i) weapons.push_back(Slot(group, i));
        // The wall reaches 13 units to each side, far past ring 2 at radius 2, so the outer
        // weapons meet it too.
        Figure figure = MakeFigure({0, 0, 20}, {26, 26, 0.5f}, 10000);
        int completed = 0;
        auto token = WeaponManager::OnWeaponHitCompleted.Add([&] { ++completed; });
        Launch(group, 20.0f, 10.0f);
        const bool ended = m_Runtime.RunUntil([&] { return completed > 0; }, 600);
        // The handler refers to the local counter, so it must be gone before this method returns.
        WeaponManager::OnWeaponHitCompleted.Remove(token);
        if (!ended) figure.root = nullptr;
        return figure;
    }
};

TEST_F(PrefabSwarm, AGroupOfEachKindFliesItsPathAndStrikes) {
    for (::WeaponType kind : {::WeaponType::Knife, ::WeaponType::Arrow, ::WeaponType::Bullet, ::WeaponType::Shuriken}) {
        std::vector<Weapon*> weapons;
        // 19 weapons are the centre, the 6 of ring 1 and 12 on ring 2. One hit is expected from
        // each, so a miss or a double hit changes the total.
        Figure figure = StrikeAWall(kind, 19, weapons);
        ASSERT_TRUE(figure.root);
        EXPECT_EQ(figure.enemy->hits, 19) << static_cast<int>(kind);
        // Otherwise the next kind would meet the old wall in the same place as its own.
        engine::Destroy(figure.root);
    }
}

// How far the nearest point of the weapon's model (hidden parts included) is from the
// box of `part`; 0 when a point lies on or inside it.
float ModelGapTo(const Weapon& weapon, const engine::GameObject& part) {
    const auto* box = part.GetComponent<engine::BoxCollider>();
    const engine::Transform* frame = part.GetTransform();
    // A weapon without any mesh vertices keeps this maximum, so it fails the caller's limit
    // instead of passing as touching.
    float nearest = std::numeric_limits<float>::max();
    for (auto* renderer : weapon.GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Mesh* mesh = renderer->GetMeshFilter()->GetSharedMesh();
        for (const Vec3& v : mesh->GetVertices()) {
            const Vec3 local = frame->InverseTransformPoint(renderer->GetTransform()->TransformPoint(v)) - box->GetCenter();
            // Per axis, how far the point lies beyond the box's half size, or 0 within it. With
            // half sizes (13, 13, 0.25), the local point (1, 2, -0.27) gives (0, 0, 0.02), a gap
            // of 0.02.
            const Vec3 outside = glm::max(glm::abs(local) - box->GetSize() * 0.5f, Vec3(0.0f));
            nearest = std::min(nearest, glm::length(outside));
        }
    }
    return nearest;
}

// A knife and an arrow stick where they struck and a bullet stays where it touched: the
// model, wherever the kind puts its origin, must touch the part.
TEST_F(PrefabSwarm, AStruckWeaponsModelTouchesTheStruckPart) {
    for (::WeaponType kind : {::WeaponType::Knife, ::WeaponType::Arrow, ::WeaponType::Bullet}) {
        std::vector<Weapon*> weapons;
        Figure figure = StrikeAWall(kind, 7, weapons);
        ASSERT_TRUE(figure.root);
        int struck = 0;
        for (Weapon* w : weapons) {
            // A weapon that stuck is now a child of the part. Others are passed over here, and the
            // count of 7 below keeps that from hiding one.
            if (!w->GetTransform()->IsChildOf(figure.part->GetTransform())) continue;
            ++struck;
            EXPECT_LT(ModelGapTo(*w, *figure.part), 0.05f) << static_cast<int>(kind);
        }
        EXPECT_EQ(struck, 7) << static_cast<int>(kind);
        engine::Destroy(figure.root);
    }
}

}  // namespace
