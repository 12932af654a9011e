// The enemy of every level: it takes each weapon's hit (damage, "Injured" below half,
// health bar, death) and the kind's extra: a balloon pins the struck body part to itself
// through the IK rig, a chicken disturbs an enemy of the chicken kind and joins its eyes'
// round of targets.
#pragma once

#include "game/enemies/enemy.h"

class Enemy1 : public Enemy {
public:
    void Initialize(::WeaponType weapon, bool useRagdoll) override;
    void OnHit(Weapon* weapon, engine::Vec3 hitVector, const engine::Collision& collision) override;

private:
    void PinStruckPart(Weapon* weapon, const engine::Collision& collision);
};
