/*
 * Copies poses between rigid bodies and bones, in the direction the current state asks for.
 * TransitionTo finds a state by name, and EnterState switches the bodies over, notes where each
 * one stands and orders the parts by depth. Solve then works from that data once a frame, and does
 * nothing until a first state has been entered.
 */
#include "engine/anim/ragdoll_mixer.h"

#include <algorithm>
#include <numeric>

#include "engine/anim/detail/phase_components.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RagdollMixer, engine::Component)

namespace {
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t ? t->GetParent() : nullptr; p; p = p->GetParent()) ++depth;
    return depth;
}
}  // namespace

void RagdollMixer::Reflect(TypeBuilder<RagdollMixer>& t) {
    t.Field("m_Parts", &RagdollMixer::m_Parts).Field("m_States", &RagdollMixer::m_States);
}

void RagdollMixer::OnEnable() { detail::JoinPhase<RagdollMixer, Phase::RagdollMixer>(*this, m_IsRegistered); }

void RagdollMixer::OnDisable() { detail::LeavePhase<RagdollMixer, Phase::RagdollMixer>(*this, m_IsRegistered); }

const std::string& RagdollMixer::GetCurrentStateName() const {
    // Static because the caller receives a reference, which must outlive the call.
    static const std::string kNone;
    return m_Current >= 0 ? m_States[static_cast<std::size_t>(m_Current)].name : kNone;
}

bool RagdollMixer::TransitionTo(const std::string& name) {
    for (int i = 0; i < static_cast<int>(m_States.size()); ++i) {
        if (m_States[static_cast<std::size_t>(i)].name != name) continue;
        // Entering the current state again would replace the pin positions with wherever the
        // bodies have drifted since.
        if (i != m_Current) EnterState(i);
        return true;
    }
    Debug::LogWarning("RagdollMixer on \"" + GetObjectName() + "\": no state named \"" + name + "\"");
    return false;
}

void RagdollMixer::EnterState(int index) {
    m_Current = index;
    const RagdollMixerState& state = m_States[static_cast<std::size_t>(index)];
    const bool isKinematic = state.mode == RagdollMode::Kinematic;
    // One entry per part, even for a part without a body, so that an index means the same in
    // m_Parts and m_PinPoses.
    m_PinPoses.assign(m_Parts.size(), PinPose{});
    for (std::size_t i = 0; i < m_Parts.size(); ++i) {
        Rigidbody* body = m_Parts[i].body.Get();
        if (!body) continue;
        body->SetKinematic(isKinematic);
        if (!isKinematic) body->WakeUp();
        m_PinPoses[i].position = body->GetTransform()->GetPosition();
    }
    m_ParentsFirst.resize(m_Parts.size());
    // Indices are sorted, not the parts, which keeps them matched to their pins. Parts of equal
    // depth stay in their listed order.
    std::iota(m_ParentsFirst.begin(), m_ParentsFirst.end(), std::size_t{0});
    std::stable_sort(m_ParentsFirst.begin(), m_ParentsFirst.end(), [&](std::size_t a, std::size_t b) {
        return Depth(m_Parts[a].bone.Get()) < Depth(m_Parts[b].bone.Get());
    });
}

void RagdollMixer::FollowBones() {
    for (const RagdollPart& part : m_Parts) {
        Rigidbody* body = part.body.Get();
        Transform* bone = part.bone.Get();
        // A body sitting on the bone itself already shares its pose.
        if (!body || !bone || body->GetTransform() == bone) continue;
        Transform* t = body->GetTransform();
        t->SetPosition(bone->GetPosition());
        t->SetRotation(bone->GetRotation());
    }
}

void RagdollMixer::FollowBodies(float pinWeight) {
    const float dt = Time::DeltaTime();
    for (std::size_t i : m_ParentsFirst) {
        const RagdollPart& part = m_Parts[i];
        Rigidbody* body = part.body.Get();
        if (!body) continue;
        Transform* t = body->GetTransform();
        if (pinWeight > 0.0f && dt > 0.0f && i < m_PinPoses.size()) {
            // The velocity that would reach the pin in one frame: 0.5 units away at a dt of 0.02
            // makes 25 units a second. A body at rest with a pinWeight of 0.2 is given 5 of that.
            // A dt of zero is excluded above because of this division.
            const Vec3 towardsPin = (m_PinPoses[i].position - t->GetPosition()) / dt;
            body->SetVelocity(body->GetVelocity() + (towardsPin - body->GetVelocity()) * Clamp01(pinWeight));
        }
        Transform* bone = part.bone.Get();
        if (!bone || bone == t) continue;
        bone->SetPosition(t->GetPosition());
        bone->SetRotation(t->GetRotation());
    }
}

void RagdollMixer::Solve() {
    if (m_Current < 0) return;
    const RagdollMixerState& state = m_States[static_cast<std::size_t>(m_Current)];
    if (state.mode == RagdollMode::Kinematic) {
        FollowBones();
    } else {
        FollowBodies(state.pinWeight);
    }
}

}  // namespace engine
