/*
 * Carries a projectile through launch, hit and return to the pool. Shoot and OnHit switch the
 * body, collider, trail and thrown flag, and Recycle puts them back, so state added to either
 * needs its counterpart there. A kind runs the OnHit here before its own reaction and then pushes
 * through PushStruckPart, which goes to the hub; the hub also supplies the pool.
 */
#include "game/weapons/weapon.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/haptics.h"
#include "game/flow/game_manager.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"

ENGINE_REGISTER_COMPONENT(Weapon, engine::Component)

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
    t.Field("m_rigidbody", &Weapon::m_rigidbody, engine::kRequired)
        .Field("WeaponType", &Weapon::WeaponType)
        .Field("OnShootEvent", &Weapon::OnShootEvent)
        .Field("Collider", &Weapon::Collider, engine::kRequired)
        .Field("Damage", &Weapon::Damage)
        .Field("m_TrailRenderer", &Weapon::m_TrailRenderer, engine::kRequired)
        .Operation("Initialize", &Weapon::Initialize)
        .Operation("OnMove", &Weapon::OnMove)
        .Operation("Shoot", &Weapon::Shoot)
        .Operation("Recycle", &Weapon::Recycle);
}

PoolScript* Weapon::m_Pool() const { return GameManager::Instance()->m_PoolScript.Get(); }

void Weapon::OnHit(const engine::Collision& collision, Enemy*) {
    engine::Haptics::Instance().Play(engine::HapticKind::LightImpact);
    Collider->SetEnabled(false);
    // The body stops being simulated before a kind parents it to the struck part, so physics does
    // not pull it off.
    m_rigidbody->SetKinematic(true);
    // A pool missing from the scene has been reported by the pool; the hit goes on without
    // its effect.
    if (engine::GameObject* effect = m_Pool()->GetPooledObject(PoolNames::kHitParticle)) {
        effect->SetActive(true);
        effect->GetTransform()->SetPosition(collision.GetContact(0).point);
    }
    m_TrailRenderer->SetActive(false);
    // Listeners run before the kind has stuck the weapon in place, because kinds call this method
    // first.
    OnHitEvent.Raise(this);
}

void Weapon::Shoot() {
    m_TrailRenderer->SetActive(true);
    IsThrowed = true;
    OnShootEvent.Invoke();
}

void Weapon::Recycle() {
    m_rigidbody->SetKinematic(false);
    m_rigidbody->SetVelocity(engine::Vec3(0.0f));
    m_rigidbody->SetAngularVelocity(engine::Vec3(0.0f));
    IsThrowed = false;
    Hitted = false;
    if (Collider) Collider->SetEnabled(true);
    engine::Transform* transform = GetTransform();
    transform->SetPosition(engine::Vec3(0.0f));
    transform->SetRotation(engine::IdentityQuat());
    m_TrailRenderer->SetActive(false);
    // The world pose is kept, so the weapon rests at the world origin even when the pool stands
    // elsewhere.
    transform->SetParent(m_Pool()->GetTransform(), true);
    GetGameObject()->SetActive(false);
}

void Weapon::ResetForGroup() {
    GetTransform()->SetRotation(engine::IdentityQuat());
    IsThrowed = false;
}

void Weapon::PushStruckPart(Enemy* enemy, const engine::Collision& collision, std::int32_t force) {
    // A null enemy is passed on as it is, to the listeners and to the hub.
    OnPushRequested.Raise(enemy, force);
    GameManager::Instance()->EnemyHitReaction(enemy, collision, force);
}
