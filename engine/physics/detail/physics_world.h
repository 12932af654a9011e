// The Bullet world behind the physics components. It knows bodies, colliders and joints by
// id and nothing of game objects, so that it can be tested, and benchmarked, on its own.
//
// A body is one Bullet rigid body (static, kinematic or dynamic) carrying its colliders: one
// shape, or a compound when it has several or an offset one. Trigger colliders of a body that
// also has solid ones ride in a second, response-free object that follows the body, because
// Bullet decides contact response per object, not per compound child.
//
// Contacts are read from the manifolds after each step and turned into enter/stay/exit
// changes per collider pair; nothing is reported from inside Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/layer_matrix.h"
#include "engine/physics/detail/physics_backend_types.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btTypedConstraint;

namespace engine::physics_detail {

class PhysicsWorld {
public:
    explicit PhysicsWorld(float fixedStep = 0.02f, BroadphaseKind broadphase = BroadphaseKind::Layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const glm::vec3& g);
    glm::vec3 GetGravity() const { return m_Gravity; }
    void SetLayerCollision(int a, int b, bool collide);
    const LayerMatrix& GetLayerMatrix() const { return m_Layers; }

    // Bodies. A collider without a rigid body lives on a static body of its own.
    BodyId CreateBody(const BodySettings& settings, const Pose& pose);
    // Also destroys the body's colliders and joints.
    void DestroyBody(BodyId id);
    bool IsAlive(BodyId id) const;
    const BodySettings* GetSettings(BodyId id) const;
    void SetKind(BodyId id, BodyKind kind);
    void SetMass(BodyId id, float mass);
    void SetDrag(BodyId id, float drag, float angularDrag);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetConstraints(BodyId id, RigidbodyConstraints constraints);
    void SetLayer(BodyId id, int layer);

    // Places the body at once (its transform was moved by code or by its parent).
    void SetPose(BodyId id, const Pose& pose);
    Pose GetPose(BodyId id);
    // Asks the next step to take the body to `pose`; GetPose reports the old pose until then.
    void MoveTo(BodyId id, const Pose& pose);
    // Only the position part of a move; the rotation stays as the body has it then.
    void MovePositionTo(BodyId id, const glm::vec3& position);
    void MoveRotationTo(BodyId id, const glm::quat& rotation);

    glm::vec3 GetVelocity(BodyId id) const;
    void SetVelocity(BodyId id, const glm::vec3& v);
    glm::vec3 GetAngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& w);
    void AddForce(BodyId id, const glm::vec3& f, ForceMode mode);
    bool IsSleeping(BodyId id) const;
    void WakeUp(BodyId id);

    // Colliders. `user` is handed back with contacts and hits.
    ColliderId CreateCollider(BodyId body, const ColliderDesc& desc, std::uint64_t user);
    void DestroyCollider(ColliderId id);
    bool IsAlive(ColliderId id) const;
    // A disabled collider takes part in nothing; its running contacts end without an exit.
    void SetColliderEnabled(ColliderId id, bool enabled);
    void SetColliderDesc(ColliderId id, const ColliderDesc& desc);
    // Only the pose relative to the body (a child collider moved under its body).
    void SetColliderLocalPose(ColliderId id, const Pose& localPose);
    const ColliderDesc* GetColliderDesc(ColliderId id) const;
    BodyId GetColliderBody(ColliderId id) const;
    std::uint64_t GetColliderUser(ColliderId id) const;

    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId id);
    bool IsAlive(JointId id) const;

    // One simulation step of the fixed length: carries out the move requests, steps Bullet
    // once, then gathers the bodies it moved and the step's contact changes.
    void Step();
    float GetFixedStep() const { return m_FixedStep; }
    BroadphaseKind GetBroadphaseKind() const { return m_BroadphaseKind; }

    // Bodies whose pose the last step changed (move requests and awake dynamic bodies).
    std::span<const BodyId> GetMovedBodies() const { return m_Moved; }
    // The last step's contact changes, ordered by collider age.
    std::span<const ContactEvent> GetContacts() const { return m_Contacts.GetEvents(); }
    std::span<const ContactPoint> GetPoints(const ContactEvent& e) const { return m_Contacts.GetPoints(e); }

    // The nearest hit of a ray, or false. A zero-length ray never hits.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers, RayHit& hit) const;

    // A pair of objects the broadphase holds, each named body index * 2 + 1 for a body's
    // trigger object; for tests that hold one broadphase against another.
    struct BroadphasePair {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        bool boxesOverlap = false;
        bool widenedOverlap = false;
        auto operator<=>(const BroadphasePair&) const = default;
    };
    std::vector<BroadphasePair> GetBroadphasePairs() const;

private:
    struct ColliderRecord;
    struct BodyRecord;
    struct JointRecord;
    class MotionState;

    BodyRecord* Find(BodyId id);
    const BodyRecord* Find(BodyId id) const;
    ColliderRecord* Find(ColliderId id);
    const ColliderRecord* Find(ColliderId id) const;
    BodyRecord* FromObject(const btCollisionObject* o);
    const BodyRecord* FromObject(const btCollisionObject* o) const;
    ColliderId ChildCollider(const btCollisionObject* o, int childIndex) const;

    void RebuildShapes(BodyRecord& b);
    void ApplyKind(BodyRecord& b);
    void ApplyMassProps(BodyRecord& b);
    void ApplyFilter(BodyRecord& b);
    void ApplyFilter(btCollisionObject& o, bool hasShapes, int layer);
    void PlaceSensor(BodyRecord& b);
    void UpdateSensorObject(BodyRecord& b, std::uint32_t index);
    std::uint32_t AllocBody();
    std::uint32_t AllocCollider();
    void NoteMoved(std::uint32_t bodyIndex);
    // A body Bullet moved: its pose must be read back.
    void NoteSimulated(std::uint32_t bodyIndex);
    BodyRecord* QueueMove(BodyId id);
    void CollectContacts();
    void RemoveJointsOf(BodyId id);
    float DampingFor(float drag) const;

    float m_FixedStep;
    BroadphaseKind m_BroadphaseKind;
    glm::vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix m_Layers;

    std::unique_ptr<btCollisionConfiguration> m_Config;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btConstraintSolver> m_Solver;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btCollisionShape> m_EmptyShape;

    std::vector<BodyRecord> m_Bodies;
    std::vector<std::uint32_t> m_FreeBodies;
    std::vector<ColliderRecord> m_Colliders;
    std::vector<std::uint32_t> m_FreeColliders;
    std::vector<JointRecord> m_Joints;
    std::vector<std::uint32_t> m_FreeJoints;

    std::vector<std::uint32_t> m_PendingMoves;  // bodies with a move request
    std::vector<std::uint32_t> m_WithSensor;    // bodies whose triggers ride in a second object
    std::vector<BodyId> m_Moved;
    std::uint32_t m_StepCount = 0;
    std::uint64_t m_NextColliderSerial = 1;
    int m_NextJointSerial = 0;
    ContactTracker m_Contacts;
};

}  // namespace engine::physics_detail
