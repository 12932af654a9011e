// The shipped enemy prefab instantiated into the test's scene, with the game's layers and
// collision pairs, and a weapon of any kind that only carries its damage and kind.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/full_body_biped_ik.h"
#include "engine/anim/ragdoll_mixer.h"
#include "engine/assets/asset_library.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/enemies/enemy1.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/eyes_controller.h"
#include "game/enemies/health_bar_ui.h"
#include "game/game_test.h"
#include "game/weapons/kind_prefabs.h"
#include "game/weapons/weapon.h"

// A weapon that does nothing of its own: the enemy reads only its damage and kind.
class StrikingWeapon : public Weapon {
public:
    void Initialize() override {}
    void OnMove() override {}
};

class EnemyFigureTest : public GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EnemyFigureTest() { kind_prefabs::UseGameAssets(); }
    ~EnemyFigureTest() override {
        // The collision matrix outlives the runtime.
        for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
            for (int b = 0; b < engine::GameSettings::kLayerCount; ++b) engine::Physics::SetLayerCollision(a, b, true);
        engine::AssetLibrary::Forget();
    }

    // A copy of the enemy prefab at `position`, awake in the active scene.
    Enemy1* MakeEnemy(engine::Vec3 position = {0, 0, 30}, std::int32_t hp = 100) {
        engine::GameObject* prefab = kind_prefabs::Prefab("prefabs/enemy.prefab.json");
        if (!prefab) return nullptr;
        engine::GameObject* copy = engine::Instantiate(prefab, nullptr, false);
        copy->GetTransform()->SetPosition(position);
        Enemy1* enemy = copy->GetComponentInChildren<Enemy1>();
        enemy->SetHP(hp);
        return enemy;
    }
    // Registers and sets up every enemy of the scene, as the hub does at level start.
    EnemyManager* StartLevel(::WeaponType kind, bool useRagdoll = true) {
        auto* manager = engine::GameObject::Create("Enemy Manager")->AddComponent<EnemyManager>();
        FieldOf<bool>(*manager, "UseRagdoll") = useRagdoll;
        manager->Initialize();
        manager->InitializeEnemy(kind);
        return manager;
    }
    StrikingWeapon* MakeWeapon(::WeaponType kind, std::int32_t damage) {
        auto* weapon = engine::GameObject::Create("Weapon")->AddComponent<StrikingWeapon>();
        weapon->WeaponType = kind;
        weapon->Damage = damage;
        return weapon;
    }
    // The collision record of a weapon striking the named ragdoll part.
    static engine::Collision StrikeOn(Enemy& enemy, const std::string& part) {
        engine::Collision c;
        engine::Transform* t = Part(enemy, part);
        c.transform = engine::Handle<engine::Transform>(t);
        c.gameObject = engine::Handle<engine::GameObject>(t->GetGameObject());
        c.rigidbody = engine::Handle<engine::Rigidbody>(t->GetGameObject()->GetComponent<engine::Rigidbody>());
        return c;
    }
    Weapon* Hit(Enemy& enemy, ::WeaponType kind, std::int32_t damage, const std::string& part = "Body") {
        Weapon* weapon = MakeWeapon(kind, damage);
        enemy.OnHit(weapon, {0, 0, 1}, StrikeOn(enemy, part));
        return weapon;
    }

    static engine::Transform* Part(Enemy& enemy, const std::string& name) {
        return enemy.GetTransform()->Find("Ragdoll")->Find(name);
    }
    static engine::GameObject* Root(Enemy& enemy) { return enemy.GetTransform()->GetParent()->GetGameObject(); }
    static engine::GameObject* Child(Enemy& enemy, const std::string& name) {
        return Root(enemy)->GetTransform()->Find(name)->GetGameObject();
    }
    template <class T>
    static T& Field(Enemy& enemy, std::string_view name) {
        return FieldOf<T>(enemy, name);
    }
    static HealthBarUI& Bar(Enemy& enemy) { return *Field<engine::Handle<HealthBarUI>>(enemy, "m_healthBarUI"); }
    static engine::RectTransform& BarMask(Enemy& enemy) {
        return *FieldOf<engine::Handle<engine::RectTransform>>(Bar(enemy), "m_BarMask");
    }
    static std::string BarLabel(Enemy& enemy) {
        return FieldOf<engine::Handle<engine::TextLabel>>(Bar(enemy), "m_HitRatio")->GetText();
    }
    static engine::Animator& AnimatorOf(Enemy& enemy) { return *Field<engine::Handle<engine::Animator>>(enemy, "m_animator"); }
    static engine::RagdollMixer& Mixer(Enemy& enemy) {
        return *Field<engine::Handle<engine::RagdollMixer>>(enemy, "m_ragdollMixer");
    }
    static engine::FullBodyBipedIK& IK(Enemy& enemy) {
        return *Field<engine::Handle<engine::FullBodyBipedIK>>(enemy, "m_fullBodyIK");
    }
};
