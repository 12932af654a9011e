/*
 * Runs one enemy figure from set-up to death. Initialize settles the weapon kind and prepares the
 * ragdoll, the mixer and the IK rig to suit it; EnemyDied later reads that stored kind to choose
 * how the figure falls, so Initialize has to come first. The ragdoll collider list links the two:
 * it is gathered at set-up for some kinds, and the collider switches and the balloon death work on
 * it. Most scene references are optional, and a step whose reference is empty is skipped. Hit
 * points are only read here, to check them and to start the health bar.
 */
#include "game/enemies/enemy.h"

#include "engine/anim/animator.h"
#include "engine/anim/full_body_biped_ik.h"
#include "engine/anim/ragdoll_mixer.h"
#include "engine/core/application.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/tween/tweens.h"
#include "game/enemies/eyes_controller.h"
#include "game/enemies/health_bar_ui.h"
#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(Enemy, engine::Component)

namespace {
constexpr float kEndCameraDrop = 10.0f;
// The same for each weight tween, however far the weight has to go.
constexpr float kIKWeightSeconds = 1.0f;
}  // namespace

void Enemy::Reflect(engine::TypeBuilder<Enemy>& t) {
    t.Field("m_EyesController", &Enemy::m_EyesController)
        .Field("UseRagdoll", &Enemy::UseRagdoll)
        .Field("HaveSperatedWeaponType", &Enemy::HaveSperatedWeaponType)
        .Field("WeaponType", &Enemy::WeaponType)
        .Field("m_hP", &Enemy::m_hP)
        .Field("m_EndCameraLook", &Enemy::m_EndCameraLook)
        .Field("m_EndCameraTarget", &Enemy::m_EndCameraTarget)
        .Field("TotalHP", &Enemy::TotalHP)
        .Field("m_healthBarUI", &Enemy::m_healthBarUI)
        .Field("m_animator", &Enemy::m_animator)
        .Field("m_ragDollColliders", &Enemy::m_ragDollColliders)
        .Field("m_ragdollMixer", &Enemy::m_ragdollMixer)
        .Field("ragdollObject", &Enemy::ragdollObject)
        .Field("m_hittedWeapons", &Enemy::m_hittedWeapons)
        .Field("m_fullBodyIK", &Enemy::m_fullBodyIK)
        .Field("m_boneToIK", &Enemy::m_boneToIK)
        .Field("m_mainObject", &Enemy::m_mainObject)
        .Field("m_slicedParent", &Enemy::m_slicedParent)
        .Field("m_slicedPartRigidBodies", &Enemy::m_slicedPartRigidBodies)
        .Field("m_bonesTransform", &Enemy::m_bonesTransform)
        .Operation("EnableRagdollCollider", &Enemy::EnableRagdollCollider)
        .Operation("DisableRagdollCollider", &Enemy::DisableRagdollCollider)
        .Operation("RemoveWeapons", &Enemy::RemoveWeapons)
        .Operation("DisableAnimator", &Enemy::DisableAnimator)
        .Operation("SetEndCameraTarget", &Enemy::SetEndCameraTarget)
        .Operation("GetBoneByName", &Enemy::GetBoneByName)
        .Operation("EnemyDied", &Enemy::EnemyDied)
        .Operation("ShowSlicedObject", &Enemy::ShowSlicedObject)
        .Operation("GetHitWeapons", &Enemy::GetHitWeapons);
}

// Writes the error text only on failure. 1 hit point passes; 0 and negative values fail.
bool Enemy::Validate(std::string& error) const {
    if (m_hP > 0) return true;
    error = "m_hP is " + std::to_string(m_hP) + ": an enemy needs at least 1 hit point to start with";
    return false;
}

void Enemy::OnAfterDeserialize() {
    // A figure that starts with no hit points would divide its health bar by zero.
    std::string error;
    if (!Validate(error))
        engine::Debug::LogError("Enemy \"" + GetObjectName() + "\": " + error +
                                "; the level plays on, and this enemy dies at its first hit");
}

// Follows the target's position anew in each frame and leaves the rotation alone. A target at
// height 12 puts the look point at height 2, with x and z unchanged.
void Enemy::Update() {
    if (!m_EndCameraTarget || !m_EndCameraLook) return;
    m_EndCameraLook->SetPosition(m_EndCameraTarget->GetPosition() - engine::Vec3(0.0f, kEndCameraDrop, 0.0f));
}

// With HaveSperatedWeaponType set, the figure keeps its own WeaponType and the weaponType argument
// changes nothing; useRagdoll still counts. For example, a figure set to Arrow in a Knife level
// with useRagdoll true gets its ragdoll switched on and stays an Arrow figure, so it also dies as
// one.
void Enemy::Initialize(::WeaponType weaponType, bool useRagdoll) {
    UseRagdoll = useRagdoll;
    TotalHP = m_hP;
    engine::RagdollMixer* mixer = m_ragdollMixer.Get();
    if (mixer) {
        // Done before the kind is looked at, so that the Knife branch below can switch the mixer
        // off again.
        mixer->SetEnabled(true);
        mixer->TransitionTo("default");
    }
    engine::GameObject* ragdoll = ragdollObject.Get();
    engine::FullBodyBipedIK* ik = m_fullBodyIK.Get();
    const bool isStickingKind = weaponType == ::WeaponType::Knife || weaponType == ::WeaponType::Arrow;
    if (HaveSperatedWeaponType) {
        if (WeaponType == ::WeaponType::Arrow) {
            if (ragdoll) ragdoll->SetActive(useRagdoll);
            if (useRagdoll) {
                if (mixer) mixer->SetEnabled(true);
                CollectRagdollColliders();
            }
        } else if (WeaponType == ::WeaponType::Knife) {
            if (ragdoll) ragdoll->SetActive(false);
            if (mixer) mixer->SetEnabled(false);
        }
    } else {
        // Stored for EnemyDied, which takes no kind of its own.
        WeaponType = weaponType;
        // Ragdoll and IK are set as alternatives: Knife and Arrow with useRagdoll turn the ragdoll
        // on and the IK off, and Balloon turns the IK on. In the remaining cases both stay as the
        // scene has them.
        if (isStickingKind && useRagdoll) {
            if (ragdoll) ragdoll->SetActive(true);
            if (ik) ik->SetEnabled(false);
            CollectRagdollColliders();
        } else if (weaponType == ::WeaponType::Balloon) {
            if (ik) ik->SetEnabled(true);
        }
    }
    if (HealthBarUI* bar = m_healthBarUI.Get()) bar->Initialize(m_hP);
}

void Enemy::CollectRagdollColliders() {
    // Cleared before the ragdoll is looked up, so a repeated set-up adds no duplicates, and a
    // figure without a ragdoll ends with an empty list.
    m_ragDollColliders.clear();
    engine::GameObject* ragdoll = ragdollObject.Get();
    if (!ragdoll) return;
    for (engine::Collider* c : ragdoll->GetComponentsInChildren<engine::Collider>())
        m_ragDollColliders.emplace_back(c);
}

// The first bone whose name matches exactly wins, and empty slots are passed over. Callers have to
// expect null when no bone has the name.
engine::Transform* Enemy::GetBoneByName(const std::string& bName) const {
    for (const auto& bone : m_bonesTransform)
        if (bone && bone->GetObjectName() == bName) return bone.Get();
    return nullptr;
}

void Enemy::EnemyDied() {
    // Handlers run before anything about the figure changes: the animator is still as it was and
    // the intact figure is not yet swapped for its slices.
    if (OnEnemyDead.HandlerCount() > 0) OnEnemyDead.Raise();
    DisableAnimator();
    switch (WeaponType) {
        case ::WeaponType::Knife:
            ShowSlicedObject();
            break;
        case ::WeaponType::Balloon:
            for (const auto& c : m_ragDollColliders)
                if (c) c->SetEnabled(false);
            if (engine::FullBodyBipedIK* ik = m_fullBodyIK.Get()) {
                // The body and both shoulders are drawn fully to their effector targets, which
                // SetBipedIK may have set to a weapon. A weight of 0.25 climbs the remaining 0.75
                // within the tween's second.
                IKPositionWeightTween(ik->GetEffector(engine::BipedEffector::Body), 1.0f);
                IKPositionWeightTween(ik->GetEffector(engine::BipedEffector::RightShoulder), 1.0f);
                IKPositionWeightTween(ik->GetEffector(engine::BipedEffector::LeftShoulder), 1.0f);
            }
            break;
        case ::WeaponType::Arrow:
            if (m_ragdollMixer) m_ragdollMixer->TransitionTo("ArrowDead");
            break;
        case ::WeaponType::Bullet:
        case ::WeaponType::Shuriken:
        case ::WeaponType::Chicken:
            if (m_ragdollMixer) m_ragdollMixer->TransitionTo("dead");
            break;
    }
}

void Enemy::ShowSlicedObject() {
    if (m_mainObject) m_mainObject->GetGameObject()->SetActive(false);
    // The ragdoll is the intact figure's body: left in place it would catch the weapons
    // still flying and throw the falling pieces apart.
    if (engine::GameObject* ragdoll = ragdollObject.Get()) ragdoll->SetActive(false);
    // The pieces are shown before their bodies stop being kinematic; from then on physics moves
    // them, so they fall from where they appear.
    if (m_slicedParent) m_slicedParent->SetActive(true);
    for (const auto& body : m_slicedPartRigidBodies)
        if (body) body->SetKinematic(false);
}

void Enemy::EnableRagdollCollider() {
    for (const auto& c : m_ragDollColliders)
        if (c) c->SetEnabled(true);
}

// The excluded collider keeps its present state and is not switched on. With null as the argument,
// the whole list is switched off.
void Enemy::DisableRagdollCollider(engine::Collider* exclude) {
    for (const auto& c : m_ragDollColliders)
        if (c && c.Get() != exclude) c->SetEnabled(false);
}

// Only hides the weapons: their objects are not destroyed, and the list keeps its entries.
void Enemy::RemoveWeapons() {
    for (const auto& weapon : m_hittedWeapons)
        if (weapon) weapon->GetGameObject()->SetActive(false);
}

void Enemy::DisableAnimator() {
    if (m_animator) m_animator->SetEnabled(false);
}

// Scales the present size, so calls add up: an edge of 1.0 becomes 0.8, and 0.64 after a second
// call. Pieces without a box collider are left as they are.
void Enemy::ReduceTheSizeOfSlicedPartCollider() {
    for (const auto& body : m_slicedPartRigidBodies) {
        if (!body) continue;
        if (auto* box = body->GetGameObject()->GetComponent<engine::BoxCollider>()) box->SetSize(box->GetSize() * 0.8f);
    }
}

// The weapon must not be null. The target is set before the weight starts to move, so the limb is
// drawn towards the weapon from the start. Without a rig the target is still set, but the weight
// stays.
void Enemy::SetBipedIK(engine::IKEffector& effector, Weapon* weapon, float positionWeight) {
    effector.SetTarget(weapon->GetTransform());
    IKPositionWeightTween(effector, positionWeight);
}

// The effector has to belong to this enemy's rig, because the rig's lifetime is what ends the
// tween.
void Enemy::IKPositionWeightTween(engine::IKEffector& effector, float value) {
    // Bound to the rig that holds the weight, so a tween still running when the level's
    // scene goes dies with it.
    engine::FullBodyBipedIK* ik = m_fullBodyIK.Get();
    if (!ik) return;
    // The two lambdas run after this method has returned, so they keep a copy of the effector's
    // address; the effector must stay in place while the tween runs.
    engine::IKEffector* weight = &effector;
    engine::Tweens::Float(
        *ik, [weight] { return weight->GetPositionWeight(); }, [weight](float w) { weight->SetPositionWeight(w); },
        value, kIKWeightSeconds);
}
