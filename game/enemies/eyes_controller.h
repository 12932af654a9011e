// The cartoon eyes of an enemy: they follow a look target, blink at a survived hit and turn
// to crosses at death.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

class Weapon;

class EyesController : public engine::Component {
public:
    void LookAtTarget(engine::Transform* _TargetTransform);
    void AddEyeTarget(Weapon* _TargetWeapon);
    // The blink of a survived hit.
    void OnHitEyes();
    void DeadEyes();

private:
    engine::Handle<engine::Transform> m_LookTarget;
};
