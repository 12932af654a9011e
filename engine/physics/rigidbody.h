// A rigid body: the object (with the colliders on it and below it, up to the next body)
// moves as one solid under the simulation, or is moved by code when kinematic.
//
// Poses: the transform is the truth between simulations. A transform moved by code or by
// its parent carries the body along before the next simulation; what the simulation moves
// is written back to the transform after it. The body's centre of mass is its transform's
// origin.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "engine/physics/physics_enums.h"

namespace engine {

class Collider;
namespace physics_detail {
class PhysicsSystem;
}

class Rigidbody : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_IsKinematic; }
    // A kinematic body is moved by code only, and pushes dynamic bodies out of its way.
    void SetKinematic(bool kinematic);
    RigidbodyConstraints GetConstraints() const { return static_cast<RigidbodyConstraints>(m_Constraints); }
    void SetConstraints(RigidbodyConstraints constraints);

    // World-space velocities (radians per second for the angular one). Setting them on a
    // kinematic body does nothing.
    Vec3 GetVelocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    // At the centre of mass; see ForceMode for what the vector means. Ignored when kinematic.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // Asks the next simulation to take the body there; until it has run, the transform and
    // GetPosition report the old pose. A kinematic body sweeps the way and pushes what is in it.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // The body's pose as the simulation has it.
    Vec3 GetPosition() const;
    Quat GetRotation() const;

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsSystem;

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    // RigidbodyConstraints bits.
    std::int32_t m_Constraints = 0;

    // Run-time state, kept by the physics system.
    std::uint32_t m_BodyIndex = 0xFFFFFFFFu;
    std::uint32_t m_BodyGeneration = 0;
    bool m_IsRegistered = false;
    std::uint32_t m_LayerSlot = 0xFFFFFFFFu;
    Vec3 m_SyncedPosition{0.0f};
    Quat m_SyncedRotation{1, 0, 0, 0};
    std::vector<Collider*> m_Colliders;
};

}  // namespace engine
