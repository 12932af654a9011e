// Base of the figures the weapons strike: hit points, the eyes, the end-camera point and
// the death.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
}
class EyesController;
class Weapon;

class Enemy : public engine::Component {
public:
    // Raised at the start of each run of EnemyDied; an event of this enemy alone.
    engine::Event<> OnEnemyDead;
    engine::Handle<EyesController> m_EyesController;
    bool UseRagdoll = false;
    bool HaveSperatedWeaponType = false;
    // Where the end camera looks when this enemy is the last to die.
    engine::Handle<engine::Transform> m_EndCameraLook;

    static void Reflect(engine::TypeBuilder<Enemy>& t);

    std::int32_t HP() const { return m_hP; }
    void SetHP(std::int32_t value) { m_hP = value; }

    virtual void Initialize(::WeaponType weaponType, bool useRagdoll);
    virtual void OnHit(Weapon* weapon, engine::Vec3 hitVector, const engine::Collision& collision) = 0;
    void EnemyDied();

protected:
    ::WeaponType WeaponType = ::WeaponType::Bullet;
    std::int32_t m_hP = 0;
    std::int32_t TotalHP = 0;
};
