// The registry of the level's living enemies: it sets them up, pushes struck parts, and
// tells when the last one has died.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
}
class Enemy;

class EnemyManager : public engine::Component {
public:
    static inline engine::Event<Enemy*, const engine::Collision&, std::int32_t> OnEnemyHitEvent;
    // Raised with the end-camera point of the enemy that died last.
    static inline engine::Event<engine::Transform*> OnAllEnemyDead;

    static void Reflect(engine::TypeBuilder<EnemyManager>& t);

    void Initialize();
    void InitializeEnemy(::WeaponType weaponType);
    // Pushes the struck part by (0, 0, -force) when the enemy uses its ragdoll.
    void HitReaction(Enemy* enemy, const engine::Collision& collision, std::int32_t force);

private:
    bool UseRagdoll = false;
};
