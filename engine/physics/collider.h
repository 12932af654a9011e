// Base of the collider shapes. A collider belongs to the nearest enabled rigid body on its
// object or above it; without one it is static. The colliders of one body form a single
// solid. A collider is scaled with its transform, and a disabled one takes part in nothing:
// no contacts, no raycast hits.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsSystem;
struct ShapeDesc;
}  // namespace physics_detail

class Collider : public Component {
public:
    static void Reflect(TypeBuilder<Collider>& t);
    ~Collider() override;

    bool IsTrigger() const { return m_IsTrigger; }
    // A trigger reports what passes through it and pushes nothing.
    void SetTrigger(bool trigger);
    // The shape's centre in the object's own space.
    const Vec3& GetCenter() const { return m_Center; }
    void SetCenter(const Vec3& center);

    // The rigid body this collider moves with, or null when it is static or not enabled.
    Rigidbody* GetAttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape in the object's space, before the object's scale.
    virtual void DescribeShape(physics_detail::ShapeDesc& out) const = 0;
    // Subclasses call this when a shape field changed.
    void ShapeChanged();
    template <class T>
    void SetShapeField(T& field, T value) {
        field = std::move(value);
        ShapeChanged();
    }

private:
    friend class physics_detail::PhysicsSystem;

    bool m_IsTrigger = false;
    Vec3 m_Center{0.0f};

    // Run-time state, kept by the physics system.
    std::uint32_t m_ColliderIndex = 0xFFFFFFFFu;
    std::uint32_t m_ColliderGeneration = 0;
    // A static collider's own body.
    std::uint32_t m_StaticBodyIndex = 0xFFFFFFFFu;
    std::uint32_t m_StaticBodyGeneration = 0;
    bool m_IsRegistered = false;
    Rigidbody* m_Owner = nullptr;
    std::uint32_t m_LayerSlot = 0xFFFFFFFFu;
    Vec3 m_SyncedScale{1.0f};
    Vec3 m_SyncedPosition{0.0f};
    Quat m_SyncedRotation{1, 0, 0, 0};
};

}  // namespace engine
