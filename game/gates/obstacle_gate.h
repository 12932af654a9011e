// A solid gate that knocks out every weapon that touches it. The hits reach the game
// through the gates manager's event; this gate's own event is never raised.
#pragma once

#include "engine/core/event.h"
#include "game/gates/gate.h"

class Weapon;

class ObstacleGate : public Gate {
public:
    static inline engine::Event<Weapon*> OnWeaponHitObstacle;

    static void Reflect(engine::TypeBuilder<ObstacleGate>&) {}

    // The door, when movable, and nothing else.
    void Initialize() override;
};
