// Base of the weapon kinds: one projectile of a weapon group, taken from the pool of its
// kind. It holds what every kind shares: the first half of a hit, the launch and the
// return to the pool.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
class Collider;
class Rigidbody;
}  // namespace engine
class Enemy;
class PoolScript;

class Weapon : public engine::Component {
public:
    // Set by the collision observer when it accepts a contact with an enemy part; while
    // set, the weapon's later contacts are ignored and the end of the flight leaves it be.
    bool Hitted = false;

protected:
    engine::Handle<engine::Rigidbody> m_rigidbody;

public:
    ::WeaponType WeaponType = ::WeaponType::Bullet;
    // The template's own calls at each launch.
    engine::EventList OnShootEvent;
    // From the launch until the return to the pool.
    bool IsThrowed = false;
    engine::Handle<engine::Collider> Collider;
    // Hit points one hit takes from the enemy.
    std::int32_t Damage = 0;
    // The trail child, active only while the weapon flies.
    engine::Handle<engine::GameObject> m_TrailRenderer;

    // Raised at the end of the common hit with the weapon that struck.
    static inline engine::Event<Weapon*> OnHitEvent;
    // Raised with each push a kind asks the hub for, before the hub applies it. Lets the
    // push table be watched without an enemy that can be pushed.
    static inline engine::Event<Enemy*, std::int32_t> OnPushRequested;

    static void Reflect(engine::TypeBuilder<Weapon>& t);

    // Readies a weapon just taken from the pool and put into a group.
    virtual void Initialize() = 0;
    // Once a frame while observed.
    virtual void OnMove() = 0;
    // The common hit: haptic, collider off, kinematic, hit effect, trail off, OnHitEvent.
    // `enemy` is null when no enemy was found above the struck part. Kinds run this first.
    virtual void OnHit(const engine::Collision& collision, Enemy* enemy);
    // The launch: trail on, thrown, the template's own calls.
    virtual void Shoot();
    // Back to the pool: physics reset, flags cleared, at the world origin, inactive.
    virtual void Recycle();

protected:
    // What a kind's Initialize shares: facing world +z, not thrown.
    void ResetForGroup();
    // A push on the struck body part through the hub.
    void PushStruckPart(Enemy* enemy, const engine::Collision& collision, std::int32_t force);

private:
    PoolScript* m_Pool() const;
};
