/*
 * Keeps joint components and the physics system in step. Enabling a joint registers it, disabling
 * or destroying it unregisters it, and the setters store their values before calling JointChanged,
 * so that the system reads the new state. The system asks for a joint's kind and limits through
 * DescribeJoint, which each concrete joint overrides. Apart from OnEnable, the calls go through
 * IfExists and do nothing when there is no system.
 */
#include "engine/physics/joints.h"

#include "engine/physics/detail/physics_system.h"
#include "engine/physics/rigidbody.h"

using engine::CharacterJoint;
using engine::FixedJoint;
using engine::HingeJoint;
using engine::Joint;
// These lines stand outside the namespace, so the using declarations above let them take bare
// class names.
ENGINE_REGISTER_COMPONENT(Joint, engine::Component)
ENGINE_REGISTER_COMPONENT(CharacterJoint, engine::Joint)
ENGINE_REGISTER_COMPONENT(HingeJoint, engine::Joint)
ENGINE_REGISTER_COMPONENT(FixedJoint, engine::Joint)

namespace engine {

using physics_detail::JointDesc;
using physics_detail::JointKind;
using physics_detail::PhysicsSystem;

// Lists the settings only; the index, generation and registered flag belong to the running system
// and are left out.
void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Field("m_ConnectedBody", &Joint::m_ConnectedBody)
        .Field("m_Anchor", &Joint::m_Anchor)
        .Field("m_Axis", &Joint::m_Axis)
        .Field("m_EnableCollision", &Joint::m_EnableCollision);
}

// Unregisters here as well as in OnDisable, so that the system is told even if the joint goes away
// without being disabled first.
Joint::~Joint() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Unregister(*this);
}

void Joint::OnEnable() { PhysicsSystem::Get().Register(*this); }

void Joint::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Unregister(*this);
}

void Joint::JointChanged() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->JointChanged(*this);
}

// Wraps the pointer in a handle, hence no SetJointField. Null is allowed and ties the joint to the
// world.
void Joint::SetConnectedBody(Rigidbody* body) {
    m_ConnectedBody = Handle<Rigidbody>(body);
    JointChanged();
}

void Joint::SetAnchor(const Vec3& anchor) { SetJointField(m_Anchor, anchor); }

void Joint::SetAxis(const Vec3& axis) { SetJointField(m_Axis, axis); }

void Joint::SetEnableCollision(bool enable) { SetJointField(m_EnableCollision, enable); }

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Field("m_SwingAxis", &CharacterJoint::m_SwingAxis)
        .Field("m_TwistLimit", &CharacterJoint::m_TwistLimit)
        .Field("m_Swing1Limit", &CharacterJoint::m_Swing1Limit)
        .Field("m_Swing2Limit", &CharacterJoint::m_Swing2Limit);
}

void CharacterJoint::SetSwingAxis(const Vec3& axis) { SetJointField(m_SwingAxis, axis); }

// Stores all three limits before the one JointChanged call, so the joint is not made again from a
// half-updated set.
void CharacterJoint::SetLimits(float twist, float swing1, float swing2) {
    m_TwistLimit = twist;
    m_Swing1Limit = swing1;
    m_Swing2Limit = swing2;
    JointChanged();
}

void CharacterJoint::DescribeJoint(JointDesc& out) const {
    out.kind = JointKind::ConeTwist;
    // In the object's space here; the system turns it into the body's frame.
    out.swingAxis = m_SwingAxis;
    // Limits are kept in degrees and handed over in radians: the default twist of 20 becomes about
    // 0.349, a swing of 45 about 0.785.
    out.twist = m_TwistLimit * kDegToRad;
    out.swing1 = m_Swing1Limit * kDegToRad;
    out.swing2 = m_Swing2Limit * kDegToRad;
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.Field("m_UseLimits", &HingeJoint::m_UseLimits)
        .Field("m_MinLimit", &HingeJoint::m_MinLimit)
        .Field("m_MaxLimit", &HingeJoint::m_MaxLimit);
}

void HingeJoint::SetLimits(bool useLimits, float min, float max) {
    m_UseLimits = useLimits;
    m_MinLimit = min;
    m_MaxLimit = max;
    JointChanged();
}

// The angles are filled in even when limits are off; useLimits tells the system whether they
// count.
void HingeJoint::DescribeJoint(JointDesc& out) const {
    out.kind = JointKind::Hinge;
    out.useLimits = m_UseLimits;
    out.lowerLimit = m_MinLimit * kDegToRad;
    out.upperLimit = m_MaxLimit * kDegToRad;
}

void FixedJoint::Reflect(TypeBuilder<FixedJoint>&) {}

void FixedJoint::DescribeJoint(JointDesc& out) const { out.kind = JointKind::Fixed; }

}  // namespace engine
