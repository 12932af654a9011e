// A chicken: instead of sticking in the enemy it flies endless laps of its own where it
// struck, and lands once the enemy dies.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/weapons/weapon.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class Chicken : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<Chicken>& t);

    void Initialize() override;
    void OnMove() override;
    // Leaves the group and flies its laps; lands at a later death of `enemy`.
    void OnHit(const engine::Collision& collision, Enemy* enemy) override;
    // The launch, then the flying animation.
    void Shoot() override;

private:
    // Stops the laps of `lap` and lets the chicken drop to the ground, then stand.
    void Land(engine::TweenHandle lap);

    // Bool parameters "Fly" and "Idle A".
    engine::Handle<engine::Animator> m_animator;
    // Parent of the lap's points; it stays behind in the world at the hit.
    engine::Handle<engine::Transform> pathsParent;
    // The lap's points, in order.
    std::vector<engine::Handle<engine::Transform>> m_movePath;
    engine::Handle<engine::Transform> lookAt;
    // Bursts at the end of every lap.
    engine::Handle<engine::ParticleSystem> m_HitParticle;
};
