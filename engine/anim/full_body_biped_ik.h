// A full-body inverse-kinematics rig for a two-armed, two-legged figure: seven effectors
// (body, shoulders, hands, feet), each a target transform and a position weight 0..1,
// solved after animation and the ragdoll mixer. We wrote our own small solver because
// the figures are a handful of capsules: the body effector and the shoulders shift the
// pelvis, each limb is an analytic two-bone chain, and a hand or shoulder target beyond
// the arm's reach drags the pelvis after it, so a hand pinned to a rising object lifts
// the figure.
//
// The solve starts each frame from the pose before the last solve (unless animation
// wrote the bones since), so weights blend towards the targets instead of piling up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

namespace engine {

enum class BipedEffector : std::int32_t {
    Body,
    LeftShoulder,
    RightShoulder,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot,
};
inline constexpr int kBipedEffectorCount = 7;

struct IKEffector {
    // What the effector reaches for; none leaves it out of the solve.
    Handle<Transform> target;
    // 0: the pose as animated; 1: the effector on its target.
    float positionWeight = 0.0f;

    Transform* GetTarget() const { return target.Get(); }
    void SetTarget(Transform* t) { target = Handle<Transform>(t); }
    float GetPositionWeight() const { return positionWeight; }
    void SetPositionWeight(float w) { positionWeight = Clamp01(w); }

    static void Reflect(StructBuilder<IKEffector>& b) {
        b.Field("target", &IKEffector::target).Field("positionWeight", &IKEffector::positionWeight);
    }
};

// The bones the solver moves. A limb is upper bone, lower bone and end (hand or foot);
// the shoulder effector acts at the upper arm, the body effector at the pelvis.
struct BipedBones {
    Handle<Transform> pelvis;
    Handle<Transform> leftUpperArm, leftForearm, leftHand;
    Handle<Transform> rightUpperArm, rightForearm, rightHand;
    Handle<Transform> leftThigh, leftCalf, leftFoot;
    Handle<Transform> rightThigh, rightCalf, rightFoot;

    static void Reflect(StructBuilder<BipedBones>& b) {
        b.Field("pelvis", &BipedBones::pelvis)
            .Field("leftUpperArm", &BipedBones::leftUpperArm)
            .Field("leftForearm", &BipedBones::leftForearm)
            .Field("leftHand", &BipedBones::leftHand)
            .Field("rightUpperArm", &BipedBones::rightUpperArm)
            .Field("rightForearm", &BipedBones::rightForearm)
            .Field("rightHand", &BipedBones::rightHand)
            .Field("leftThigh", &BipedBones::leftThigh)
            .Field("leftCalf", &BipedBones::leftCalf)
            .Field("leftFoot", &BipedBones::leftFoot)
            .Field("rightThigh", &BipedBones::rightThigh)
            .Field("rightCalf", &BipedBones::rightCalf)
            .Field("rightFoot", &BipedBones::rightFoot);
    }
};

class FullBodyBipedIK : public Component {
public:
    static void Reflect(TypeBuilder<FullBodyBipedIK>& t);

    IKEffector& GetEffector(BipedEffector which);
    const IKEffector& GetEffector(BipedEffector which) const {
        return const_cast<FullBodyBipedIK*>(this)->GetEffector(which);
    }

    // One solve of the current pose; the engine's IK phase calls it each frame.
    void Solve();

    BipedBones m_References;
    IKEffector m_Body;
    IKEffector m_LeftShoulder;
    IKEffector m_RightShoulder;
    IKEffector m_LeftHand;
    IKEffector m_RightHand;
    IKEffector m_LeftFoot;
    IKEffector m_RightFoot;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PoseSlot {
        Vec3 basePosition{0.0f};
        Quat baseRotation{1, 0, 0, 0};
        Vec3 writtenPosition{0.0f};
        Quat writtenRotation{1, 0, 0, 0};
        bool hasWritten = false;
    };
    static constexpr int kPoseBones = 9;
    std::array<Transform*, kPoseBones> PoseBones() const;
    void RestoreBasePose();
    void RememberWrittenPose();
    Vec3 PelvisShift() const;
    void SolveLimb(Transform* upper, Transform* lower, Transform* end, const IKEffector& effector);

    std::array<PoseSlot, kPoseBones> m_Pose{};
    bool m_IsRegistered = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BipedEffector, {"Body", 0}, {"LeftShoulder", 1}, {"RightShoulder", 2}, {"LeftHand", 3},
                  {"RightHand", 4}, {"LeftFoot", 5}, {"RightFoot", 6})
