// How the view changes from one live virtual camera to the next: a designer-set default on
// the brain, and optional blends for particular pairs of cameras.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/value_type.h"

namespace engine {

class VirtualCamera;

enum class CameraBlendStyle {
    Cut,        // the new camera at once
    EaseInOut,  // slow at both ends
    Linear,
};

struct CameraBlendDefinition {
    CameraBlendStyle m_Style = CameraBlendStyle::EaseInOut;
    float m_Time = 2.0f;  // seconds; 0 cuts

    static void Reflect(StructBuilder<CameraBlendDefinition>& s);
};

// A blend for the change from `m_From` to `m_To`; an unset camera stands for any camera.
struct CameraPairBlend {
    Handle<VirtualCamera> m_From;
    Handle<VirtualCamera> m_To;
    CameraBlendDefinition m_Blend;

    static void Reflect(StructBuilder<CameraPairBlend>& s);
};

// The weight of the new camera at a fraction `t` (0..1) of the blend's time.
float EvaluateCameraBlend(CameraBlendStyle style, float t);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraBlendStyle, {"Cut", 0}, {"EaseInOut", 1}, {"Linear", 2})
