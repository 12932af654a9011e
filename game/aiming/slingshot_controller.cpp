#include "game/aiming/slingshot_controller.h"

#include "game/weapons/weapon_manager.h"

ENGINE_REGISTER_COMPONENT(SlingshotController, engine::Component)

void SlingshotController::Reflect(engine::TypeBuilder<SlingshotController>& t) {
    t.Field("m_CanAim", &SlingshotController::m_CanAim)
        .Field("m_WeaponPosition", &SlingshotController::m_WeaponPosition)
        .Field("m_WeaponManagerObject", &SlingshotController::m_WeaponManagerObject)
        .Field("m_WeaponManager", &SlingshotController::m_WeaponManager)
        .Field("m_WeaponType", &SlingshotController::m_WeaponType);
}

WeaponManager* SlingshotController::InitializeWeaponGroup() {
    engine::GameObject* group = engine::Instantiate(m_WeaponManagerObject.Get(), m_WeaponPosition.Get());
    group->GetTransform()->SetLocalPosition(engine::Vec3(0.0f));
    group->GetTransform()->SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    m_WeaponManager = group->GetComponent<WeaponManager>();
    m_WeaponManager->Initialize(m_WeaponType, false);
    return m_WeaponManager.Get();
}

void SlingshotController::StartAiming() {}

void SlingshotController::DragAim(engine::Vec2 _Displacement) {
    if (!m_CanAim) return;
    m_XCurve = _Displacement.x + 0.01f;
}

void SlingshotController::Shoot() {
    if (!m_CanAim) return;
    m_CanAim = false;
    OnShoot.Raise();
}
