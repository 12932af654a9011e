// Brings the level's gates to life: multiplier gates change the weapon count, obstacle gates
// knock weapons out, and moving doors pause from each launch until the group nears the enemy.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class Weapon;

class GatesManager : public engine::Component {
public:
    // Raised with each weapon that touches an obstacle gate.
    static inline engine::Event<Weapon*> OnWeaponHitObstacle;

    void Initialize();
    // Pauses every moving door.
    void StartShooting();
    // Lets every moving door move on.
    void StopShooting();
};
