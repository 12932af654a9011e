/*
 * Runs a struck balloon as two separately moving halves. The weapon's root sticks to the struck
 * part and is raised by tweens from AddForceToHittedPart, while the head is detached and driven by
 * velocity in FixedUpdate, and Update redraws the rope between bone and head. OnHit sets up the
 * enemy, the bone and the free head that these methods read. Hitted gates both per-frame methods,
 * and Initialize and Recycle have to alternate because they hand the head's scale to each other.
 */
#include "game/weapons/kinds/balloon.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enemy.h"
#include "game/weapons/kinds/weapon_pushes.h"

ENGINE_REGISTER_COMPONENT(Balloon, Weapon)

namespace {
constexpr float kInflateSeconds = 0.5f;
// The first rise, which the enemy's death does not wait for.
constexpr float kFirstRise = 8.0f;
constexpr float kFirstRiseSeconds = 2.0f;
constexpr float kFirstRiseDelay = 2.0f;
constexpr float kDeathPollSeconds = 0.5f;
constexpr float kDeadSpeedFactor = 4.0f;
// How high above its bone the head floats, and its rise per unit of speed.
constexpr float kFloatHeight = 15.0f;
constexpr float kRiseFactor = 10.0f;
}  // namespace

void Balloon::Reflect(engine::TypeBuilder<Balloon>& t) {
    t.Field("m_startScaleFactor", &Balloon::m_startScaleFactor)
        .Field("m_fullSize", &Balloon::m_fullSize)
        .Field("m_hittedEnemy", &Balloon::m_hittedEnemy)
        .Field("m_balloonRigidBody", &Balloon::m_balloonRigidBody, engine::kRequired)
        .Field("m_balloonHeadHitedPosition", &Balloon::m_balloonHeadHitedPosition)
        .Field("m_balloonHeadTarget", &Balloon::m_balloonHeadTarget)
        .Field("m_balloonPartCollider", &Balloon::m_balloonPartCollider, engine::kRequired)
        .Field("m_lineRenderer", &Balloon::m_lineRenderer, engine::kRequired)
        .Field("m_hittedTransform", &Balloon::m_hittedTransform)
        .Field("m_balloonAttachment", &Balloon::m_balloonAttachment)
        .Field("m_balloonEnd", &Balloon::m_balloonEnd, engine::kRequired)
        .Field("m_minDistanceToMove", &Balloon::m_minDistanceToMove)
        .Field("m_upSpeed", &Balloon::m_upSpeed)
        .Field("m_BalloonMesh", &Balloon::m_BalloonMesh, engine::kRequired)
        .Field("m_BalloonMaterials", &Balloon::m_BalloonMaterials, engine::kRequired)
        .Field("m_iKYAxisTarget", &Balloon::m_iKYAxisTarget)
        .Field("m_iKTweenDuration", &Balloon::m_iKTweenDuration)
        .Field("m_iKupDelayTime", &Balloon::m_iKupDelayTime);
}

engine::Transform* Balloon::Head() const { return m_balloonRigidBody->GetTransform(); }

void Balloon::Initialize() {
    GetTransform()->SetRotation(engine::IdentityQuat());
    engine::Transform* head = Head();
    // Read before shrinking, so the head must be at full size here; Recycle restores it. A second
    // Initialize on a shrunken head would take the small size as full.
    m_fullSize = head->GetLocalScale();
    head->SetLocalScale(m_fullSize * m_startScaleFactor);
    const int pick = engine::Random::Range(0, static_cast<int>(m_BalloonMaterials.size()));
    m_BalloonMesh->SetMaterial(m_BalloonMaterials.at(static_cast<std::size_t>(pick)).Get());
}

void Balloon::OnMove() {}

void Balloon::OnHit(const engine::Collision& collision, Enemy* enemy) {
    // Set before the routine starts, since the routine reads the enemy from this field and not
    // from a parameter.
    m_hittedEnemy = enemy;
    Weapon::OnHit(collision, enemy);
    engine::Transform* struck = collision.transform.Get();
    engine::Transform* transform = GetTransform();
    transform->SetParent(struck, true);
    transform->SetPosition(collision.GetContact(0).point);

    m_balloonRigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    m_rigidbody->SetUseGravity(false);
    m_balloonRigidBody->SetUseGravity(false);
    PushStruckPart(enemy, collision, WeaponPushes::kBalloon);
    // Without an enemy there is no bone to float above: the head stays where it is set free.
    m_hittedTransform = enemy ? enemy->GetBoneByName(struck->GetGameObject()->GetName()) : nullptr;
    m_lineRenderer->SetPosition(0, struck->GetPosition());
    m_balloonPartCollider->SetEnabled(true);

    engine::Transform* head = Head();
    // Once detached, the head no longer inherits the root's two rises.
    head->SetParent(nullptr, true);
    m_balloonHeadHitedPosition = head->GetPosition();
    engine::Tweens::Scale(*head, m_fullSize, kInflateSeconds).SetEase(engine::Ease::OutBack);
    StartRoutine(AddForceToHittedPart(collision));
}

void Balloon::Recycle() {
    Head()->SetLocalScale(m_fullSize);
    Weapon::Recycle();
}

engine::Routine Balloon::AddForceToHittedPart(engine::Collision) {
    engine::Transform* transform = GetTransform();
    // The target height is worked out now, not when the delay ends: a root struck at y 1.5 heads
    // for 9.5 after two seconds.
    engine::Tweens::MoveY(*transform, transform->GetPosition().y + kFirstRise, kFirstRiseSeconds)
        .SetDelay(kFirstRiseDelay);
    // Without an enemy there is no death to wait for.
    if (!m_hittedEnemy) co_return;
    // Hit points are polled, so the second rise can lag the death by up to half a second; an enemy
    // already dead skips the wait.
    while (m_hittedEnemy->HP() > 0) {
        co_await engine::WaitForSeconds{kDeathPollSeconds};
        // The enemy may be destroyed during the wait, so the handle is tested again before HP is
        // read.
        if (!m_hittedEnemy) co_return;
    }
    m_upSpeed *= kDeadSpeedFactor;
    // Measured from the height reached by now: from y 9.5 and the default 100, the root goes to
    // 109.5.
    engine::Tweens::MoveY(*transform, transform->GetPosition().y + m_iKYAxisTarget, m_iKTweenDuration)
        .SetDelay(m_iKupDelayTime);
}

void Balloon::Update() {
    if (!Hitted) return;
    if (!m_hittedTransform || !m_balloonEnd) {
        m_lineRenderer->SetEnabled(false);
        return;
    }
    m_lineRenderer->SetPosition(0, m_hittedTransform->GetPosition());
    m_lineRenderer->SetPosition(1, m_balloonEnd->GetPosition());
}

void Balloon::FixedUpdate() {
    if (!Hitted || !m_hittedTransform) return;
    // With the bone at y 2 and the head at 10, the gap is 2 + 15 - 10 = 7; with the head at 17 it
    // is 0.
    const float gap = m_hittedTransform->GetPosition().y + kFloatHeight - Head()->GetPosition().y;
    // The fixed step is a factor of the speed itself: m_upSpeed 5 with a 0.02 second step gives 1
    // unit per second. A gap within m_minDistanceToMove gives 0, so a head that floats too high
    // stops rather than sinks.
    const float rise = gap > m_minDistanceToMove ? kRiseFactor * m_upSpeed * engine::Time::FixedDeltaTime() : 0.0f;
    m_balloonRigidBody->SetVelocity({0.0f, rise, 0.0f});
}
