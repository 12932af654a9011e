// A balloon: ties itself to the body part it strikes, inflates, and lifts the part (the
// enemy pins that part to the balloon) in two rises, a small one soon after the hit and a
// large one once the enemy is dead.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "game/weapons/weapon.h"

namespace engine {
class LineRenderer;
class Material;
class MeshRenderer;
}  // namespace engine

class Balloon : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<Balloon>& t);

    // Shrinks the head for the flight and picks its colour.
    void Initialize() override;
    void OnMove() override;
    // Sticks at the contact point, sets the head free to float above the struck bone, and
    // starts the lift.
    void OnHit(const engine::Collision& collision, Enemy* enemy) override;
    // The head back to its full size, then the return to the pool.
    void Recycle() override;

    // The two rises of the balloon: soon after the hit, and once the struck enemy is dead.
    engine::Routine AddForceToHittedPart(engine::Collision collision);

    // The rope follows the bone and the head.
    void Update() override;
    // The head floats up to a fixed height above the bone.
    void FixedUpdate() override;

private:
    engine::Transform* Head() const;

    // The head flies at its full size times this.
    float m_startScaleFactor = 0.0f;
    // The head's full local scale, read at every Initialize.
    engine::Vec3 m_fullSize{0.0f};
    engine::Handle<Enemy> m_hittedEnemy;
    // The head's own body; its transform is the head.
    engine::Handle<engine::Rigidbody> m_balloonRigidBody;
    engine::Vec3 m_balloonHeadHitedPosition{0.0f};
    engine::Vec3 m_balloonHeadTarget{0.0f};
    // Switched on by the hit.
    engine::Handle<engine::Collider> m_balloonPartCollider;
    // The rope, from the struck bone to the head's end.
    engine::Handle<engine::LineRenderer> m_lineRenderer;
    // The enemy's bone of the struck part's name.
    engine::Handle<engine::Transform> m_hittedTransform;
    engine::Handle<engine::Transform> m_balloonAttachment;
    // Where the rope meets the head.
    engine::Handle<engine::Transform> m_balloonEnd;
    // How close below its float height the head may stay without rising.
    float m_minDistanceToMove = 0.0f;
    // Rise speed of the head; four times faster once the enemy is dead.
    float m_upSpeed = 0.0f;
    engine::Handle<engine::MeshRenderer> m_BalloonMesh;
    std::vector<engine::Handle<engine::Material>> m_BalloonMaterials;
    // The rise at the enemy's death: height, seconds, and delay before it.
    float m_iKYAxisTarget = 100.0f;
    float m_iKTweenDuration = 4.0f;
    float m_iKupDelayTime = 0.1f;
};
