/*
 * Turns a weapon's hit into lost hit points, a bar level and a reaction chosen by the weapon or by
 * the enemy's own kind. Initialize has to run before the first hit, because it readies the base
 * class and looks up the eyes. OnHit then settles death or injury, updates the bar and hands a
 * balloon to PinStruckPart, which gets its effector and weight from PinFor.
 */
#include "game/enemies/enemy1.h"

#include <optional>

#include "engine/anim/animator.h"
#include "engine/anim/full_body_biped_ik.h"
#include "engine/physics/collision.h"
#include "game/enemies/eyes_controller.h"
#include "game/enemies/health_bar_ui.h"
#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(Enemy1, Enemy)

namespace {

struct Pin {
    engine::BipedEffector effector;
    float positionWeight;
};

// The weight is how strongly the part is drawn to the weapon: a hand follows it fully at 1.0, the
// body by only 0.1. A part without a case gives nullopt, and the caller then pins nothing.
std::optional<Pin> PinFor(BodyPartName part) {
    switch (part) {
        case BodyPartName::Body: return Pin{engine::BipedEffector::Body, 0.1f};
        case BodyPartName::LeftShoulder: return Pin{engine::BipedEffector::LeftShoulder, 0.7f};
        case BodyPartName::LeftHand: return Pin{engine::BipedEffector::LeftHand, 1.0f};
        case BodyPartName::RightShoulder: return Pin{engine::BipedEffector::RightShoulder, 0.7f};
        case BodyPartName::RightHand: return Pin{engine::BipedEffector::RightHand, 1.0f};
        case BodyPartName::LeftLeg: return Pin{engine::BipedEffector::LeftFoot, 0.3f};
        case BodyPartName::RightLeg: return Pin{engine::BipedEffector::RightFoot, 0.3f};
    }
    return std::nullopt;
}

}  // namespace

void Enemy1::Initialize(::WeaponType weapon, bool useRagdoll) {
    Enemy::Initialize(weapon, useRagdoll);
    m_hittedWeapons.clear();
    m_EyesController = engine::Handle<EyesController>(GetComponentInChildren<EyesController>());
}

void Enemy1::OnHit(Weapon* weapon, engine::Vec3, const engine::Collision& collision) {
    m_hP -= weapon->Damage;
    if (m_hP <= 0) {
        EnemyDied();
    } else if (m_hP < TotalHP / 2) {
        // The halving is an integer division and the test is strict: with a TotalHP of 5 the limit
        // is 2, so 2 points left is not yet injured and 1 is.
        if (m_animator) m_animator->SetBool("Injured", true);
    }
    HealthBarUI* bar = m_healthBarUI.Get();
    if (bar) bar->DecreaseValue(m_hP);
    if (m_hP <= 0 && bar) bar->GetGameObject()->SetActive(false);

    // The balloon test reads the weapon's kind, the chicken test the enemy's, so a balloon that
    // strikes a chicken-kind enemy is only pinned.
    if (weapon->WeaponType == ::WeaponType::Balloon) {
        PinStruckPart(weapon, collision);
    } else if (WeaponType == ::WeaponType::Chicken) {
        if (m_animator) m_animator->SetBool("Disturbed", true);
        // An enemy built without eyes still takes the chicken.
        if (m_EyesController) m_EyesController->AddEyeTarget(weapon);
    }
    m_hittedWeapons.emplace_back(weapon);
}

void Enemy1::PinStruckPart(Weapon* weapon, const engine::Collision& collision) {
    // A part that no entry lists has nothing to pin; an enemy without an IK rig pins
    // nothing, but a balloon on its body still leads the end camera.
    engine::FullBodyBipedIK* ik = m_fullBodyIK.Get();
    engine::Transform* struck = collision.transform.Get();
    if (!struck) return;
    const std::string& name = struck->GetObjectName();
    // Bones are matched by name, not by identity, and the first entry that lists the name decides;
    // later entries are not tried.
    for (const BoneToIK& entry : m_boneToIK) {
        bool isListed = false;
        for (const auto& bone : entry.Bones) isListed = isListed || (bone && bone->GetObjectName() == name);
        if (!isListed) continue;
        const std::optional<Pin> pin = PinFor(entry.BodyPartName);
        if (!pin) return;
        if (ik) SetBipedIK(ik->GetEffector(pin->effector), weapon, pin->positionWeight);
        if (entry.BodyPartName == BodyPartName::Body) m_EndCameraTarget = engine::Handle<engine::Transform>(weapon->GetTransform());
        return;
    }
}
