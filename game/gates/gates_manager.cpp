/*
 * Finds the scene's gates, listens to their colliders and passes each contact on: a multiplier
 * gate changes the weapon count through the hub, an obstacle gate raises OnWeaponHitObstacle with
 * the weapon that struck. A passed multiplier gate stays switched off until WeaponManager reports
 * the hit completed. Movable doors are held from StartShooting to StopShooting.
 */
#include "game/gates/gates_manager.h"

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/rx/contact_observers.h"
#include "engine/services/haptics.h"
#include "game/flow/game_manager.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_manager.h"

ENGINE_REGISTER_COMPONENT(GatesManager, engine::Component)

namespace {

template <class T>
std::vector<engine::Handle<T>> FindAll() {
    std::vector<engine::Handle<T>> out;
    for (T* t : engine::FindObjectsOfType<T>()) out.emplace_back(t);
    return out;
}

// One haptic for each contact with a gate.
void PlayGateHaptic() {
    const bool isPhone = engine::Application::Platform() == engine::RuntimePlatform::Android;
    engine::Haptics::Instance().Play(isPhone ? engine::HapticKind::MediumImpact : engine::HapticKind::RigidImpact);
}

}  // namespace

void GatesManager::Reflect(engine::TypeBuilder<GatesManager>& t) {
    t.Field("m_gates", &GatesManager::m_gates)
        .Field("m_gatesMultiplier", &GatesManager::m_gatesMultiplier)
        .Field("m_gatesObstacle", &GatesManager::m_gatesObstacle)
        .Field("m_moveaibleGate", &GatesManager::m_moveaibleGate)
        .Operation("Initialize", &GatesManager::Initialize)
        .Operation("StartShooting", &GatesManager::StartShooting)
        .Operation("StopShooting", &GatesManager::StopShooting);
}

// Meant to run once per scene: each call adds new observers and subscriptions to the colliders, so
// a second one would have every contact handled twice.
void GatesManager::Initialize() {
    m_gates = FindAll<Gate>();
    m_gatesMultiplier = FindAll<MultiplierGate>();
    m_gatesObstacle = FindAll<ObstacleGate>();
    // The other lists are replaced whole, but this one is appended to, so old entries would
    // otherwise stay beside the new ones.
    m_moveaibleGate.clear();
    for (const auto& gate : m_gates)
        if (gate->IsMovable()) m_moveaibleGate.push_back(gate);

    // The callbacks hold handles by value and test them, since a contact may arrive after the
    // manager or the gate is gone.
    const engine::Handle<GatesManager> self(this);
    for (const auto& gate : m_gatesMultiplier) {
        gate->Initialize();
        // A gate without its collider is a fault of the scene; it simply never counts.
        engine::Collider* collider = gate->Collider();
        if (!collider) continue;
        // The observer goes on the collider's own object, which need not be the gate's.
        auto* observer = collider->GetGameObject()->AddComponent<engine::TriggerObserver>();
        observer->TriggerEnters().Subscribe([self, gate](engine::Collider&) {
            if (self && gate) self->OnMultiplierGatePassed(*gate);
        });
    }
    for (const auto& gate : m_gatesObstacle) {
        gate->Initialize();
        engine::Collider* collider = gate->Collider();
        if (!collider) continue;
        auto* observer = collider->GetGameObject()->AddComponent<engine::CollisionObserver>();
        observer->CollisionEnters().Subscribe([self](const engine::Collision& collision) {
            if (self) self->OnObstacleContact(collision);
        });
    }
}

void GatesManager::OnMultiplierGatePassed(MultiplierGate& gate) {
    PlayGateHaptic();
    // Off before the count changes: the weapons that join now, and the ones that reach the
    // gate later in this step, must not count again.
    if (engine::Collider* collider = gate.Collider()) collider->SetEnabled(false);
    if (GameManager* hub = GameManager::Instance()) hub->ChangeWeaponNumber(gate.IncreasedNumber, gate.operationSign);
    // The handler stays attached after the first pass, so the test keeps a second gate, or the
    // next group, from adding it again.
    if (!WeaponManager::OnWeaponHitCompleted.IsAttached(this, &GatesManager::EnableGateCollider))
        WeaponManager::OnWeaponHitCompleted.Add(this, &GatesManager::EnableGateCollider);
}

// The haptic plays for whatever touches the gate, before the test for a weapon.
void GatesManager::OnObstacleContact(const engine::Collision& collision) {
    PlayGateHaptic();
    // Only a weapon can be taken out of the group; anything else that touches is let be.
    Weapon* weapon = collision.gameObject ? collision.gameObject->GetComponent<Weapon>() : nullptr;
    if (weapon) OnWeaponHitObstacle.Raise(weapon);
}

// Switches on all multiplier gates, passed or not, so the next group can count at each of them
// again.
void GatesManager::EnableGateCollider() {
    for (const auto& gate : m_gatesMultiplier)
        if (gate && gate->Collider()) gate->Collider()->SetEnabled(true);
}

void GatesManager::StartShooting() {
    for (const auto& gate : m_moveaibleGate)
        if (gate) gate->PauseMoving();
}

void GatesManager::StopShooting() {
    for (const auto& gate : m_moveaibleGate)
        if (gate) gate->ResumeMoving();
}

// The event is static and outlives this component; left attached, it would still call the handler
// after the scene is gone. Removal also runs when no gate was ever passed and nothing was
// attached.
void GatesManager::OnDisable() { WeaponManager::OnWeaponHitCompleted.Remove(this, &GatesManager::EnableGateCollider); }
