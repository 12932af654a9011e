// A knife: spins about its own x axis while thrown and sticks where it touches.
#pragma once

#include "game/weapons/weapon.h"

class Knife : public Weapon {
public:
    // Degrees per second of game time while thrown.
    float rotateionSpeed = 0.0f;

    static void Reflect(engine::TypeBuilder<Knife>& t);

    void Initialize() override;
    void OnMove() override;
    // Sticks at the contact point; pushes only an enemy that still lives.
    void OnHit(const engine::Collision& collision, Enemy* enemy) override;
};
