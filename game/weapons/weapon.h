// Base of the weapon kinds: one projectile of a weapon group, taken from the pool of its kind.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
}
class Enemy;

class Weapon : public engine::Component {
public:
    // Set by the collision observer when it accepts a contact with an enemy part.
    bool Hitted = false;
    ::WeaponType WeaponType = ::WeaponType::Bullet;
    bool IsThrowed = false;
    std::int32_t Damage = 0;

    // Raised at the end of the common hit with the weapon that struck.
    static inline engine::Event<Weapon*> OnHitEvent;

    static void Reflect(engine::TypeBuilder<Weapon>& t);

    virtual void Initialize() = 0;
    virtual void OnMove() = 0;
    // `enemy` is null when no enemy was found above the struck part.
    virtual void OnHit(const engine::Collision& collision, Enemy* enemy);
    virtual void Shoot();
    virtual void Recycle();
};
