/*
 * Overwrites two coordinates of the camera state in place, so the fixed values win over what the
 * body stage computed.
 */
#include "game/ui/lock_camera_z.h"

ENGINE_REGISTER_COMPONENT(LockCameraZ, engine::CameraExtension)

void LockCameraZ::Reflect(engine::TypeBuilder<LockCameraZ>& t) {
    t.Field("m_XPosition", &LockCameraZ::m_XPosition).Field("m_YPosition", &LockCameraZ::m_YPosition);
}

void LockCameraZ::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                            engine::CameraState& state, float) {
    // Calls for other stages leave the state as it is, so their own work on it is kept.
    if (stage != engine::CameraStage::Body) return;
    state.rawPosition.x = m_XPosition;
    state.rawPosition.y = m_YPosition;
}
