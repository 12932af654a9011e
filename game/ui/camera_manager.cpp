#include "game/ui/camera_manager.h"

ENGINE_REGISTER_COMPONENT(CameraManager, engine::Component)

void CameraManager::Reflect(engine::TypeBuilder<CameraManager>& t) {
    t.Field("slingshotTransform", &CameraManager::slingshotTransform).Field("m_Camera", &CameraManager::m_Camera);
}

void CameraManager::StartShooting(engine::Transform*) {}

void CameraManager::FocusOnSlingShot() {}

void CameraManager::FocusOnWeapon() {}

void CameraManager::FocusOnDeadEnemy(engine::Transform*) {}

void CameraManager::Initialize() {}
