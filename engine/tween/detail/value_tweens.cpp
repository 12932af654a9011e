/*
 * Turns a Transform, or moves it along a curve and can face it along the way, from the eased
 * fraction passed to Apply. OnStart has to run first, since it reads where the target stands.
 */
#include "engine/tween/detail/value_tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

RotateTween::RotateTween(Transform& target, const Quat& end, float duration)
    : TweenBase(HandleBase(&target), duration), m_Target(&target), m_End(end) {}

void RotateTween::OnStart() { m_Start = m_Target->GetRotation(); }

void RotateTween::Apply(float eased) {
    // glm's slerp takes the short way round and extrapolates for overshooting eases.
    m_Target->SetRotation(glm::normalize(glm::slerp(m_Start, m_End, eased)));
}

void RotateTween::OnIncrement() {
    // The turn from start to end is taken before either changes: 0 to 90 degrees about one axis
    // becomes 90 to 180.
    const Quat step = m_End * glm::inverse(m_Start);
    m_Start = m_End;
    m_End = glm::normalize(step * m_End);
}

PathTween::PathTween(Transform& target, std::vector<Vec3> points, float duration,
                     const PathOptions& options)
    : TweenBase(HandleBase(&target), duration),
      m_Target(&target),
      m_Points(std::move(points)),
      m_Options(options) {}

void PathTween::OnStart() {
    std::vector<Vec3> waypoints;
    waypoints.reserve(m_Points.size() + 1);
    // The target's current position is the first waypoint, so even a single given point makes a
    // segment.
    waypoints.push_back(m_Target->GetPosition());
    waypoints.insert(waypoints.end(), m_Points.begin(), m_Points.end());
    m_Path = CatmullRomPath(std::move(waypoints), m_Options.resolution);
    m_LastFraction = 0.0f;
}

void PathTween::Apply(float eased) {
    m_Target->SetPosition(m_Path.PointAt(eased));
    // Face compares with the previous fraction, so m_LastFraction is updated after it.
    if (m_Options.lookAhead > 0.0f) Face(eased);
    m_LastFraction = eased;
}

void PathTween::Face(float fraction) {
    const float ahead = m_Options.lookAhead;
    const bool isBackward = fraction < m_LastFraction;
    // Near the end there is nothing left ahead: face along the last stretch instead.
    float from = fraction;
    float to = isBackward ? fraction - ahead : fraction + ahead;
    // With a lookAhead of 0.1, fraction 0.95 faces from 0.9 to 1.
    if (to > 1.0f) {
        to = 1.0f;
        from = 1.0f - ahead;
    } else if (to < 0.0f) {
        to = 0.0f;
        from = ahead;
    }
    const Vec3 direction = m_Path.PointAt(to) - m_Path.PointAt(from);
    // Two points that coincide give no direction, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    Vec3 look = QuatToEuler(LookRotation(direction));
    const AxisLock lock = m_Options.rotationLock;
    if (lock != AxisLock::None) {
        const Vec3 current = m_Target->GetEulerAngles();
        if (HasAxis(lock, AxisLock::X)) look.x = current.x;
        if (HasAxis(lock, AxisLock::Y)) look.y = current.y;
        if (HasAxis(lock, AxisLock::Z)) look.z = current.z;
    }
    m_Target->SetRotation(EulerToQuat(look));
}

void PathTween::OnIncrement() {
    const auto& w = m_Path.Waypoints();
    // A path from x = 0 to x = 5 next runs from 5 to 10.
    m_Path.Translate(w.back() - w.front());
    // Without this reset, the next loop's small fractions would look like backward movement to
    // Face.
    m_LastFraction = 0.0f;
}

}  // namespace engine::detail
