/*
 * Describes the camera blend structs' fields by name for reflection, and turns the elapsed
 * fraction of a blend into the new camera's weight.
 */
#include "engine/cameras/camera_blend.h"

#include "engine/cameras/virtual_camera.h"
#include "engine/math/conventions.h"

namespace engine {

void CameraBlendDefinition::Reflect(StructBuilder<CameraBlendDefinition>& s) {
    s.Field("m_Style", &CameraBlendDefinition::m_Style).Field("m_Time", &CameraBlendDefinition::m_Time);
}

void CameraPairBlend::Reflect(StructBuilder<CameraPairBlend>& s) {
    s.Field("m_From", &CameraPairBlend::m_From)
        .Field("m_To", &CameraPairBlend::m_To)
        .Field("m_Blend", &CameraPairBlend::m_Blend);
}

float EvaluateCameraBlend(CameraBlendStyle style, float t) {
    t = Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::EaseInOut:
            // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625; the slope is zero at both ends.
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::Linear:
            return t;
    }
    return 1.0f;
}

}  // namespace engine
