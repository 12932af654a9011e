/*
 * Lists the lens fields for reflection and mixes two camera states for the brain's blends. Place,
 * turn, up direction and lens are interpolated; the look-at fields come unmixed from the second
 * state.
 */
#include "engine/cameras/camera_state.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

void LensSettings::Reflect(StructBuilder<LensSettings>& s) {
    s.Field("m_FieldOfView", &LensSettings::m_FieldOfView)
        .Field("m_NearClipPlane", &LensSettings::m_NearClipPlane)
        .Field("m_FarClipPlane", &LensSettings::m_FarClipPlane);
}

CameraState BlendCameraStates(const CameraState& a, const CameraState& b, float t) {
    t = Clamp01(t);
    CameraState out = b;
    out.rawPosition = a.rawPosition + (b.rawPosition - a.rawPosition) * t;
    // Spherical, so that a half-way turn keeps an even pace across the blend.
    Quat to = b.rawOrientation;
    // A quaternion and its negative are the same turn. A negative dot product means the pair spans
    // the long way round, say 340 degrees instead of 20, so one is flipped.
    if (glm::dot(a.rawOrientation, to) < 0.0f) to = -to;
    out.rawOrientation = glm::normalize(glm::slerp(a.rawOrientation, to, t));
    out.referenceUp = SafeNormalize(a.referenceUp + (b.referenceUp - a.referenceUp) * t);
    out.lens.m_FieldOfView = Lerp(a.lens.m_FieldOfView, b.lens.m_FieldOfView, t);
    out.lens.m_NearClipPlane = Lerp(a.lens.m_NearClipPlane, b.lens.m_NearClipPlane, t);
    out.lens.m_FarClipPlane = Lerp(a.lens.m_FarClipPlane, b.lens.m_FarClipPlane, t);
    return out;
}

}  // namespace engine
