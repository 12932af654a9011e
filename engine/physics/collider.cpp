/*
 * Passes a collider's life and changes on to the physics system, which holds the simulated shape.
 * Only enabling creates the system; the other paths use IfExists, so teardown does not bring it
 * back. Setters skip equal values, which spares a shape update.
 */
#include "engine/physics/collider.h"

#include "engine/physics/detail/physics_system.h"

using engine::Collider;
ENGINE_REGISTER_COMPONENT(Collider, engine::Component)

namespace engine {

using physics_detail::PhysicsSystem;

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("m_IsTrigger", &Collider::m_IsTrigger).Field("m_Center", &Collider::m_Center);
}

Collider::~Collider() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Forget(*this);
}

void Collider::OnEnable() { PhysicsSystem::Get().Register(*this); }

void Collider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (m_Center == center) return;
    m_Center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->ShapeChanged(*this);
}

// The owner counts only while registered; a static collider is registered with a null owner.
Rigidbody* Collider::GetAttachedRigidbody() const { return m_IsRegistered ? m_Owner : nullptr; }

}  // namespace engine
