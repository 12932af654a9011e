/*
 * Connects the Rigidbody component to its body in the physics world. Settings are kept in the
 * component, and a change to one is announced through SettingsChanged. Velocities, forces and
 * poses are not kept here: each call looks up the body with IdOf and goes to the world. That path
 * is open only while m_IsRegistered is set; otherwise reads fall back to zero, false or the
 * transform, and writes are dropped.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/physics/detail/physics_system.h"

using engine::Rigidbody;
ENGINE_REGISTER_COMPONENT(Rigidbody, engine::Component)

namespace engine {

using physics_detail::PhysicsSystem;

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("m_Mass", &Rigidbody::m_Mass)
        .Field("m_Drag", &Rigidbody::m_Drag)
        .Field("m_AngularDrag", &Rigidbody::m_AngularDrag)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity)
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_Constraints", &Rigidbody::m_Constraints);
}

// Calls Forget where OnDisable calls Unregister: the end of the component is a separate event for
// the system from a mere disable.
Rigidbody::~Rigidbody() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Forget(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().Register(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Unregister(*this);
}

namespace {
// Writes the field before telling the system, which is handed the body and not the value. Setting
// an equal value returns early and costs the system nothing. The private fields come in by
// reference from member functions, so this helper needs no friend access.
template <class T>
void SetAndApply(Rigidbody& rb, T& field, T value) {
    if (field == value) return;
    field = value;
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->SettingsChanged(rb);
}
}  // namespace

void Rigidbody::SetMass(float mass) { SetAndApply(*this, m_Mass, mass); }
void Rigidbody::SetDrag(float drag) { SetAndApply(*this, m_Drag, drag); }
void Rigidbody::SetAngularDrag(float drag) { SetAndApply(*this, m_AngularDrag, drag); }
void Rigidbody::SetUseGravity(bool useGravity) { SetAndApply(*this, m_UseGravity, useGravity); }
void Rigidbody::SetKinematic(bool kinematic) { SetAndApply(*this, m_IsKinematic, kinematic); }
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // The field is a plain integer, and T is deduced from both field and value, so without the
    // cast the two types would clash and the call would not compile.
    SetAndApply(*this, m_Constraints, static_cast<std::int32_t>(constraints));
}

Vec3 Rigidbody::GetVelocity() const {
    return m_IsRegistered ? PhysicsSystem::Get().World().GetVelocity(PhysicsSystem::Get().IdOf(*this)) : Vec3(0.0f);
}
// Nothing is remembered for an unregistered body: a velocity set before the component is enabled
// is lost, and has to be set again afterwards.
void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (m_IsRegistered) PhysicsSystem::Get().World().SetVelocity(PhysicsSystem::Get().IdOf(*this), velocity);
}
Vec3 Rigidbody::GetAngularVelocity() const {
    return m_IsRegistered ? PhysicsSystem::Get().World().GetAngularVelocity(PhysicsSystem::Get().IdOf(*this))
                          : Vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (m_IsRegistered) PhysicsSystem::Get().World().SetAngularVelocity(PhysicsSystem::Get().IdOf(*this), velocity);
}
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (m_IsRegistered) PhysicsSystem::Get().World().AddForce(PhysicsSystem::Get().IdOf(*this), force, mode);
}

// Passes on a target and leaves the transform alone. Position and rotation are separate requests,
// so moving both takes both calls.
void Rigidbody::MovePosition(const Vec3& position) {
    if (m_IsRegistered) PhysicsSystem::Get().World().MovePositionTo(PhysicsSystem::Get().IdOf(*this), position);
}
void Rigidbody::MoveRotation(const Quat& rotation) {
    if (m_IsRegistered) PhysicsSystem::Get().World().MoveRotationTo(PhysicsSystem::Get().IdOf(*this), rotation);
}

// While registered, this reads the world's pose, which can differ from a transform that code has
// just moved and that has not been synced yet.
Vec3 Rigidbody::GetPosition() const {
    if (!m_IsRegistered) return GetTransform()->GetPosition();
    return PhysicsSystem::Get().World().GetPose(PhysicsSystem::Get().IdOf(*this)).position;
}
Quat Rigidbody::GetRotation() const {
    if (!m_IsRegistered) return GetTransform()->GetRotation();
    return PhysicsSystem::Get().World().GetPose(PhysicsSystem::Get().IdOf(*this)).rotation;
}

// The flag is tested first, so an unregistered body counts as awake and the world is not asked
// about it.
bool Rigidbody::IsSleeping() const {
    return m_IsRegistered && PhysicsSystem::Get().World().IsSleeping(PhysicsSystem::Get().IdOf(*this));
}
void Rigidbody::WakeUp() {
    if (m_IsRegistered) PhysicsSystem::Get().World().WakeUp(PhysicsSystem::Get().IdOf(*this));
}

}  // namespace engine
