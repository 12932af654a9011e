// What a virtual camera computes each frame and what the brain hands to the real camera:
// a place, a turn and a lens. Stages of a virtual camera's pipeline fill it in order, and
// extensions may rewrite it after each stage.
#pragma once

#include "engine/core/value_type.h"
#include "engine/math/conventions.h"

namespace engine {

// Perspective settings copied onto the main camera from the live virtual camera.
struct LensSettings {
    float m_FieldOfView = 60.0f;  // vertical, degrees
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;

    static void Reflect(StructBuilder<LensSettings>& s);
};

// The stages of a virtual camera's pipeline, in the order they run.
enum class CameraStage {
    Body = 0,      // places the camera (follow target and offset)
    Aim = 1,       // turns it (towards the look-at target)
    Finalize = 2,  // the finished state, before the brain blends it
};

struct CameraState {
    LensSettings lens;
    // The place the body stage computed; extensions may overwrite it, and the aim stage
    // aims from wherever it ends up.
    Vec3 rawPosition{0.0f};
    Quat rawOrientation{1, 0, 0, 0};
    Vec3 referenceUp = axis::kUp;
    // The point the aim stage looked at, when there was a look-at target.
    bool hasLookAt = false;
    Vec3 lookAtPoint{0.0f};
};

// `a` at t = 0, `b` at t = 1: places and lenses linearly, turns the short way.
CameraState BlendCameraStates(const CameraState& a, const CameraState& b, float t);

}  // namespace engine
