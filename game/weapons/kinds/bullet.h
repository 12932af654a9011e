// A bullet: stays inside the part it struck with its model hidden.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/weapons/weapon.h"

class Bullet : public Weapon {
public:
    // The visible model inside the template.
    engine::Handle<engine::GameObject> m_BulletMesh;

    static void Reflect(engine::TypeBuilder<Bullet>& t);

    void Initialize() override;
    void OnMove() override;
    void OnHit(const engine::Collision& collision, Enemy* enemy) override;
};
