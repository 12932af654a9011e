// The registry of the level's living enemies: it sets them up, pushes struck parts, and
// tells when the last one has died.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
class TriggerObserver;
}
class Enemy;

class EnemyManager : public engine::Component {
public:
    static inline engine::Event<Enemy*, const engine::Collision&, std::int32_t> OnEnemyHitEvent;
    // Raised with the end-camera point of the enemy that died last.
    static inline engine::Event<engine::Transform*> OnAllEnemyDead;

    static void Reflect(engine::TypeBuilder<EnemyManager>& t);

    // Registers every active enemy of the loaded scenes.
    void Initialize();
    // Sets every registered enemy up for the level's kind and starts listening to its death.
    void InitializeEnemy(::WeaponType weaponType);
    // Pushes the struck part by (0, 0, -force) when the enemy uses its ragdoll.
    void HitReaction(Enemy* enemy, const engine::Collision& collision, std::int32_t force);

    // The enemies not yet dead, in the order they were found.
    const std::vector<engine::Handle<Enemy>>& GetEnemies() const { return m_enemies; }

private:
    void OnEnemyDied(Enemy* enemy);

    bool UseRagdoll = false;
    std::vector<engine::Handle<Enemy>> m_enemies;
    // Stored with the scene; nothing reads or writes it.
    std::vector<engine::Handle<engine::TriggerObserver>> m_hittingAreaObserverList;
};
