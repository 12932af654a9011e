#include "engine/math/conventions.h"

#include <cmath>

namespace engine {

Quat EulerToQuat(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDegToRad, axis::kRight);
    const Quat qy = glm::angleAxis(d.y * kDegToRad, axis::kUp);
    const Quat qz = glm::angleAxis(d.z * kDegToRad, axis::kForward);
    return qy * qx * qz;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a value just below 0 can round back up to 360.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

Vec3 QuatToEuler(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]. Names below are rRowCol of R = Ry * Rx * Rz.
    const float r12 = m[2][1], r02 = m[2][0], r22 = m[2][2];
    const float r10 = m[0][1], r11 = m[1][1], r20 = m[0][2], r00 = m[0][0];
    const float sx = Clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-r20, r00);
        z = 0.0f;
    }
    return {Repeat360(x * kRadToDeg), Repeat360(y * kRadToDeg), Repeat360(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, const Vec3& a) {
    const float len = glm::length(a);
    if (len < 1e-8f) return IdentityQuat();
    return glm::angleAxis(degrees * kDegToRad, a / len);
}

Vec3 SafeNormalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vec3(0.0f);
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const Vec3 f = SafeNormalize(forwardIn);
    if (f == Vec3(0.0f)) return IdentityQuat();
    Vec3 up = SafeNormalize(upIn);
    if (up == Vec3(0.0f)) up = axis::kUp;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward runs along the up hint: any perpendicular up will do, pick a stable one.
        const Vec3 alt = std::fabs(f.y) < 0.9f ? axis::kUp : axis::kForward;
        right = glm::cross(alt, f);
    }
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    glm::mat3 basis(right, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Nlerp(const Quat& a, const Quat& bIn, float t) {
    t = Clamp01(t);
    Quat b = bIn;
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                 a.z + (b.z - a.z) * t);
    const float len = glm::length(r);
    return len > 1e-8f ? r / len : IdentityQuat();
}

}  // namespace engine
