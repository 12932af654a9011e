// Gives every observed weapon a collision observer and dispatches its hits on enemies:
// the weapon is marked as struck, the enemy above the struck part takes the hit, the hub
// hears of it, and the weapon's own hit runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/util/observer_dictionaries.h"

namespace engine {
struct Collision;
}
class Enemy;
class Weapon;

class AmmoCollisionObserverManager : public engine::Component {
public:
    // Raised for each accepted hit on a found enemy, after the enemy took it.
    static inline engine::Event<Enemy*, Weapon*> OnHitEvent;

    static void Reflect(engine::TypeBuilder<AmmoCollisionObserverManager>& t);

    // Starts with an empty map, whatever the scene stored.
    void Initialize();
    // Switches the weapon's observer on, making it the first time.
    void StartObserve(Weapon* weapon);
    void StopObserve(Weapon* weapon);
    // The hit dispatch; `enemy` may be null.
    void OnHit(Weapon* weapon, const engine::Collision& collisionEnemy, Enemy* enemy);

    void OnBeforeSerialize() override { m_collisionObservers.OnBeforeSerialize(); }
    void OnAfterDeserialize() override { m_collisionObservers.OnAfterDeserialize(); }

private:
    // Only struck parts tagged "Enemy", and only the weapon's first accepted one.
    void FilterCollision(Weapon* weapon, const engine::Collision& collision);

    AmmoCollisionObserverDictionary m_collisionObservers;
};
