// Pins the x and y of a virtual camera's place to fixed values once its body stage has
// placed it; z stays where the body stage put it.
#pragma once

#include "engine/cameras/camera_extension.h"
#include "engine/core/type_registry.h"

class LockCameraZ : public engine::CameraExtension {
public:
    float m_XPosition = 10.0f;
    float m_YPosition = 10.0f;

    static void Reflect(engine::TypeBuilder<LockCameraZ>& t);

    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;
};
