// Joints between two rigid bodies, for ragdolls: a joint sits on an object with a rigid
// body and ties it to `m_ConnectedBody` (or to the world when that is empty). The joint
// is made at the next simulation after both bodies are there, from their poses then.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsSystem;
struct JointDesc;
}  // namespace physics_detail

class Joint : public Component {
public:
    static void Reflect(TypeBuilder<Joint>& t);
    ~Joint() override;

    Rigidbody* GetConnectedBody() const { return m_ConnectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // In the object's own space.
    const Vec3& GetAnchor() const { return m_Anchor; }
    void SetAnchor(const Vec3& anchor);
    const Vec3& GetAxis() const { return m_Axis; }
    void SetAxis(const Vec3& axis);
    // Whether the two jointed bodies still collide with each other.
    bool GetEnableCollision() const { return m_EnableCollision; }
    void SetEnableCollision(bool enable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The joint's kind and limits; frames and bodies are filled in by the physics system.
    virtual void DescribeJoint(physics_detail::JointDesc& out) const = 0;
    // Subclasses call this when a field changed: the joint is made again.
    void JointChanged();
    template <class T>
    void SetJointField(T& field, T value) {
        field = value;
        JointChanged();
    }

private:
    friend class physics_detail::PhysicsSystem;

    Handle<Rigidbody> m_ConnectedBody;
    Vec3 m_Anchor{0.0f};
    Vec3 m_Axis{1.0f, 0.0f, 0.0f};
    bool m_EnableCollision = false;

    std::uint32_t m_JointIndex = 0xFFFFFFFFu;
    std::uint32_t m_JointGeneration = 0;
    bool m_IsRegistered = false;
};

// A ball joint with a cone of swing and a range of twist about the axis (degrees, each a
// half-angle to either side).
class CharacterJoint : public Joint {
public:
    static void Reflect(TypeBuilder<CharacterJoint>& t);
    const Vec3& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vec3& axis);
    void SetLimits(float twist, float swing1, float swing2);

protected:
    void DescribeJoint(physics_detail::JointDesc& out) const override;

private:
    Vec3 m_SwingAxis{0.0f, 1.0f, 0.0f};
    float m_TwistLimit = 20.0f;
    float m_Swing1Limit = 45.0f;
    float m_Swing2Limit = 45.0f;
};

// Turns about the axis only, optionally between two angles (degrees).
class HingeJoint : public Joint {
public:
    static void Reflect(TypeBuilder<HingeJoint>& t);
    void SetLimits(bool useLimits, float min, float max);

protected:
    void DescribeJoint(physics_detail::JointDesc& out) const override;

private:
    bool m_UseLimits = false;
    float m_MinLimit = -90.0f;
    float m_MaxLimit = 90.0f;
};

// Holds the two bodies in their pose of the moment it is made.
class FixedJoint : public Joint {
public:
    static void Reflect(TypeBuilder<FixedJoint>& t);

protected:
    void DescribeJoint(physics_detail::JointDesc& out) const override;
};

}  // namespace engine
