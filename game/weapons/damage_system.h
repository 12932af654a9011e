// A hit effect base declared beside Weapon for a design that was not taken up: nothing
// derives from it or uses it.
#pragma once

#include "engine/core/component.h"

namespace engine {
struct Collision;
}
class Enemy;
class Weapon;

class DamageSystem : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void OnHit(Weapon* weapon, const engine::Collision& enemyCollision, Enemy* enemy) = 0;
};
