/*
 * Takes x and z from the main camera's forward and y from the object's own; without a main camera
 * the facing stays unchanged.
 */
#include "game/enemies/billboard_ui.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

ENGINE_REGISTER_COMPONENT(BillboardUI, engine::Component)

void BillboardUI::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 heading = camera->GetTransform()->Forward();
    engine::Transform* self = GetTransform();
    self->SetForward({heading.x, self->Forward().y, heading.z});
}
