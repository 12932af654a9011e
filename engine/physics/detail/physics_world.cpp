/*
 * Wraps a Bullet rigid body world behind bodies, colliders and joints that callers name by index
 * and generation. Records live in slot arrays whose freed slots are reused, and Bullet's objects
 * carry their body's index and generation, so a hit or contact can be traced back to a record. A
 * body's enabled colliders are split between its main rigid body and, when solid and trigger
 * colliders are mixed, a second collision object that follows it. A step applies the queued moves,
 * places those second objects, runs Bullet once, then turns its manifolds into contacts. Sorting
 * inside the solver and age-based ties in ray hits keep results independent of the broadphase's
 * order.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/layer_broadphase.h"
#include "engine/physics/detail/shape_builder.h"

namespace engine::physics_detail {

namespace {

// A point counts as touching when the surfaces meet or overlap. Bullet also keeps points a
// little apart (within its breaking threshold); those would end contacts late.
constexpr float kTouchDistance = 0.0f;
// Bullet's own sleep thresholds let slow gravity-free bodies fall asleep mid-flight.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
constexpr float kMaxRayDistance = 1.0e5f;
// Bullet's third user index: which of a body's objects this is, and whether the body is one
// that never moves (Bullet's own static flag is also set on kinematic bodies, see ApplyKind).
constexpr int kMainObject = 0;
constexpr int kSensorObject = 1;
// These are bits that combine: the main object of a static body holds 2, that of a moving body 0,
// and a trigger object 1. That is why readers test them with & and not with ==.
constexpr int kFixedBody = 2;

// Pairs are decided here: the layer matrix (the group and mask of each proxy), no pair of
// two static objects, and no pair of a body with its own trigger object.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree: with groups 1 and 2, a mask of 2 on the first object is not
        // enough if the second object's mask lacks bit 1. A proxy with group 0 and mask 0 fails
        // here against everything, which is how bodies without shapes stay out of pairs.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if ((o0->getUserIndex3() & kFixedBody) && (o1->getUserIndex3() & kFixedBody)) return false;
        // The main and trigger objects of one body carry the same first user index, so equal
        // indices mean one body meeting itself.
        return o0->getUserIndex() != o1->getUserIndex();
    }
};

// Gives each object a number of its own that does not depend on addresses: body 3 has key 6 for
// its main object and 7 for its trigger object, so the two sort side by side.
std::uint32_t ObjectKey(const btCollisionObject* o) {
    return static_cast<std::uint32_t>(o->getUserIndex()) * 2u + ((o->getUserIndex3() & kSensorObject) ? 1u : 0u);
}

// Bullet's solver works through contacts and joints in the order it is handed them, and
// that order comes from the history of the broadphase's pairs (and the numbering of its
// islands). Put in an order of our own bodies, the same history gives the same results
// whichever broadphase found the pairs.
class OrderedSolver : public btSequentialImpulseConstraintSolver {
public:
    // Sorts the three arrays in place and then hands them to Bullet's own solver, so only the
    // order of the work changes. The sorts are stable: entries with equal keys keep the order
    // Bullet gave them.
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        std::stable_sort(bodies, bodies + numBodies, [](const btCollisionObject* a, const btCollisionObject* b) {
            return ObjectKey(a) < ObjectKey(b);
        });
        // A compound's manifolds (one per pair of shapes touching) are told apart by the shapes
        // of their first point; a manifold without points adds nothing.
        auto key = [](const btPersistentManifold* m) {
            const std::uint32_t a = ObjectKey(m->getBody0());
            const std::uint32_t b = ObjectKey(m->getBody1());
            const bool hasPoint = m->getNumContacts() > 0;
            const int childA = hasPoint ? m->getContactPoint(0).m_index0 : -1;
            const int childB = hasPoint ? m->getContactPoint(0).m_index1 : -1;
            // The pair is keyed without regard to which body comes first, then a < b separates the
            // two ways round: bodies with keys 6 and 2 give (2, 6, false, ...). The child indices
            // decide last, and a manifold without points uses -1 for both.
            return std::make_tuple(std::min(a, b), std::max(a, b), a < b, childA, childB);
        };
        std::stable_sort(manifolds, manifolds + numManifolds,
                         [&](const btPersistentManifold* a, const btPersistentManifold* b) { return key(a) < key(b); });
        // The ids come from a counter in CreateJoint, so joints are solved in the order they were
        // made, even when a later joint reuses an older slot.
        std::stable_sort(constraints, constraints + numConstraints, [](const btTypedConstraint* a, const btTypedConstraint* b) {
            return a->getUserConstraintId() < b->getUserConstraintId();
        });
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    }
};

// Compares exactly, with no tolerance. A tiny offset, or the same rotation written as (-1, 0, 0,
// 0), counts as not identity; ChooseShape then merely builds a compound it could have done
// without.
bool IsIdentity(const Pose& p) {
    return p.position == glm::vec3(0.0f) && p.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // Expects a vector of length one. Crossing with an axis nearly parallel to v would give almost
    // zero, so x is used only while v leans away from it: (1, 0, 0) is crossed with y and gives
    // (0, 0, 1).
    const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// A frame whose first column is `x` and second is `y` made perpendicular to it.
btMatrix3x3 BasisFromXY(glm::vec3 x, glm::vec3 y) {
    x = glm::length(x) > 1e-6f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    // Removes the part of y that lies along x. For x = (2, 0, 0) and y = (1, 1, 0), x becomes (1,
    // 0, 0), y becomes (0, 1, 0) and z is (0, 0, 1). If y was parallel to x or zero, nothing
    // usable remains and the next line picks some perpendicular instead.
    y -= x * glm::dot(x, y);
    y = glm::length(y) > 1e-6f ? glm::normalize(y) : AnyPerpendicular(x);
    const glm::vec3 z = glm::cross(x, y);
    // The constructor takes its numbers row by row, so each row gathers one component of x, y and
    // z, which leaves the three vectors as columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The nearest hit; of hits at the same distance (bodies piled on one another) the one of the
// collider made first, so that the answer does not hang on the broadphase's order.
struct RayCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask = 0;
    bool hitTriggers = true;
    int childIndex = -1;
    btVector3 normal{0, 0, 0};
    btScalar fraction = 1.0f;
    // Belongs to the best hit so far, like fraction, childIndex and normal; addSingleResult
    // replaces them together.
    std::uint64_t serial = 0;
    // The age of the collider a hit is on.
    std::function<std::uint64_t(const btCollisionObject*, int)> serialOf;

    // Bullet asks this for each candidate before it tests the shape. Triggers are recognised by
    // their lack of contact response, a flag set both on trigger objects and on main bodies whose
    // colliders are all triggers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Only the ray's mask against the object's layer: the object's own mask says what
        // it touches, not what may see it.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || o->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet puts the child's index in m_triangleIndex when it tests a compound's child.
        // Without shape info the index is -1, and ChildCollider can then resolve the hit only if
        // the object has a single collider.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const std::uint64_t s = serialOf(r.m_collisionObject, child);
        // The first hit is taken whatever its values; after that a hit must be nearer, or equally
        // far and on an older collider. With serials 4 and 9 at fraction 0.25, collider 4 wins
        // whichever is offered first.
        const bool isBetter = !m_collisionObject || r.m_hitFraction < fraction ||
                              (r.m_hitFraction == fraction && s < serial);
        // Returning the unchanged limit leaves the search range as it was, so a rejected hit does
        // not cut off others.
        if (!isBetter) return m_closestHitFraction;
        fraction = r.m_hitFraction;
        serial = s;
        m_collisionObject = r.m_collisionObject;
        childIndex = child;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet offers only hits nearer than this: let the ties through too.
        m_closestHitFraction = std::nextafter(fraction, btScalar(2.0f));
        return m_closestHitFraction;
    }
};

}  // namespace

// One collider slot. It owns its shape, while compounds and bodies in Bullet hold only raw
// pointers to it, so a shape may be freed only after RebuildShapes or the removal of the body has
// let go of it.
struct PhysicsWorld::ColliderRecord {
    // Goes up when the collider is destroyed, so ids handed out for the slot's earlier occupant no
    // longer match in Find.
    std::uint32_t generation = 0;
    bool isAlive = false;
    ColliderDesc desc;
    BodyId body;
    std::unique_ptr<btCollisionShape> shape;
    bool isEnabled = true;
    // Tells which of the body's two objects holds the collider. It is refreshed only while the
    // collider is enabled, so a disabled one keeps its last value.
    bool inSensor = false;
    // Order of creation, never taken from the slot number: slots are reused, serials count on. It
    // settles ties between ray hits and goes along with each contact point.
    std::uint64_t serial = 0;
    // Goes up on destruction, on disabling and on a switch between trigger and solid. A contact
    // noted under another epoch is no longer current, although the id itself may still be valid.
    // Reusing the slot does not reset it.
    std::uint32_t epoch = 0;
    std::uint64_t user = 0;
};

// Tells the world which dynamic bodies Bullet moved: it calls this for awake bodies only.
class PhysicsWorld::MotionState : public btMotionState {
public:
    MotionState(PhysicsWorld* world, std::uint32_t index, const btTransform& start)
        : m_World(world), m_Index(index), m_Start(start) {}
    // Bullet calls this from the rigid body's constructor, before m_Body can be set, hence the
    // stored start pose. Later it is asked for kinematic bodies at each step, and answering with
    // the body's own transform leaves the pose set by SetPose or Step in place.
    void getWorldTransform(btTransform& t) const override { t = m_Body ? m_Body->getWorldTransform() : m_Start; }
    void setWorldTransform(const btTransform&) override { m_World->NoteSimulated(m_Index); }
    btRigidBody* m_Body = nullptr;

private:
    PhysicsWorld* m_World;
    // An index and not a pointer to the record, because m_Bodies may move its records when it
    // grows.
    std::uint32_t m_Index;
    btTransform m_Start;
};

struct PhysicsWorld::BodyRecord {
    std::uint32_t generation = 0;
    bool isAlive = false;
    BodySettings settings;
    std::unique_ptr<MotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> sensor;
    std::unique_ptr<btCompoundShape> sensorCompound;
    std::vector<ColliderId> colliders;
    // Same order as the children of the compound, so a child index from Bullet is also an index
    // into this list. sensorChildren does the same for the trigger object. Any change to one side
    // must be made to the other.
    std::vector<ColliderId> mainChildren;
    std::vector<ColliderId> sensorChildren;
    std::vector<JointId> joints;
    // True when there are enabled colliders and all of them are triggers: they then sit on the
    // main body, which loses its contact response, and no separate trigger object is made.
    bool mainIsTrigger = false;
    // Means the body's index is already in m_PendingMoves, so it is queued once however often it
    // is moved between steps.
    bool hasMove = false;
    bool moveHasPosition = false;
    bool moveHasRotation = false;
    Pose move;
    // The step count at which the body was last put into m_Moved; it keeps a body from being
    // listed twice in one step.
    std::uint32_t movedStamp = 0;
    // The pose as last set or read: turning Bullet's matrix back into a rotation costs more
    // than the rest of a kinematic body's step.
    Pose pose;
    bool isPoseKnown = false;
};

struct PhysicsWorld::JointRecord {
    std::uint32_t generation = 0;
    bool isAlive = false;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyId a;
    BodyId b;
};

PhysicsWorld::PhysicsWorld(float fixedStep, BroadphaseKind broadphase)
    : m_FixedStep(fixedStep), m_BroadphaseKind(broadphase) {
    m_Config = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
    if (broadphase == BroadphaseKind::Layers)
        m_Broadphase = std::make_unique<LayerBroadphase>();
    else
        m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<OrderedSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Config.get());
    m_Filter = std::make_unique<PairFilter>();
    // Bullet stores only the pointer, so m_Filter has to live as long as the pair cache uses it.
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_World->setGravity(ToBt(m_Gravity));
    // Sleeping and static objects keep their bounds; whoever moves one updates it. Otherwise
    // Bullet walks every object each step.
    m_World->setForceUpdateAllAabbs(false);
    // Ragdoll chains stretch visibly at Bullet's default of 10 solver passes.
    m_World->getSolverInfo().m_numIterations = 20;
    // Stands in for bodies without colliders, since Bullet adds a rigid body to the world only if
    // it has a shape.
    m_EmptyShape = std::make_unique<btEmptyShape>();
}

PhysicsWorld::~PhysicsWorld() {
    // Joints leave first because their constraints refer to the bodies, then trigger objects and
    // bodies leave the world. Colliders are cleared last, so the shapes outlive the compounds and
    // bodies that point at them.
    for (JointRecord& j : m_Joints)
        if (j.isAlive) m_World->removeConstraint(j.constraint.get());
    for (BodyRecord& b : m_Bodies) {
        if (!b.isAlive) continue;
        if (b.sensor) m_World->removeCollisionObject(b.sensor.get());
        m_World->removeRigidBody(b.body.get());
    }
    m_Joints.clear();
    m_Bodies.clear();
    m_Colliders.clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    m_Gravity = g;
    m_World->setGravity(ToBt(g));
    for (BodyRecord& b : m_Bodies)
        if (b.isAlive && b.settings.kind == BodyKind::Dynamic) b.body->activate(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (m_Layers.Get(a, b) == collide) return;
    m_Layers.Set(a, b, collide);
    // Each proxy holds its own copy of its layer's row, so a change to the matrix reaches Bullet
    // only by writing the filters again. ApplyFilter skips the bodies whose row did not change.
    for (BodyRecord& r : m_Bodies)
        if (r.isAlive) ApplyFilter(r);
}

// Hands out a slot without marking it alive; the caller fills it in. A reused slot keeps the
// generation that its last destruction raised. Growing m_Bodies may move the records, so
// references taken before this call may not be used after it.
std::uint32_t PhysicsWorld::AllocBody() {
    if (!m_FreeBodies.empty()) {
        const std::uint32_t i = m_FreeBodies.back();
        m_FreeBodies.pop_back();
        return i;
    }
    m_Bodies.emplace_back();
    return static_cast<std::uint32_t>(m_Bodies.size() - 1);
}

std::uint32_t PhysicsWorld::AllocCollider() {
    if (!m_FreeColliders.empty()) {
        const std::uint32_t i = m_FreeColliders.back();
        m_FreeColliders.pop_back();
        return i;
    }
    m_Colliders.emplace_back();
    return static_cast<std::uint32_t>(m_Colliders.size() - 1);
}

PhysicsWorld::BodyRecord* PhysicsWorld::Find(BodyId id) {
    if (id.index >= m_Bodies.size()) return nullptr;
    BodyRecord& b = m_Bodies[id.index];
    // Both tests are needed: once the body {4, 0} is destroyed and slot 4 is used again, the new
    // body is {4, 1}, and the old id finds nothing even though the slot is alive.
    return b.isAlive && b.generation == id.generation ? &b : nullptr;
}
const PhysicsWorld::BodyRecord* PhysicsWorld::Find(BodyId id) const { return const_cast<PhysicsWorld*>(this)->Find(id); }

PhysicsWorld::ColliderRecord* PhysicsWorld::Find(ColliderId id) {
    if (id.index >= m_Colliders.size()) return nullptr;
    ColliderRecord& c = m_Colliders[id.index];
    return c.isAlive && c.generation == id.generation ? &c : nullptr;
}
const PhysicsWorld::ColliderRecord* PhysicsWorld::Find(ColliderId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

PhysicsWorld::BodyRecord* PhysicsWorld::FromObject(const btCollisionObject* o) {
    // The object carries index and generation since its creation, so an object of a destroyed body
    // gives null and not the slot's next occupant.
    BodyId id{static_cast<std::uint32_t>(o->getUserIndex()), static_cast<std::uint32_t>(o->getUserIndex2())};
    return Find(id);
}
const PhysicsWorld::BodyRecord* PhysicsWorld::FromObject(const btCollisionObject* o) const {
    return const_cast<PhysicsWorld*>(this)->FromObject(o);
}

ColliderId PhysicsWorld::ChildCollider(const btCollisionObject* o, int childIndex) const {
    const BodyRecord* b = FromObject(o);
    if (!b) return {};
    const std::vector<ColliderId>& list = (o->getUserIndex3() & kSensorObject) ? b->sensorChildren : b->mainChildren;
    // A valid index is taken as the place in the compound. Otherwise a body with one collider can
    // still answer, as there is only one candidate; this covers a lone shape used without a
    // compound, where Bullet reports -1 or an index of the shape's own. With several colliders and
    // no usable index the result is an empty id.
    if (childIndex >= 0 && childIndex < static_cast<int>(list.size())) return list[childIndex];
    if (list.size() == 1) return list[0];
    return {};
}

BodyId PhysicsWorld::CreateBody(const BodySettings& settings, const Pose& pose) {
    const std::uint32_t index = AllocBody();
    BodyRecord& b = m_Bodies[index];
    b.isAlive = true;
    b.settings = settings;
    b.pose = pose;
    b.isPoseKnown = true;
    const btTransform start = ToBt(pose);
    // Static bodies get no motion state, so their start pose reaches Bullet through the
    // construction info alone.
    if (settings.kind != BodyKind::Static) b.motion = std::make_unique<MotionState>(this, index, start);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, b.motion.get(), m_EmptyShape.get());
    info.m_startWorldTransform = start;
    b.body = std::make_unique<btRigidBody>(info);
    if (b.motion) b.motion->m_Body = b.body.get();
    b.body->setUserIndex(static_cast<int>(index));
    b.body->setUserIndex2(static_cast<int>(b.generation));
    // Set once and left alone, which holds because SetKind refuses to turn a body static or out of
    // static.
    b.body->setUserIndex3(kMainObject | (settings.kind == BodyKind::Static ? kFixedBody : 0));
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // The flags must be right before the body is added, because Bullet sorts it into its list of
    // moving bodies by them at that moment. Group and mask 0 keep the new body out of pairs until
    // ApplyFilter.
    ApplyKind(b);
    m_World->addRigidBody(b.body.get(), 0, 0);
    // Bullet parks static bodies asleep and sets world gravity on the rest when they are added.
    ApplyKind(b);
    ApplyFilter(b);
    return {index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRecord* b = Find(id);
    if (!b) return;
    // Goes first, while the body can still be found: the joints wake their bodies and take their
    // constraints away from them.
    RemoveJointsOf(id);
    // The colliders' shapes go once nothing in Bullet points at them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (ColliderId c : b->colliders) {
        ColliderRecord* r = Find(c);
        if (!r) continue;
        // The colliders die with the body, with the same steps as in DestroyCollider except that
        // no shapes are rebuilt. Their slots can be reused at once.
        r->isAlive = false;
        ++r->generation;
        ++r->epoch;
        shapes.push_back(std::move(r->shape));
        m_FreeColliders.push_back(c.index);
    }
    if (b->sensor) m_World->removeCollisionObject(b->sensor.get());
    m_World->removeRigidBody(b->body.get());
    std::erase(m_WithSensor, id.index);
    // Kept aside because the reset would return it to 0 and let old ids match again. The reset
    // also clears hasMove, so an index still waiting in m_PendingMoves is skipped by Step.
    const std::uint32_t generation = b->generation + 1;
    *b = BodyRecord{};
    b->generation = generation;
    m_FreeBodies.push_back(id.index);
}

bool PhysicsWorld::IsAlive(BodyId id) const { return Find(id) != nullptr; }

const BodySettings* PhysicsWorld::GetSettings(BodyId id) const {
    const BodyRecord* b = Find(id);
    return b ? &b->settings : nullptr;
}

void PhysicsWorld::ApplyMassProps(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const BodySettings& s = b.settings;
    if (s.kind == BodyKind::Dynamic) {
        // Bullet reads a mass of 0 as a body that cannot move, so zero and negative masses are
        // raised to a tiny positive one.
        const float mass = std::max(s.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (body.getCollisionShape() != m_EmptyShape.get()) {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            // A body without colliders turns like a ball of half a unit.
            const float i = 0.4f * mass * 0.25f;
            inertia.setValue(i, i, i);
        }
        body.setMassProps(mass, inertia);
    } else {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // Turns the new local inertia into world space for the body's present rotation; setMassProps
    // changes only the local values.
    body.updateInertiaTensor();
    const RigidbodyConstraints c = s.constraints;
    // Bullet multiplies forces and impulses by these factors, so a 0 removes any push along or
    // about that world axis. Velocity already there is not touched, see SetConstraints.
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    body.setDamping(DampingFor(s.drag), DampingFor(s.angularDrag));
}

// Our drag slows a body by 1 / (1 + drag * dt) each step; Bullet multiplies the velocity by
// (1 - damping) ^ dt.
float PhysicsWorld::DampingFor(float drag) const {
    if (drag <= 0.0f) return 0.0f;
    // The power spreads one step's slowing over a second, and Bullet's own power of dt undoes it.
    // With drag 1 and a step of 0.02, keep is (1 / 1.02) ^ 50, about 0.37, so the damping is about
    // 0.63; after one step the velocity is multiplied by 1 / 1.02 again.
    const float keep = std::pow(1.0f / (1.0f + drag * m_FixedStep), 1.0f / m_FixedStep);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

void PhysicsWorld::ApplyKind(BodyRecord& b) {
    btRigidBody& body = *b.body;
    // Must run before the flags are written, because Bullet's setMassProps sets or clears the
    // static flag itself according to the mass. Gravity below also needs it, as Bullet turns the
    // acceleration into a force with the mass it has then.
    ApplyMassProps(b);
    // Starts from the current flags without the three decided here, so the method can be run again
    // after any change of kind, shapes or gravity.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.mainIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    switch (b.settings.kind) {
        case BodyKind::Static:
            body.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            body.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Kinematic:
            // Static as well, as Bullet makes every massless body: Bullet then leaves it out
            // of the bodies it integrates, and still gives it the velocity of its moves.
            body.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the body awake for good: Bullet skips sleeping bodies when it works out
            // kinematic velocities, and does not test a pair when both sides sleep.
            body.forceActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            break;
        case BodyKind::Dynamic:
            body.setCollisionFlags(flags);
            // Forced, since an ordinary change of state does not replace DISABLE_DEACTIVATION,
            // which a body that was kinematic still has. It also means that every call wakes a
            // dynamic body.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
            break;
    }
    const bool falls = b.settings.kind == BodyKind::Dynamic && b.settings.useGravity;
    if (falls) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(m_Gravity));
    } else {
        // The flag keeps Bullet from giving the body the world's gravity when it is added or when
        // SetGravity runs; the zero removes what it already had.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::ApplyFilter(btCollisionObject& o, bool hasShapes, int layer) {
    btBroadphaseProxy* p = o.getBroadphaseHandle();
    if (!p) return;
    // Without shapes the body takes part in no layer at all, as both values are 0.
    const int group = hasShapes ? static_cast<int>(LayerMatrix::Bit(layer)) : 0;
    const int mask = hasShapes ? static_cast<int>(m_Layers.Row(layer)) : 0;
    if (p->m_collisionFilterGroup == group && p->m_collisionFilterMask == mask) return;
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    // The filter is asked when a pair is formed, so pairs made under the old values would stay.
    // Refreshing destroys the proxy and makes a new one, after which p must not be used.
    m_World->refreshBroadphaseProxy(&o);
}

void PhysicsWorld::ApplyFilter(BodyRecord& b) {
    ApplyFilter(*b.body, !b.mainChildren.empty(), b.settings.layer);
    // The trigger object exists only while it has colliders, so its shapes need no check.
    if (b.sensor) ApplyFilter(*b.sensor, true, b.settings.layer);
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.kind == kind) return;
    // A body never turns static or stops being static: that is a collider losing or
    // gaining its rigid body, which the caller does by making a new body.
    if (kind == BodyKind::Static || b->settings.kind == BodyKind::Static) return;
    // Bullet lists the bodies it integrates when they are added: take the body out and put
    // it back in under its new kind.
    btBroadphaseProxy* p = b->body->getBroadphaseHandle();
    // Read before the removal, which destroys the proxy that holds them.
    const int group = p ? p->m_collisionFilterGroup : 0;
    const int mask = p ? p->m_collisionFilterMask : 0;
    m_World->removeRigidBody(b->body.get());
    b->settings.kind = kind;
    ApplyKind(*b);
    m_World->addRigidBody(b->body.get(), group, mask);
    ApplyKind(*b);
    // Bullet takes a kinematic body's velocity from the distance between this transform and the
    // current one. Making them equal lets the body start its new kind at rest.
    if (kind == BodyKind::Kinematic) b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (BodyRecord* b = Find(id)) {
        b->settings.mass = mass;
        ApplyMassProps(*b);
    }
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    if (BodyRecord* b = Find(id)) {
        b->settings.drag = drag;
        b->settings.angularDrag = angularDrag;
        b->body->setDamping(DampingFor(drag), DampingFor(angularDrag));
    }
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.useGravity == useGravity) return;
    b->settings.useGravity = useGravity;
    // Changes the gravity flag and, through ApplyKind, wakes a dynamic body, so one that slept in
    // mid-air begins to fall.
    ApplyKind(*b);
}

void PhysicsWorld::SetConstraints(BodyId id, RigidbodyConstraints constraints) {
    if (BodyRecord* b = Find(id)) {
        b->settings.constraints = constraints;
        ApplyMassProps(*b);
        // The factors only stop new pushes, so existing motion along a newly frozen axis has to be
        // removed by hand: (3, 1, 0) with x frozen becomes (0, 1, 0).
        b->body->setLinearVelocity(b->body->getLinearVelocity() * b->body->getLinearFactor());
        b->body->setAngularVelocity(b->body->getAngularVelocity() * b->body->getAngularFactor());
    }
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.layer == layer) return;
    b->settings.layer = layer;
    ApplyFilter(*b);
}

// Takes effect at once, unlike MoveTo, and does not add the body to m_Moved. A move queued earlier
// stays queued and replaces the parts it names at the next Step.
void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodyRecord* b = Find(id);
    if (!b) return;
    btRigidBody& body = *b->body;
    const btTransform t = ToBt(pose);
    body.setWorldTransform(t);
    b->pose = pose;
    b->isPoseKnown = true;
    // A kinematic body keeps its previous pose as the start of the step, so that Bullet gives
    // it the velocity of the jump and it pushes what it sweeps; others simply are there.
    if (b->settings.kind != BodyKind::Kinematic) body.setInterpolationWorldTransform(t);
    if (b->settings.kind == BodyKind::Dynamic) body.activate(true);
    m_World->updateSingleAabb(&body);
    if (b->sensor) PlaceSensor(*b);
}

Pose PhysicsWorld::GetPose(BodyId id) {
    BodyRecord* b = Find(id);
    if (!b) return {};
    // Converts Bullet's matrix only after a simulated step has made the cached pose stale, and
    // keeps the result, so repeated reads cost nothing more.
    if (!b->isPoseKnown) {
        b->pose = ToPose(b->body->getWorldTransform());
        b->isPoseKnown = true;
    }
    return b->pose;
}

void PhysicsWorld::MoveTo(BodyId id, const Pose& pose) {
    MovePositionTo(id, pose.position);
    MoveRotationTo(id, pose.rotation);
}

// Returns the record for the caller to fill in, or null for an unknown id. Several moves before a
// step share one entry, and for each of position and rotation the last value wins.
PhysicsWorld::BodyRecord* PhysicsWorld::QueueMove(BodyId id) {
    BodyRecord* b = Find(id);
    if (b && !b->hasMove) {
        m_PendingMoves.push_back(id.index);
        b->hasMove = true;
    }
    return b;
}

void PhysicsWorld::MovePositionTo(BodyId id, const glm::vec3& position) {
    if (BodyRecord* b = QueueMove(id)) {
        b->moveHasPosition = true;
        b->move.position = position;
    }
}

void PhysicsWorld::MoveRotationTo(BodyId id, const glm::quat& rotation) {
    if (BodyRecord* b = QueueMove(id)) {
        b->moveHasRotation = true;
        b->move.rotation = rotation;
    }
}

glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodyRecord* b = Find(id);
    return b ? ToGlm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& v) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.kind != BodyKind::Dynamic) return;
    // Frozen axes stay still whatever code asks.
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    b->body->activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* b = Find(id);
    return b ? ToGlm(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& w) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.kind != BodyKind::Dynamic) return;
    b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
    b->body->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& f, ForceMode mode) {
    BodyRecord* b = Find(id);
    if (!b || b->settings.kind != BodyKind::Dynamic) return;
    btRigidBody& body = *b->body;
    // Bullet takes forces and impulses, so the two modes that ignore mass multiply by it first.
    // With mass 2, an Acceleration of 4 becomes a force of 8, and a VelocityChange of 3 becomes an
    // impulse of 6, which alters the velocity by 3.
    const btScalar mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(f) * mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(ToBt(f) * mass); break;
    }
    body.activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodyRecord* b = Find(id);
    // Static and kinematic bodies are reported as not sleeping, whatever state Bullet holds for
    // them.
    return b && b->settings.kind == BodyKind::Dynamic && !b->body->isActive();
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodyRecord* b = Find(id);
    if (b && b->settings.kind == BodyKind::Dynamic) b->body->activate(true);
}

ColliderId PhysicsWorld::CreateCollider(BodyId bodyId, const ColliderDesc& desc, std::uint64_t user) {
    if (!Find(bodyId)) return {};
    const std::uint32_t index = AllocCollider();
    ColliderRecord& c = m_Colliders[index];
    c.isAlive = true;
    c.desc = desc;
    c.body = bodyId;
    c.shape = BuildShape(desc.shape, desc.scale);
    c.isEnabled = true;
    // Taken anew for each collider, even in a reused slot, so a smaller serial means an older
    // collider.
    c.serial = m_NextColliderSerial++;
    c.user = user;
    const ColliderId id{index, c.generation};
    BodyRecord& b = *Find(bodyId);
    b.colliders.push_back(id);
    RebuildShapes(b);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderRecord* c = Find(id);
    if (!c) return;
    BodyRecord* b = Find(c->body);
    c->isAlive = false;
    ++c->generation;
    ++c->epoch;
    // The shape must outlive the compound that points at it.
    std::unique_ptr<btCollisionShape> shape = std::move(c->shape);
    if (b) {
        std::erase(b->colliders, id);
        RebuildShapes(*b);
    }
    m_FreeColliders.push_back(id.index);
}

bool PhysicsWorld::IsAlive(ColliderId id) const { return Find(id) != nullptr; }

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord* c = Find(id);
    if (!c || c->isEnabled == enabled) return;
    c->isEnabled = enabled;
    // Raised on disabling only. That is enough: after being enabled again, the collider has
    // another epoch than the contacts noted before.
    if (!enabled) ++c->epoch;
    if (BodyRecord* b = Find(c->body)) RebuildShapes(*b);
}

void PhysicsWorld::SetColliderDesc(ColliderId id, const ColliderDesc& desc) {
    ColliderRecord* c = Find(id);
    if (!c) return;
    // A collider that turns trigger or solid starts its contacts afresh.
    if (c->desc.isTrigger != desc.isTrigger) ++c->epoch;
    c->desc = desc;
    // Holds the old shape until the end of the method, because the body or its compound points at
    // it until RebuildShapes has put the new one in.
    std::unique_ptr<btCollisionShape> old = std::move(c->shape);
    c->shape = BuildShape(desc.shape, desc.scale);
    if (BodyRecord* b = Find(c->body)) RebuildShapes(*b);
}

void PhysicsWorld::SetColliderLocalPose(ColliderId id, const Pose& localPose) {
    ColliderRecord* c = Find(id);
    if (!c) return;
    c->desc.localPose = localPose;
    BodyRecord* b = Find(c->body);
    // A disabled collider is in neither compound; the stored pose is used when enabling it
    // rebuilds the shapes.
    if (!b || !c->isEnabled) return;
    btCompoundShape* compound = c->inSensor ? b->sensorCompound.get() : b->compound.get();
    const std::vector<ColliderId>& list = c->inSensor ? b->sensorChildren : b->mainChildren;
    const auto it = std::find(list.begin(), list.end(), id);
    if (compound && it != list.end()) {
        // The place in the list is the child's index in the compound. The last argument makes
        // Bullet recompute the compound's own bounds, which the world bounds on the following
        // lines are built from.
        compound->updateChildTransform(static_cast<int>(it - list.begin()), ToBt(localPose), true);
        btCollisionObject* o = c->inSensor ? b->sensor.get() : b->body.get();
        m_World->updateSingleAabb(o);
    } else {
        // A lone collider at the origin has no compound whose child could be moved, so the shapes
        // are chosen again, with a compound if the new pose is no longer identity.
        RebuildShapes(*b);
    }
}

const ColliderDesc* PhysicsWorld::GetColliderDesc(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? &c->desc : nullptr;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? c->body : BodyId{};
}

std::uint64_t PhysicsWorld::GetColliderUser(ColliderId id) const {
    const ColliderRecord* c = Find(id);
    return c ? c->user : 0;
}

namespace {

// One shape for a single collider at the body's origin, a compound otherwise.
btCollisionShape* ChooseShape(const std::vector<btCollisionShape*>& shapes, const std::vector<Pose>& poses,
                              std::unique_ptr<btCompoundShape>& compound, btCollisionShape* empty) {
    // The callers have moved the old compound out beforehand, so this frees nothing Bullet still
    // uses. What is returned stays owned by the compound, the collider's record or the world.
    compound.reset();
    if (shapes.empty()) return empty;
    if (shapes.size() == 1 && IsIdentity(poses[0])) return shapes[0];
    // With more than 8 children Bullet also keeps a tree over them to find the touched ones
    // faster. Children are added in list order, which ChildCollider relies on.
    compound = std::make_unique<btCompoundShape>(shapes.size() > 8, static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(ToBt(poses[i]), shapes[i]);
    return compound.get();
}

}  // namespace

// Run after every change to which colliders a body has, or to their shapes or kind; it redoes the
// split, the shapes, the mass and the filters from b.colliders.
void PhysicsWorld::RebuildShapes(BodyRecord& b) {
    std::vector<ColliderId> solids;
    std::vector<ColliderId> triggers;
    for (ColliderId id : b.colliders) {
        ColliderRecord* c = Find(id);
        if (c && c->isEnabled) (c->desc.isTrigger ? triggers : solids).push_back(id);
    }
    const bool hasSolid = !solids.empty();
    // One solid and one trigger give main = [solid] and sensor = [trigger]. Triggers alone all go
    // to the main body, with mainIsTrigger set, and the trigger object goes away.
    b.mainChildren = hasSolid ? solids : triggers;
    b.sensorChildren = hasSolid ? triggers : std::vector<ColliderId>{};
    b.mainIsTrigger = !hasSolid && !triggers.empty();

    auto gather = [&](const std::vector<ColliderId>& ids, bool inSensor, std::vector<btCollisionShape*>& shapes,
                      std::vector<Pose>& poses) {
        for (ColliderId id : ids) {
            ColliderRecord* c = Find(id);
            c->inSensor = inSensor;
            shapes.push_back(c->shape.get());
            poses.push_back(c->desc.localPose);
        }
    };
    std::vector<btCollisionShape*> shapes;
    std::vector<Pose> poses;
    gather(b.mainChildren, false, shapes, poses);

    // Swap the shape in before the old compound goes, and drop the pair algorithms Bullet
    // built for the old one.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    btCollisionShape* mainShape = ChooseShape(shapes, poses, b.compound, m_EmptyShape.get());
    b.body->setCollisionShape(mainShape);
    if (b.body->getBroadphaseHandle())
        m_World->getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), m_Dispatcher.get());
    oldCompound.reset();
    // Needed here because inertia depends on the new shape, and the contact response on
    // mainIsTrigger.
    ApplyKind(b);
    if (b.body->getBroadphaseHandle()) m_World->updateSingleAabb(b.body.get());

    // Works out the slot from the record's address, so b must be an element of m_Bodies and not a
    // copy.
    std::uint32_t index = static_cast<std::uint32_t>(&b - m_Bodies.data());
    UpdateSensorObject(b, index);
    // Comes last, as a new trigger object was added with group and mask 0 and the main body may
    // have gained its first shape or lost its last.
    ApplyFilter(b);
}

void PhysicsWorld::UpdateSensorObject(BodyRecord& b, std::uint32_t index) {
    if (b.sensorChildren.empty()) {
        if (b.sensor) {
            // The object leaves the world before it and its compound are freed, since Bullet holds
            // plain pointers to both.
            m_World->removeCollisionObject(b.sensor.get());
            b.sensor.reset();
            b.sensorCompound.reset();
            std::erase(m_WithSensor, index);
        }
        return;
    }
    std::vector<btCollisionShape*> shapes;
    std::vector<Pose> poses;
    for (ColliderId id : b.sensorChildren) {
        ColliderRecord* c = Find(id);
        c->inSensor = true;
        shapes.push_back(c->shape.get());
        poses.push_back(c->desc.localPose);
    }
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.sensorCompound);
    btCollisionShape* shape = ChooseShape(shapes, poses, b.sensorCompound, m_EmptyShape.get());
    if (!b.sensor) {
        b.sensor = std::make_unique<btCollisionObject>();
        b.sensor->setCollisionShape(shape);
        // A plain collision object, not a rigid body: Bullet neither integrates it nor pushes
        // anything with it, it only reports overlaps.
        b.sensor->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.sensor->forceActivationState(DISABLE_DEACTIVATION);
        b.sensor->setUserIndex(static_cast<int>(index));
        b.sensor->setUserIndex2(static_cast<int>(b.generation));
        // Without kFixedBody even when the body is static, so triggers kept beside solid colliders
        // can still pair with static bodies.
        b.sensor->setUserIndex3(kSensorObject);
        b.sensor->setWorldTransform(b.body->getWorldTransform());
        m_World->addCollisionObject(b.sensor.get(), 0, 0);
        m_WithSensor.push_back(index);
    } else {
        b.sensor->setCollisionShape(shape);
        m_World->getPairCache()->cleanProxyFromPairs(b.sensor->getBroadphaseHandle(), m_Dispatcher.get());
    }
    oldCompound.reset();
    PlaceSensor(b);
}

void PhysicsWorld::PlaceSensor(BodyRecord& b) {
    const btTransform& t = b.body->getWorldTransform();
    b.sensor->setWorldTransform(t);
    // Both transforms are set alike so that Bullet sees an object placed there, not one on its way
    // from its previous pose.
    b.sensor->setInterpolationWorldTransform(t);
    m_World->updateSingleAabb(b.sensor.get());
}

void PhysicsWorld::NoteSimulated(std::uint32_t bodyIndex) {
    // Called by Bullet during the step, after it has moved the body, so the cached pose no longer
    // holds.
    m_Bodies[bodyIndex].isPoseKnown = false;
    NoteMoved(bodyIndex);
}

void PhysicsWorld::NoteMoved(std::uint32_t bodyIndex) {
    BodyRecord& b = m_Bodies[bodyIndex];
    // Step raises the counter before anything is noted, so a stamp from an earlier step does not
    // match. A dynamic body that was both moved by a queued move and simulated is listed once.
    if (b.movedStamp == m_StepCount) return;
    b.movedStamp = m_StepCount;
    m_Moved.push_back({bodyIndex, b.generation});
}

void PhysicsWorld::Step() {
    ++m_StepCount;
    m_Moved.clear();
    for (std::uint32_t index : m_PendingMoves) {
        BodyRecord& b = m_Bodies[index];
        // Skips bodies destroyed after queuing. If the slot was reused and queued again, its index
        // is in the list twice: the first entry applies the move and clears hasMove, the second is
        // passed over.
        if (!b.isAlive || !b.hasMove) continue;
        // Begins with Bullet's current transform, so a move that names only a position keeps the
        // rotation, and the other way round.
        btTransform t = b.body->getWorldTransform();
        if (b.moveHasPosition) {
            t.setOrigin(ToBt(b.move.position));
            b.pose.position = b.move.position;
        }
        if (b.moveHasRotation) {
            t.setRotation(ToBt(b.move.rotation));
            b.pose.rotation = b.move.rotation;
        }
        // A partial move keeps the cache valid only if it was valid before. If the pose was stale
        // and only the position was given, the rotation in it is still old, so GetPose must read
        // Bullet.
        b.isPoseKnown = b.isPoseKnown || (b.moveHasPosition && b.moveHasRotation);
        b.hasMove = b.moveHasPosition = b.moveHasRotation = false;
        b.body->setWorldTransform(t);
        // Kinematic bodies keep their old pose as the start of the step, for their velocity.
        // Bullet updates the bounds of both kinds, being awake.
        if (b.settings.kind == BodyKind::Dynamic) {
            b.body->setInterpolationWorldTransform(t);
            b.body->activate(true);
        }
        // Kinematic bodies are reported here, as Bullet calls the motion state's setWorldTransform
        // for dynamic ones only.
        NoteMoved(index);
    }
    m_PendingMoves.clear();
    // Bullet finds a step's contacts at the poses the bodies have when it starts.
    for (std::uint32_t index : m_WithSensor) PlaceSensor(m_Bodies[index]);
    // With 0 as the number of substeps Bullet takes exactly one step of the given length, without
    // saving up time or interpolating.
    m_World->stepSimulation(m_FixedStep, 0);
    CollectContacts();
}

void PhysicsWorld::CollectContacts() {
    m_Contacts.BeginStep();
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = m_Dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            // The manifold's indices name the child within each object, so contacts are kept per
            // pair of colliders and not per pair of bodies. Points whose collider cannot be told
            // are dropped below.
            const ColliderId c0 = ChildCollider(o0, pt.m_index0);
            const ColliderId c1 = ChildCollider(o1, pt.m_index1);
            const ColliderRecord* r0 = Find(c0);
            const ColliderRecord* r1 = Find(c1);
            if (!r0 || !r1) continue;
            ContactPoint cp;
            // The middle between the two surface points: with 0.00 on one body and -0.02 on the
            // other, the contact lies at -0.01.
            cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from the second body towards the first, and the colliders are
            // passed on in that same order.
            cp.normal = ToGlm(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            m_Contacts.AddPoint({c0, r0->serial, r0->epoch, r0->desc.isTrigger},
                                {c1, r1->serial, r1->epoch, r1->desc.isTrigger}, cp);
        }
        // Pairs that do not push back keep stale points for several steps; clearing them
        // makes the next step's narrow phase say afresh whether they still touch.
        const bool pushes = m_Dispatcher->needsResponse(o0, o1);
        if (!pushes) m->clearManifold();
    }
    // False for a collider that was destroyed, is disabled, or has changed epoch, as after being
    // switched off and on between two steps.
    auto current = [this](ColliderId id, std::uint32_t epoch) {
        const ColliderRecord* c = Find(id);
        return c && c->isEnabled && c->epoch == epoch;
    };
    auto resting = [this](ColliderId a, ColliderId b) {
        auto object = [this](ColliderId id) -> const btCollisionObject* {
            const ColliderRecord* c = Find(id);
            const BodyRecord* body = c ? Find(c->body) : nullptr;
            if (!body) return nullptr;
            return c->inSensor ? body->sensor.get() : body->body.get();
        };
        const btCollisionObject* oa = object(a);
        const btCollisionObject* ob = object(b);
        // True only when both objects sleep; Bullet does not test such a pair again, so getting no
        // new points says nothing about separation. Static bodies count as asleep, while trigger
        // objects and kinematic bodies do not, being kept awake.
        return oa && ob && !oa->isActive() && !ob->isActive();
    };
    m_Contacts.EndStep(current, resting);
}

void PhysicsWorld::RemoveJointsOf(BodyId id) {
    for (std::uint32_t i = 0; i < m_Joints.size(); ++i) {
        const JointRecord& j = m_Joints[i];
        // DestroyJoint frees the slot but does not shrink m_Joints, so the loop may go on by
        // index.
        if (j.isAlive && (j.a == id || j.b == id)) DestroyJoint({i, j.generation});
    }
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    BodyRecord* a = Find(desc.bodyA);
    // An invalid bodyB means the joint ties bodyA to the world. A valid-looking id whose body is
    // gone is refused instead, as is a joint from a body to itself.
    BodyRecord* b = desc.bodyB.IsValid() ? Find(desc.bodyB) : nullptr;
    if (!a || (desc.bodyB.IsValid() && !b) || a == b) return {};
    btRigidBody& rbA = *a->body;
    btRigidBody& rbB = b ? *b->body : btTypedConstraint::getFixedBody();

    btTransform frameA;
    frameA.setOrigin(ToBt(desc.anchor));
    if (desc.kind == JointKind::Hinge) {
        // Bullet's hinge turns about the frame's z axis.
        const glm::vec3 axis = glm::length(desc.axis) > 1e-6f ? glm::normalize(desc.axis) : glm::vec3(1, 0, 0);
        const glm::vec3 x = AnyPerpendicular(axis);
        // With y = axis x x, the third column x x y comes out as the axis itself, which puts the
        // hinge's axis on z.
        frameA.setBasis(BasisFromXY(x, glm::cross(axis, x)));
    } else {
        frameA.setBasis(BasisFromXY(desc.axis, desc.swingAxis));
    }
    const btTransform world = rbA.getWorldTransform() * frameA;
    // The second frame is worked out from the present poses, so the joint starts without error and
    // pulls nothing. With unrotated bodies at (0, 2, 0) and (0, 0, 0), the anchor (0, -1, 0) on
    // the first lies at (0, 1, 0) in the world and also in the second.
    const btTransform frameB = b ? rbB.getWorldTransform().inverse() * world : world;

    std::unique_ptr<btTypedConstraint> constraint;
    switch (desc.kind) {
        case JointKind::ConeTwist: {
            auto c = std::make_unique<btConeTwistConstraint>(rbA, rbB, frameA, frameB);
            // Bullet's first swing span turns about the frame's z axis, the second about y.
            c->setLimit(desc.swing2, desc.swing1, desc.twist);
            constraint = std::move(c);
            break;
        }
        case JointKind::Hinge: {
            auto c = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB);
            if (desc.useLimits) c->setLimit(desc.lowerLimit, desc.upperLimit);
            constraint = std::move(c);
            break;
        }
        case JointKind::Fixed:
            constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
            break;
    }
    std::uint32_t index;
    if (!m_FreeJoints.empty()) {
        index = m_FreeJoints.back();
        m_FreeJoints.pop_back();
    } else {
        m_Joints.emplace_back();
        index = static_cast<std::uint32_t>(m_Joints.size() - 1);
    }
    JointRecord& j = m_Joints[index];
    j.isAlive = true;
    j.constraint = std::move(constraint);
    j.constraint->setUserConstraintId(m_NextJointSerial++);
    j.a = desc.bodyA;
    j.b = desc.bodyB;
    // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
    // negation.
    m_World->addConstraint(j.constraint.get(), !desc.enableCollision);
    rbA.activate(true);
    rbB.activate(true);
    return {index, j.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (id.index >= m_Joints.size()) return;
    JointRecord& j = m_Joints[id.index];
    if (!j.isAlive || j.generation != id.generation) return;
    m_World->removeConstraint(j.constraint.get());
    // Sleeping bodies would stay hanging where the joint had held them, so both ends are woken.
    if (BodyRecord* a = Find(j.a)) a->body->activate(true);
    if (BodyRecord* b = Find(j.b)) b->body->activate(true);
    j.constraint.reset();
    j.isAlive = false;
    ++j.generation;
    m_FreeJoints.push_back(id.index);
}

bool PhysicsWorld::IsAlive(JointId id) const {
    return id.index < m_Joints.size() && m_Joints[id.index].isAlive && m_Joints[id.index].generation == id.generation;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, RayHit& hit) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well as zero and negative values.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f) || layerMask == 0) return false;
    // Bounds the end point, so an infinite maxDistance gives a ray of finite length.
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    RayCallback cb;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.serialOf = [this](const btCollisionObject* o, int child) {
        const ColliderRecord* c = Find(ChildCollider(o, child));
        // A hit that belongs to no living collider gets the largest serial and so loses ties
        // against real ones.
        return c ? c->serial : ~std::uint64_t{0};
    };
    m_World->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const ColliderId collider = ChildCollider(cb.m_collisionObject, cb.childIndex);
    if (!Find(collider)) return false;
    // The fraction runs along the clamped ray: with maxDistance 50, a fraction of 0.2 is a
    // distance of 10, whatever the length of direction. hit is written only when the call returns
    // true.
    hit.distance = cb.fraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.normal));
    hit.collider = collider;
    return true;
}

// Lists the broadphase's pairs in a form that can be compared between the two kinds: objects are
// named by ObjectKey, the smaller first, and the list is sorted, so neither addresses nor the
// order of discovery show.
std::vector<PhysicsWorld::BroadphasePair> PhysicsWorld::GetBroadphasePairs() const {
    auto name = [](const btBroadphaseProxy* p) { return ObjectKey(static_cast<const btCollisionObject*>(p->m_clientObject)); };
    // Each broadphase keeps a larger box than the object's own, stored in its own way, so
    // m_BroadphaseKind must match the object made in the constructor for the cast below to hold.
    auto widened = [this](const btBroadphaseProxy* p) {
        btDbvtVolume v;
        if (m_BroadphaseKind == BroadphaseKind::Layers) {
            btVector3 lo, hi;
            LayerBroadphase::GetWidenedAabb(p, lo, hi);
            v = btDbvtVolume::FromMM(lo, hi);
        } else {
            v = static_cast<const btDbvtProxy*>(p)->leaf->volume;
        }
        return v;
    };
    std::vector<BroadphasePair> out;
    const btBroadphasePairArray& pairs = m_Broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* a = pairs[i].m_pProxy0;
        const btBroadphaseProxy* b = pairs[i].m_pProxy1;
        BroadphasePair p;
        p.first = std::min(name(a), name(b));
        p.second = std::max(name(a), name(b));
        // Tests the tight boxes, while widenedOverlap tests the enlarged ones. A pair can overlap
        // only in the second sense, which shows it was kept because of the margin.
        p.boxesOverlap = TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
        p.widenedOverlap = Intersect(widened(a), widened(b));
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::physics_detail
