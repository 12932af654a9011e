// Base of the figures the weapons strike: hit points, the eyes, the health bar, the ragdoll
// and IK rig set up for the level's weapon kind, the death each kind brings, and the point
// the end camera looks at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/enemies/bone_to_ik.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
struct IKEffector;
class Animator;
class Collider;
class FullBodyBipedIK;
class RagdollMixer;
class Rigidbody;
}  // namespace engine
class EyesController;
class HealthBarUI;
class Weapon;

class Enemy : public engine::Component {
public:
    // Raised at the start of each run of EnemyDied; an event of this enemy alone.
    engine::Event<> OnEnemyDead;
    engine::Handle<EyesController> m_EyesController;
    bool UseRagdoll = false;
    // Keeps the enemy's own WeaponType instead of the level's.
    bool HaveSperatedWeaponType = false;

protected:
    ::WeaponType WeaponType = ::WeaponType::Bullet;
    // The start value; only hits change it, and it may fall below 0.
    std::int32_t m_hP = 0;

public:
    // Where the end camera looks when this enemy is the last to die.
    engine::Handle<engine::Transform> m_EndCameraLook;
    // When set, the look point follows it, 10 below.
    engine::Handle<engine::Transform> m_EndCameraTarget;

protected:
    std::int32_t TotalHP = 0;
    engine::Handle<HealthBarUI> m_healthBarUI;
    engine::Handle<engine::Animator> m_animator;
    std::vector<engine::Handle<engine::Collider>> m_ragDollColliders;
    engine::Handle<engine::RagdollMixer> m_ragdollMixer;
    engine::Handle<engine::GameObject> ragdollObject;
    std::vector<engine::Handle<Weapon>> m_hittedWeapons;
    engine::Handle<engine::FullBodyBipedIK> m_fullBodyIK;
    std::vector<BoneToIK> m_boneToIK;

private:
    // The intact model, hidden at a knife death.
    engine::Handle<engine::Transform> m_mainObject;
    // The pre-cut model, shown at a knife death.
    engine::Handle<engine::GameObject> m_slicedParent;
    std::vector<engine::Handle<engine::Rigidbody>> m_slicedPartRigidBodies;
    // The bones GetBoneByName searches.
    std::vector<engine::Handle<engine::Transform>> m_bonesTransform;

public:
    static void Reflect(engine::TypeBuilder<Enemy>& t);

    std::int32_t HP() const { return m_hP; }
    void SetHP(std::int32_t value) { m_hP = value; }
    // Whether the stored hit points can start a level; `error` says why not.
    bool Validate(std::string& error) const;

    // Sets the enemy up for the level's weapon kind and the scene's ragdoll choice.
    virtual void Initialize(::WeaponType weaponType, bool useRagdoll);
    // One accepted hit of `weapon` on the part `collision` reports.
    virtual void OnHit(Weapon* weapon, engine::Vec3 hitVector, const engine::Collision& collision) = 0;

    // The first bone of m_bonesTransform with exactly this name, or null.
    engine::Transform* GetBoneByName(const std::string& bName) const;
    // Runs in full on every call: OnEnemyDead, animator off, the death of the enemy's kind.
    void EnemyDied();
    // The knife death's model swap: the pre-cut pieces fall apart.
    void ShowSlicedObject();

    void EnableRagdollCollider();
    void DisableRagdollCollider(engine::Collider* exclude);
    const std::vector<engine::Handle<Weapon>>& GetHitWeapons() const { return m_hittedWeapons; }
    void RemoveWeapons();
    void DisableAnimator();
    void SetEndCameraTarget(engine::Transform* _Target) { m_EndCameraTarget = engine::Handle<engine::Transform>(_Target); }

    // Reports stored hit points of 0 or less when a scene or prefab copy is loaded.
    void OnAfterDeserialize() override;
    void Update() override;

protected:
    // Pins an effector to the weapon and tweens its position weight there.
    void SetBipedIK(engine::IKEffector& effector, Weapon* weapon, float positionWeight);

private:
    void IKPositionWeightTween(engine::IKEffector& effector, float value);
    void CollectRagdollColliders();
    void ReduceTheSizeOfSlicedPartCollider();
};
