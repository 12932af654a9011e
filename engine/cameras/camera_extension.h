// A component beside a virtual camera that adjusts what the camera computes: after each
// stage of that camera's pipeline the camera calls every enabled extension on its object,
// in component order, with the state as it stands.
#pragma once

#include "engine/cameras/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Component {
public:
    // Called after `stage` has written `state`; what it writes there is what the later
    // stages and the brain see. Runs every frame for every stage: keep it free of
    // allocation.
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime);
};

}  // namespace engine
