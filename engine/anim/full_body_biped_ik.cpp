/*
 * Moves a figure's pelvis and then bends its arms and legs so that hands and feet reach for their
 * targets. A solve puts back the pose it started from last time, shifts the pelvis by a blend of
 * the effectors' pulls, solves the four limbs and records the result. The limbs are measured only
 * after the shift, because moving the pelvis moves whatever hangs from it. The record comes last,
 * so that the next solve can tell its own output from a newly animated pose; m_Pose carries that
 * between frames.
 */
#include "engine/anim/full_body_biped_ik.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/detail/phase_components.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FullBodyBipedIK, engine::Component)

namespace {

using IKList = detail::PhaseComponents<FullBodyBipedIK, Phase::BipedIK>;
constexpr float kEpsilon = 1e-5f;

bool IsActive(const IKEffector& e) { return e.target && e.positionWeight > 0.0f; }

// The turn that takes direction `from` onto `to`; identity when either is too short.
Quat RotationBetween(const Vec3& from, const Vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < kEpsilon || lt < kEpsilon) return IdentityQuat();
    // glm::rotation expects unit vectors, hence the divisions, which the length test above keeps
    // away from zero.
    return glm::rotation(from / lf, to / lt);
}

// A direction square to `dir`, for a limb held straight along it.
Vec3 AnyPerpendicular(const Vec3& dir) {
    // The cross product of nearly parallel vectors is close to zero and cannot be normalised
    // reliably. A `dir` of (0, 1, 0) fails the 0.9 test and is crossed with kRight instead.
    const Vec3 hint = std::abs(dir.y) < 0.9f ? axis::kUp : axis::kRight;
    return glm::normalize(glm::cross(dir, hint));
}

}  // namespace

void FullBodyBipedIK::Reflect(TypeBuilder<FullBodyBipedIK>& t) {
    t.Field("m_References", &FullBodyBipedIK::m_References)
        .Field("m_Body", &FullBodyBipedIK::m_Body)
        .Field("m_LeftShoulder", &FullBodyBipedIK::m_LeftShoulder)
        .Field("m_RightShoulder", &FullBodyBipedIK::m_RightShoulder)
        .Field("m_LeftHand", &FullBodyBipedIK::m_LeftHand)
        .Field("m_RightHand", &FullBodyBipedIK::m_RightHand)
        .Field("m_LeftFoot", &FullBodyBipedIK::m_LeftFoot)
        .Field("m_RightFoot", &FullBodyBipedIK::m_RightFoot);
}

IKEffector& FullBodyBipedIK::GetEffector(BipedEffector which) {
    switch (which) {
        case BipedEffector::Body: return m_Body;
        case BipedEffector::LeftShoulder: return m_LeftShoulder;
        case BipedEffector::RightShoulder: return m_RightShoulder;
        case BipedEffector::LeftHand: return m_LeftHand;
        case BipedEffector::RightHand: return m_RightHand;
        case BipedEffector::LeftFoot: return m_LeftFoot;
        // Shares the final return, so a value outside the enum also yields the right foot.
        case BipedEffector::RightFoot: break;
    }
    return m_RightFoot;
}

void FullBodyBipedIK::OnEnable() { detail::JoinPhase<FullBodyBipedIK, Phase::BipedIK>(*this, m_IsRegistered); }

void FullBodyBipedIK::OnDisable() { detail::LeavePhase<FullBodyBipedIK, Phase::BipedIK>(*this, m_IsRegistered); }

// The order here fixes which m_Pose slot belongs to which bone. A missing bone stays in the list
// as null so that the others keep their slots. Hands and feet are absent because the solver never
// writes them.
std::array<Transform*, FullBodyBipedIK::kPoseBones> FullBodyBipedIK::PoseBones() const {
    const BipedBones& r = m_References;
    return {r.pelvis.Get(),    r.leftUpperArm.Get(), r.leftForearm.Get(), r.rightUpperArm.Get(),
            r.rightForearm.Get(), r.leftThigh.Get(), r.leftCalf.Get(),    r.rightThigh.Get(),
            r.rightCalf.Get()};
}

void FullBodyBipedIK::RestoreBasePose() {
    const auto bones = PoseBones();
    for (int i = 0; i < kPoseBones; ++i) {
        Transform* bone = bones[static_cast<std::size_t>(i)];
        PoseSlot& slot = m_Pose[static_cast<std::size_t>(i)];
        if (!bone) continue;
        // Untouched since our last solve: start again from the pose before it. Otherwise
        // animation (or the ragdoll) moved the bone, and that is the new starting pose.
        const bool isOurs = slot.hasWritten && bone->GetLocalPosition() == slot.writtenPosition &&
                            bone->GetLocalRotation() == slot.writtenRotation;
        // The comparison is exact and in local space, so a moved parent does not count as a change
        // to the bone. With a weight of 0.5 and a target 2 units away, the hand ends 1 unit away
        // each frame; without the restore it would creep on to 0.5, then 0.25.
        if (isOurs) {
            bone->SetLocalPose(slot.basePosition, slot.baseRotation);
        } else {
            slot.basePosition = bone->GetLocalPosition();
            slot.baseRotation = bone->GetLocalRotation();
        }
    }
}

void FullBodyBipedIK::RememberWrittenPose() {
    const auto bones = PoseBones();
    for (int i = 0; i < kPoseBones; ++i) {
        Transform* bone = bones[static_cast<std::size_t>(i)];
        PoseSlot& slot = m_Pose[static_cast<std::size_t>(i)];
        // Clearing the flag for a missing bone makes one assigned later start from its own pose,
        // not from a stale slot.
        slot.hasWritten = bone != nullptr;
        if (!bone) continue;
        slot.writtenPosition = bone->GetLocalPosition();
        slot.writtenRotation = bone->GetLocalRotation();
    }
}

Vec3 FullBodyBipedIK::PelvisShift() const {
    Transform* pelvis = m_References.pelvis.Get();
    if (!pelvis) return Vec3(0.0f);
    Vec3 total(0.0f);
    float weights = 0.0f;
    auto pull = [&](const IKEffector& e, const Vec3& delta) {
        // A body pull of 2 units at weight 0.5 alone gives a shift of 1. Two pulls of weight 1,
        // one of 2 units and one of 0, total 2 over a weight of 2, so again 1.
        total += e.positionWeight * delta;
        weights += e.positionWeight;
    };
    if (IsActive(m_Body)) pull(m_Body, m_Body.target->GetPosition() - pelvis->GetPosition());
    // Shoulders move the torso, and so the pelvis, towards their targets.
    auto shoulder = [&](const IKEffector& e, Transform* upperArm) {
        if (IsActive(e) && upperArm) pull(e, e.target->GetPosition() - upperArm->GetPosition());
    };
    shoulder(m_LeftShoulder, m_References.leftUpperArm.Get());
    shoulder(m_RightShoulder, m_References.rightUpperArm.Get());
    // An end effector out of its limb's reach drags the body by the distance it lacks.
    auto overreach = [&](const IKEffector& e, Transform* upper, Transform* lower, Transform* end) {
        if (!IsActive(e) || !upper || !lower || !end) return;
        const float reach = glm::length(lower->GetPosition() - upper->GetPosition()) +
                            glm::length(end->GetPosition() - lower->GetPosition());
        const Vec3 toTarget = e.target->GetPosition() - upper->GetPosition();
        const float distance = glm::length(toTarget);
        // With a reach of 1.5 and a target at distance 2, the factor is 0.25 and the pull 0.5
        // units long. A target within reach adds no weight either, so it does not dilute the other
        // pulls.
        if (distance > reach + kEpsilon) pull(e, toTarget * ((distance - reach) / distance));
    };
    const BipedBones& r = m_References;
    overreach(m_LeftHand, r.leftUpperArm.Get(), r.leftForearm.Get(), r.leftHand.Get());
    overreach(m_RightHand, r.rightUpperArm.Get(), r.rightForearm.Get(), r.rightHand.Get());
    overreach(m_LeftFoot, r.leftThigh.Get(), r.leftCalf.Get(), r.leftFoot.Get());
    overreach(m_RightFoot, r.rightThigh.Get(), r.rightCalf.Get(), r.rightFoot.Get());
    // Several pulls average out instead of adding up past the strongest.
    return weights > 1.0f ? total / weights : total;
}

// Places the middle joint by the law of cosines, then turns the upper bone towards it and the
// lower bone towards the goal. Only rotations are written, so the bones keep their lengths.
void FullBodyBipedIK::SolveLimb(Transform* upper, Transform* lower, Transform* end, const IKEffector& effector) {
    if (!upper || !lower || !end || !IsActive(effector)) return;
    const Vec3 a = upper->GetPosition();
    Vec3 b = lower->GetPosition();
    Vec3 c = end->GetPosition();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (l1 < kEpsilon || l2 < kEpsilon) return;
    // The weight moves the goal along the straight line from the animated end to the target; it
    // does not blend rotations.
    const Vec3 goal = c + (effector.target->GetPosition() - c) * effector.positionWeight;
    const Vec3 toGoal = goal - a;
    float d = glm::length(toGoal);
    if (d < kEpsilon) return;
    const Vec3 dir = toGoal / d;
    // Keeps d within what the two bones can span as a triangle. With both bones 1 long, a goal at
    // 3 becomes 1.9999, an almost straight limb.
    d = Clamp(d, std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    // For l1 = 3, l2 = 4 and d = 5 this gives (9 + 25 - 16) / 30 = 0.6 and sinA = 0.8, which puts
    // the middle joint 1.8 along `dir` and 2.4 to the side.
    const float cosA = Clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(1.0f - cosA * cosA);
    // The limb keeps bending the way it bends now.
    Vec3 bend = (b - a) - glm::dot(b - a, dir) * dir;
    // An upper bone lying along `dir` shows no bending side, so the lower bone is asked; if that
    // fails too, any perpendicular serves.
    if (glm::length(bend) < kEpsilon) bend = (b - c) - glm::dot(b - c, dir) * dir;
    bend = glm::length(bend) < kEpsilon ? AnyPerpendicular(dir) : glm::normalize(bend);
    const Vec3 middle = a + l1 * (cosA * dir + sinA * bend);
    upper->SetRotation(RotationBetween(b - a, middle - a) * upper->GetRotation());
    // Turning the upper bone has carried the lower bone and the end along, so both are read again
    // before the second turn.
    b = lower->GetPosition();
    c = end->GetPosition();
    lower->SetRotation(RotationBetween(c - b, a + dir * d - b) * lower->GetRotation());
}

void FullBodyBipedIK::Solve() {
    RestoreBasePose();
    if (Transform* pelvis = m_References.pelvis.Get()) {
        const Vec3 shift = PelvisShift();
        if (glm::length(shift) > 0.0f) pelvis->SetPosition(pelvis->GetPosition() + shift);
    }
    const BipedBones& r = m_References;
    // The body and shoulder effectors have no step of their own here: their whole effect is in the
    // pelvis shift.
    SolveLimb(r.leftUpperArm.Get(), r.leftForearm.Get(), r.leftHand.Get(), m_LeftHand);
    SolveLimb(r.rightUpperArm.Get(), r.rightForearm.Get(), r.rightHand.Get(), m_RightHand);
    SolveLimb(r.leftThigh.Get(), r.leftCalf.Get(), r.leftFoot.Get(), m_LeftFoot);
    SolveLimb(r.rightThigh.Get(), r.rightCalf.Get(), r.rightFoot.Get(), m_RightFoot);
    RememberWrittenPose();
}

}  // namespace engine
