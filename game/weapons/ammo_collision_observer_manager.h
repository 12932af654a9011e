// Gives every observed weapon a collision observer and dispatches its hits on enemies.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
struct Collision;
}
class Enemy;
class Weapon;

class AmmoCollisionObserverManager : public engine::Component {
public:
    // Raised for each accepted hit on a found enemy, after the enemy took it.
    static inline engine::Event<Enemy*, Weapon*> OnHitEvent;

    void Initialize();
    void StartObserve(Weapon* weapon);
    void StopObserve(Weapon* weapon);
    // `enemy` may be null.
    void OnHit(Weapon* weapon, const engine::Collision& collisionEnemy, Enemy* enemy);
};
