// A level scene for the weapon swarm: the hub's level scene with pools of knives, arrows
// and bullets and the two hit effects, a weapon group template with its rigid body, the
// weapon layers kept apart, and an enemy figure that tests can place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/services/case_name.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/trail_renderer.h"
#include "engine/rx/contact_observers.h"
#include "engine/rx/frame_observer.h"
#include "game/enemies/enemy.h"
#include "game/level_scenes.h"
#include "game/util/disable_in_time.h"
#include "game/util/pool_names.h"
#include "game/weapons/kinds/arrow.h"
#include "game/weapons/kinds/bullet.h"
#include "game/weapons/kinds/knife.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_manager.h"

// An enemy that takes each hit's damage and counts the hits.
class SwarmTestEnemy : public Enemy {
public:
    void OnHit(Weapon* weapon, engine::Vec3, const engine::Collision&) override {
        m_hP -= weapon->Damage;
        ++hits;
    }
    int hits = 0;
};

namespace swarm {

inline constexpr int kWeaponLayer = 8;
inline constexpr int kGroupLayer = 9;
inline constexpr int kEnemyLayer = 11;
inline constexpr float kStep = 0.02f;

inline engine::GameObject* AssetObject(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::Runtime::Current().AssetScene().CreateObject(name);
    if (parent) go->GetTransform()->SetParent(parent, false);
    return go;
}

// A weapon template as the prefab files hold it: body, collider and kind on the root, a
// trail child, gravity off, on the weapon layer.
template <class Kind>
engine::GameObject* WeaponTemplate(std::string_view poolName, ::WeaponType kind) {
    engine::GameObject* root = AssetObject(std::string(poolName));
    root->SetLayer(kWeaponLayer);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetSize({0.2f, 0.2f, 0.8f});
    auto* weapon = root->AddComponent<Kind>();
    engine::GameObject* trail = AssetObject("Trail", root->GetTransform());
    trail->AddComponent<engine::TrailRenderer>();
    trail->SetActive(false);
    FieldOf<engine::Handle<engine::Rigidbody>>(*weapon, "m_rigidbody") = body;
    weapon->WeaponType = kind;
    weapon->Collider = collider;
    weapon->Damage = 10;
    weapon->m_TrailRenderer = trail;
    if constexpr (std::is_same_v<Kind, Knife>) weapon->rotateionSpeed = 90.0f;
    if constexpr (std::is_same_v<Kind, Bullet>) weapon->m_BulletMesh = AssetObject("Mesh", root->GetTransform());
    return root;
}

inline engine::GameObject* EffectTemplate(std::string_view poolName) {
    engine::GameObject* root = AssetObject(std::string(poolName));
    root->AddComponent<DisableInTime>()->disableTime = 0.5f;
    return root;
}

}  // namespace swarm

class SwarmScene : public GameTest {
protected:
    void SetUp() override {
        engine::Physics::SetLayerCollision(swarm::kWeaponLayer, swarm::kWeaponLayer, false);
        engine::Physics::SetLayerCollision(swarm::kWeaponLayer, swarm::kGroupLayer, false);
        Weapon::OnPushRequested.Clear();
        m_Assets = MakeFlowAssets({"Level"});
        PrepareGroupTemplate();
        RegisterLevelScene("Level", m_Assets);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        FillPools();
        // The hub made its first group before the pools were filled, so it has no leader:
        // end it, and the hub makes the next one as after any flight.
        WeaponManager* empty = WeaponManager::Instance();
        ASSERT_TRUE(empty);
        Slingshot().m_WeaponType = ::WeaponType::Knife;
        empty->ReachedTarget();
        m_Errors.clear();
    }
    void TearDown() override {
        engine::Physics::SetLayerCollision(swarm::kWeaponLayer, swarm::kWeaponLayer, true);
        engine::Physics::SetLayerCollision(swarm::kWeaponLayer, swarm::kGroupLayer, true);
        Weapon::OnPushRequested.Clear();
    }

    // The weapon group template: the hub's, given the layer and the rigid body the
    // template file holds.
    virtual void PrepareGroupTemplate() {
        m_Assets.group->SetLayer(swarm::kGroupLayer);
        auto* body = m_Assets.group->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    // The templates the pools copy: made in code, or those of the prefab files.
    virtual std::vector<engine::GameObject*> PoolTemplates() {
        return {swarm::EffectTemplate(PoolNames::kHitParticle), swarm::EffectTemplate(PoolNames::kHitParticleObstacle),
                swarm::WeaponTemplate<Bullet>(PoolNames::kBulletWeapon, ::WeaponType::Bullet),
                swarm::WeaponTemplate<Knife>(PoolNames::kKnifeWeapon, ::WeaponType::Knife),
                swarm::WeaponTemplate<Arrow>(PoolNames::kArrowWeapon, ::WeaponType::Arrow)};
    }
    void FillPools() {
        m_Pool = engine::FindObjectOfType<PoolScript>();
        auto& pools = FieldOf<std::vector<PoolScript::SpawnDetails>>(*m_Pool, "SpawnDetailsList");
        for (engine::GameObject* t : PoolTemplates()) {
            ASSERT_TRUE(t);
            PoolScript::SpawnDetails details;
            details.Template = t;
            details.Parent = m_Pool->GetTransform();
            pools.push_back(details);
        }
    }
    // The group waiting in the slingshot, as the hub holds it.
    WeaponManager& Group() { return *WeaponManager::Instance(); }
    // A fresh group of the kind, made as the hub makes one after a flight.
    WeaponManager& NewGroup(::WeaponType kind, int slots = 1) {
        Slingshot().m_WeaponType = kind;
        Group().ReachedTarget();
        if (slots > 1) Group().AddWeapon(slots - 1, false);
        return Group();
    }
    std::vector<engine::Handle<Weapon>>& Slots(WeaponManager& group) {
        return FieldOf<std::vector<engine::Handle<Weapon>>>(group, "m_Weapons");
    }
    std::vector<engine::Handle<Weapon>>& Available(WeaponManager& group) {
        return FieldOf<std::vector<engine::Handle<Weapon>>>(group, "m_AvailableWeapons");
    }
    Weapon* Slot(WeaponManager& group, int index) { return Slots(group).at(static_cast<std::size_t>(index)).Get(); }

    // Launches the group from the world origin towards z `targetZ` along a straight path.
    void Launch(WeaponManager& group, float targetZ = 20.0f, float speed = 10.0f, float width = 0.0f) {
        engine::Transform* t = group.GetTransform();
        t->SetParent(nullptr, true);
        t->SetPosition(engine::Vec3(0.0f));
        group.StartShooting(engine::Vec3(0.0f), {0.0f, 0.0f, targetZ}, width, speed);
    }
    void PhysicsStep() { m_Runtime.Step(swarm::kStep); }

    // An enemy figure: root with the enemy, a hips object, and a tagged part below it.
    struct Figure {
        engine::GameObject* root;
        SwarmTestEnemy* enemy;
        engine::GameObject* part;
    };
    Figure MakeFigure(engine::Vec3 partPosition, engine::Vec3 partSize = {4, 4, 0.5f}, int hp = 100) {
        engine::GameObject* root = engine::GameObject::Create("Enemy");
        auto* enemy = root->AddComponent<SwarmTestEnemy>();
        enemy->SetHP(hp);
        engine::GameObject* hips = engine::GameObject::Create("Hips");
        hips->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* part = MakePart("Chest", partPosition, partSize);
        part->GetTransform()->SetParent(hips->GetTransform(), true);
        return {root, enemy, part};
    }
    engine::GameObject* MakePart(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                 const std::string& tag = "Enemy") {
        engine::GameObject* part = engine::GameObject::Create(name);
        part->SetTag(tag);
        part->SetLayer(swarm::kEnemyLayer);
        part->GetTransform()->SetPosition(position);
        part->AddComponent<engine::BoxCollider>()->SetSize(size);
        return part;
    }

    FlowAssets m_Assets;
    PoolScript* m_Pool = nullptr;
};

// A contact as the physics module reports it to a weapon that touched `part` at `point`.
inline engine::Collision ContactWith(engine::GameObject* part, engine::Vec3 point) {
    engine::Collision c;
    c.transform = part->GetTransform();
    c.gameObject = part;
    c.collider = part->GetComponent<engine::Collider>();
    c.rigidbody = part->GetComponent<engine::Rigidbody>();
    c.contacts.push_back({point, {0, 0, -1}, -0.01f});
    return c;
}
// Hands the contact to the weapon's collision observer, as the physics module would.
inline void Touch(Weapon* weapon, const engine::Collision& contact) {
    weapon->GetComponent<engine::CollisionObserver>()->OnCollisionEnter(contact);
}
