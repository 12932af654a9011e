// The engine's conventions over GLM: y up, z forward, x right; angles in degrees at the
// API; euler angles apply z, then x, then y, and read back in 0..360.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// 2π in single precision, as the path and ring maths use it.
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

// Rotation from euler angles in degrees, applied z first, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation of `degrees` about `axis` (normalised inside; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward parallel to `up` picks another up: always finite.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::kUp);
// Normalised linear interpolation of rotations, taking the short way; t clamped to [0, 1].
Quat Nlerp(const Quat& a, const Quat& b, float t);
// The zero vector stays zero instead of becoming NaN.
Vec3 SafeNormalize(const Vec3& v);

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// +1 for v >= 0, -1 otherwise (so NaN gives -1).
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);

}  // namespace engine
