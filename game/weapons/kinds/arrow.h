// An arrow: sticks a fixed distance behind the point it touched, and throws a killed
// enemy's part harder.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/physics/collision.h"
#include "game/weapons/weapon.h"

class Arrow : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<Arrow>& t);

    void Initialize() override;
    void OnMove() override;
    void OnHit(const engine::Collision& collision, Enemy* enemy) override;

private:
    // A second of small pushes, one a frame. Kept for designers; nothing starts it.
    engine::Routine DeadEffect(engine::Handle<Enemy> enemy, engine::Collision collision,
                               engine::ContactPoint contact);

    // How far behind the contact point, along its own forward, the arrow comes to rest.
    // Fixed, not stored.
    float m_HitOffset = 3.0f;
    bool enemyIsDead = false;
    engine::Handle<Enemy> hittedEnemy;
    engine::Collision _collision;
};
