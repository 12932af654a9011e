/*
 * Hands the view from one virtual camera to another by rewriting all three priorities in one call,
 * so no camera keeps a priority from an earlier focus. Targets are set apart from priorities:
 * Initialize and StartShooting aim the follow-weapon camera, FocusOnDeadEnemy the enemy camera.
 */
#include "game/ui/camera_manager.h"

ENGINE_REGISTER_COMPONENT(CameraManager, engine::Component)

void CameraManager::Reflect(engine::TypeBuilder<CameraManager>& t) {
    // The virtual cameras are dereferenced without a check, hence kRequired; slingshotTransform is
    // merely passed on as a pointer.
    t.Field("slingshotTransform", &CameraManager::slingshotTransform)
        .Field("slingShotVirtualCamera", &CameraManager::slingShotVirtualCamera, engine::kRequired)
        .Field("followWeaponVirtualCamera", &CameraManager::followWeaponVirtualCamera, engine::kRequired)
        .Field("m_EnemyVirtualCamera", &CameraManager::m_EnemyVirtualCamera, engine::kRequired)
        .Field("m_Camera", &CameraManager::m_Camera, engine::kRequired)
        .Operation("StartShooting", &CameraManager::StartShooting)
        .Operation("FocusOnSlingShot", &CameraManager::FocusOnSlingShot)
        .Operation("FocusOnWeapon", &CameraManager::FocusOnWeapon)
        .Operation("FocusOnDeadEnemy", &CameraManager::FocusOnDeadEnemy)
        .Operation("Initialize", &CameraManager::Initialize);
}

void CameraManager::SetPriorities(int slingshot, int followWeapon, int enemy) {
    slingShotVirtualCamera->SetPriority(slingshot);
    followWeaponVirtualCamera->SetPriority(followWeapon);
    m_EnemyVirtualCamera->SetPriority(enemy);
}

void CameraManager::StartShooting(engine::Transform* weaponsParent) {
    // Targets come before priorities, so the camera already aims at the group when it takes the
    // view.
    followWeaponVirtualCamera->SetFollow(weaponsParent);
    followWeaponVirtualCamera->SetLookAt(weaponsParent);
    SetPriorities(0, 1, 0);
}

void CameraManager::FocusOnSlingShot() { SetPriorities(1, 0, 0); }

// The enemy camera keeps the look-at target it already has.
void CameraManager::FocusOnWeapon() { SetPriorities(0, 0, 1); }

void CameraManager::FocusOnDeadEnemy(engine::Transform* _Target) {
    m_EnemyVirtualCamera->SetLookAt(_Target);
    SetPriorities(0, 0, 1);
}

void CameraManager::Initialize() {
    followWeaponVirtualCamera->SetFollow(slingshotTransform.Get());
    followWeaponVirtualCamera->SetLookAt(slingshotTransform.Get());
}
