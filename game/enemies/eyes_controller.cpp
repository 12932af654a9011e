#include "game/enemies/eyes_controller.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(EyesController, engine::Component)

void EyesController::LookAtTarget(engine::Transform* _TargetTransform) { m_LookTarget = _TargetTransform; }

void EyesController::AddEyeTarget(Weapon*) {}

void EyesController::OnHitEyes() {}

void EyesController::DeadEyes() {}
