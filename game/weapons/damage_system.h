// An alternative hit-effect base that nothing derives from; kept so that stored data
// naming it still loads.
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
