/*
 * Registers the extension base and gives its stage callback an empty default.
 */
#include "engine/cameras/camera_extension.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraExtension, engine::Component)

void CameraExtension::PostPipelineStageCallback(VirtualCamera&, CameraStage, CameraState&, float) {}

}  // namespace engine
