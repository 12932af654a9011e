/*
 * Keeps a Bullet-backed world in step with the scene's transforms. Components register here and
 * receive ids into that world. Each Simulate takes in moved transforms and changed layers, builds
 * waiting joints, steps, writes the resulting poses back, then hands contacts to components.
 * Entries, keyed by transform, record what each watched object carries, and a collider belongs to
 * the nearest registered body at or above it, or else to a static body of its own. The synced pose
 * fields in the components tell a real move from an echo of the system's own write. Removing the
 * last component destroys the system.
 */
#include "engine/physics/detail/physics_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

// The system's destructor is private; this friend is what lets the unique_ptr below delete it.
struct SystemDeleter {
    void operator()(PhysicsSystem* s) const { delete s; }
};

namespace {

// Null until the first Get and again after ReleaseIfEmpty, so a pointer to the system must not be
// kept across an unregistration.
std::unique_ptr<PhysicsSystem, SystemDeleter> g_System;
// Each system takes the next number, by which a leftover hook tells its own system from a
// successor.
std::uint64_t g_NextSerial = 1;

// Poses read back from a transform differ from what was written by rounding; such noise
// must not count as a move, or resting bodies would be woken each step.
bool SamePosition(const Vec3& a, const Vec3& b) {
    // The tolerance grows with a's largest coordinate, as float spacing does: 1e-5 within one unit
    // of the origin, 0.005 at coordinate 500.
    const Vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z}) <= 1e-5f * std::max(1.0f, std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}));
}
// The absolute value is needed because q and -q are the same rotation. The dot product is the
// cosine of half the angle between them, so the threshold passes differences up to roughly a
// thousandth of a radian. Both quaternions must be unit length.
bool SameRotation(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

// Turns the rounding residue of an inverse-times-forward transform into an exact zero offset or
// identity rotation.
Pose Snap(Pose p) {
    if (glm::length(p.position) < 1e-6f) p.position = Vec3(0.0f);
    if (SameRotation(p.rotation, IdentityQuat())) p.rotation = IdentityQuat();
    return p;
}

template <class Tag>
Id<Tag> MakeId(std::uint32_t index, std::uint32_t generation) {
    return {index, generation};
}

template <class T>
void PutInTable(std::vector<Handle<T>>& table, std::uint32_t index, T* value) {
    // Indices may arrive with gaps: with three slots, index 5 grows the table to six and leaves 3
    // and 4 as empty handles. An earlier occupant of the slot is overwritten.
    if (table.size() <= index) table.resize(index + 1);
    table[index] = Handle<T>(value);
}

// Counts ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->GetParent(); p; p = p->GetParent()) ++d;
    return d;
}

}  // namespace

PhysicsSettings& PhysicsSettings::Get() {
    // The environment is read once, on the first call; a later change to it has no effect. A
    // broadphase changed in the settings themselves reaches the next system made, since the
    // constructor passes it on.
    static PhysicsSettings settings = [] {
        PhysicsSettings s;
        const char* broadphase = std::getenv("SLINGSWARM_BROADPHASE");
        if (broadphase && std::string_view(broadphase) == "bullet") s.broadphase = BroadphaseKind::Bullet;
        return s;
    }();
    return settings;
}

PhysicsSystem& PhysicsSystem::Get() {
    if (!g_System) g_System.reset(new PhysicsSystem());
    return *g_System;
}

PhysicsSystem* PhysicsSystem::IfExists() { return g_System.get(); }

PhysicsSystem::PhysicsSystem()
    : m_World(Time::FixedDeltaTime(), PhysicsSettings::Get().broadphase), m_Serial(g_NextSerial++) {
    // The settings are copied into the new world. The matrix is symmetric, so starting b at a
    // covers each pair once, and pairs left touching need no call.
    const PhysicsSettings& s = PhysicsSettings::Get();
    m_World.SetGravity(s.gravity);
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = a; b < kLayerCount; ++b)
            if (!s.layers.Get(a, b)) m_World.SetLayerCollision(a, b, false);
    // A hook of a system that has gone (its runtime lives on) does nothing and removes itself.
    auto hookId = std::make_shared<Runtime::HookId>(0);
    // The hook captures the serial instead of `this`, because it can outlive the system. Its id is
    // known only after AddHook returns, hence the shared box that is filled in afterwards.
    const std::uint64_t serial = m_Serial;
    *hookId = Runtime::Current().AddHook(Phase::Simulate, [serial, hookId] {
        if (g_System && g_System->m_Serial == serial)
            g_System->Simulate();
        else
            Runtime::Current().RemoveHook(*hookId);
    });
    m_HookId = *hookId;
    m_Runtime = &Runtime::Current();
}

// A hook id means something just to the runtime that issued it, so it is removed only while that
// same runtime is current.
PhysicsSystem::~PhysicsSystem() {
    if (Runtime::Exists() && &Runtime::Current() == m_Runtime) Runtime::Current().RemoveHook(m_HookId);
}

// Destroys the object it is called on, so callers make it their last statement. During a step it
// does nothing, because a contact handler may remove the last component while the loops still run;
// Simulate calls it again at the end.
void PhysicsSystem::ReleaseIfEmpty() {
    if (m_InStep || m_BodyCount != 0 || m_ColliderCount != 0 || !m_Joints.empty()) return;
    g_System.reset();
}

BodyId PhysicsSystem::IdOf(const Rigidbody& rb) const { return MakeId<BodyTag>(rb.m_BodyIndex, rb.m_BodyGeneration); }

ColliderId PhysicsSystem::IdOf(const Collider& c) const {
    return MakeId<ColliderTag>(c.m_ColliderIndex, c.m_ColliderGeneration);
}

Collider* PhysicsSystem::Resolve(ColliderId id) const {
    // An id without a target has index kNoIndex and fails this bounds test. Past it, the handle
    // alone is not enough: a living collider may have been disabled, or attached again under a new
    // id, so its own fields must match too.
    if (id.index >= m_ColliderTable.size()) return nullptr;
    Collider* c = m_ColliderTable[id.index].Get();
    if (!c || !c->m_IsRegistered || c->m_ColliderIndex != id.index || c->m_ColliderGeneration != id.generation)
        return nullptr;
    return c;
}

PhysicsSystem::Entry& PhysicsSystem::EntryFor(Transform* t) {
    Entry& e = m_Entries[t];
    // A fresh entry still has kNoIndex as its slot; an existing one is returned as it is. Freed
    // slots are used before the list grows, and the slot is stored in the transform so that
    // EntryOf needs no hash lookup.
    if (e.slot == kNoIndex) {
        if (m_FreeSlots.empty()) {
            e.slot = static_cast<std::uint32_t>(m_EntryBySlot.size());
            m_EntryBySlot.push_back(&e);
        } else {
            e.slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
            m_EntryBySlot[e.slot] = &e;
        }
        e.transform = t;
        t->SetWatched(true, e.slot);
    }
    return e;
}

PhysicsSystem::Entry* PhysicsSystem::EntryOf(const Transform* t) const {
    if (!t->IsWatched() || t->GetWatchSlot() >= m_EntryBySlot.size()) return nullptr;
    Entry* e = m_EntryBySlot[t->GetWatchSlot()];
    // The slot may since have passed to another transform, so the entry has to name this one.
    return e && e->transform == t ? e : nullptr;
}

// Touches only the entry: the transform may be gone.
void PhysicsSystem::Erase(Entries::iterator it) {
    // The slot is emptied and freed first, since its number is read from the entry about to go.
    if (it->second.slot != kNoIndex) {
        m_EntryBySlot[it->second.slot] = nullptr;
        m_FreeSlots.push_back(it->second.slot);
    }
    m_Entries.erase(it);
}

void PhysicsSystem::Unwatch(Transform* t) {
    auto it = m_Entries.find(t);
    // The entry stays while anything still uses it: disabling a box collider beside a rigid body
    // leaves the transform watched.
    if (it != m_Entries.end() && !it->second.body && it->second.colliders.empty()) {
        Erase(it);
        t->SetWatched(false);
    }
}

Rigidbody* PhysicsSystem::FindOwner(const Collider& c) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. A body that is not
    // registered is passed over, and the search goes on above it.
    for (const Transform* t = c.GetTransform(); t; t = t->GetParent()) {
        const Entry* e = EntryOf(t);
        if (e && e->body && e->body->m_IsRegistered) return e->body;
    }
    return nullptr;
}

BodySettings PhysicsSystem::MakeSettings(const Rigidbody& rb) const {
    BodySettings s;
    s.kind = rb.m_IsKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    s.mass = rb.m_Mass;
    s.drag = rb.m_Drag;
    s.angularDrag = rb.m_AngularDrag;
    s.useGravity = rb.m_UseGravity;
    s.constraints = static_cast<RigidbodyConstraints>(rb.m_Constraints);
    // The layer comes from the body's object; colliders attached to the body bring none of their
    // own.
    s.layer = rb.GetGameObject()->GetLayer();
    return s;
}

// The result is in the body's rotated but unscaled space. Scale is already worked into the offset
// and also goes to the backend separately, for the shape's size.
Pose PhysicsSystem::LocalPose(const Collider& c, const Rigidbody* owner) const {
    const Transform* t = c.GetTransform();
    Pose local;
    if (!owner || owner->GetGameObject() == c.GetGameObject()) {
        // On its body's own object (or on its own static body): only the scaled centre.
        local.position = c.m_Center * t->GetLossyScale();
    } else {
        const Transform* bt = owner->GetTransform();
        // Only the body's rotation and position are undone, not its scale: for an unrotated body
        // at (10, 0, 0), a collider centred at (12, 1, 0) in the world gets (2, 1, 0).
        const Quat inv = glm::inverse(bt->GetRotation());
        local.position = inv * (t->TransformPoint(c.m_Center) - bt->GetPosition());
        local.rotation = glm::normalize(inv * t->GetRotation());
    }
    return Snap(local);
}

ColliderDesc PhysicsSystem::MakeDesc(const Collider& c, const Rigidbody* owner) const {
    ColliderDesc d;
    c.DescribeShape(d.shape);
    d.isTrigger = c.m_IsTrigger;
    d.scale = c.GetTransform()->GetLossyScale();
    d.localPose = LocalPose(c, owner);
    return d;
}

// Bodies.

void PhysicsSystem::Register(Rigidbody& rb) {
    if (rb.m_IsRegistered) return;
    Transform* t = rb.GetTransform();
    // The entry must name the body, and the registered flag must be set, before the collider loop
    // below, because FindOwner looks at both.
    EntryFor(t).body = &rb;
    const Pose pose{t->GetPosition(), t->GetRotation()};
    const BodyId id = m_World.CreateBody(MakeSettings(rb), pose);
    rb.m_BodyIndex = id.index;
    rb.m_BodyGeneration = id.generation;
    rb.m_IsRegistered = true;
    WatchLayer(rb.GetGameObject(), id, rb.m_LayerSlot);
    // Starting from the pose the body was created with keeps the next SyncTransforms from sending
    // it again.
    rb.m_SyncedPosition = pose.position;
    rb.m_SyncedRotation = pose.rotation;
    PutInTable(m_BodyTable, id.index, &rb);
    ++m_BodyCount;
    // The colliders of its subtree that now move with it rather than with a body above.
    for (Collider* c : rb.GetGameObject()->GetComponentsInChildren<Collider>())
        if (c->m_IsRegistered && c->m_Owner != &rb && FindOwner(*c) == &rb) Rehome(*c);
    // Joints waiting for this body can now be built at the next step.
    m_JointsDirty = true;
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    if (!rb.m_IsRegistered) return;
    // Copied because Detach erases from the body's own list.
    const std::vector<Collider*> colliders = rb.m_Colliders;
    for (Collider* c : colliders) Detach(*c);
    m_World.DestroyBody(IdOf(rb));
    m_BodyTable[rb.m_BodyIndex].Reset();
    UnwatchLayer(rb.m_LayerSlot);
    // Cleared, together with the entry's body below, before the colliders look for a new owner;
    // otherwise FindOwner would return this body again.
    rb.m_IsRegistered = false;
    --m_BodyCount;
    Transform* t = rb.GetTransform();
    m_Entries[t].body = nullptr;
    // Its colliders stay in the world: with a body further up, or static.
    for (Collider* c : colliders) Attach(*c, FindOwner(*c));
    // Comes after the colliders are settled; the entry survives if one of them sits on this same
    // object.
    Unwatch(t);
    m_JointsDirty = true;
    ReleaseIfEmpty();
}

// Unlike Unregister, finds no new home for the colliders. Their owner is set to null so that their
// own later Forget does not write into a destroyed body. The transform serves merely as a map key
// here.
void PhysicsSystem::Forget(Rigidbody& rb) {
    if (!rb.m_IsRegistered) return;
    m_World.DestroyBody(IdOf(rb));
    UnwatchLayer(rb.m_LayerSlot);
    for (Collider* c : rb.m_Colliders) c->m_Owner = nullptr;
    rb.m_Colliders.clear();
    rb.m_IsRegistered = false;
    --m_BodyCount;
    auto it = m_Entries.find(rb.GetTransform());
    if (it != m_Entries.end()) {
        it->second.body = nullptr;
        if (it->second.colliders.empty()) Erase(it);
    }
    ReleaseIfEmpty();
}

// Sends all values without asking which one changed. The layer is left out because SyncLayers
// picks it up.
void PhysicsSystem::SettingsChanged(Rigidbody& rb) {
    if (!rb.m_IsRegistered) return;
    const BodyId id = IdOf(rb);
    const BodySettings s = MakeSettings(rb);
    m_World.SetKind(id, s.kind);
    m_World.SetMass(id, s.mass);
    m_World.SetDrag(id, s.drag, s.angularDrag);
    m_World.SetUseGravity(id, s.useGravity);
    m_World.SetConstraints(id, s.constraints);
}

// Colliders.

void PhysicsSystem::Register(Collider& c) {
    if (c.m_IsRegistered) return;
    Transform* t = c.GetTransform();
    // Entered before attaching, so that later moves of this transform reach the collider.
    EntryFor(t).colliders.push_back(&c);
    c.m_IsRegistered = true;
    ++m_ColliderCount;
    Attach(c, FindOwner(c));
}

void PhysicsSystem::Unregister(Collider& c) {
    if (!c.m_IsRegistered) return;
    Detach(c);
    c.m_IsRegistered = false;
    --m_ColliderCount;
    Transform* t = c.GetTransform();
    std::erase(m_Entries[t].colliders, &c);
    Unwatch(t);
    ReleaseIfEmpty();
}

void PhysicsSystem::Forget(Collider& c) {
    if (!c.m_IsRegistered) return;
    m_World.DestroyCollider(IdOf(c));
    // For a collider carried by a rigid body the static index is kNoIndex, so this id names no
    // body.
    m_World.DestroyBody(MakeId<BodyTag>(c.m_StaticBodyIndex, c.m_StaticBodyGeneration));
    UnwatchLayer(c.m_LayerSlot);
    if (c.m_Owner) std::erase(c.m_Owner->m_Colliders, &c);
    c.m_Owner = nullptr;
    c.m_IsRegistered = false;
    --m_ColliderCount;
    auto it = m_Entries.find(c.GetTransform());
    if (it != m_Entries.end()) {
        std::erase(it->second.colliders, &c);
        if (!it->second.body && it->second.colliders.empty()) Erase(it);
    }
    ReleaseIfEmpty();
}

// The collider must be detached beforehand, or its old owner would go on listing it. With an owner
// it joins that body; without one it gets a static body at its own transform, whose layer is then
// watched on the collider's behalf.
void PhysicsSystem::Attach(Collider& c, Rigidbody* owner) {
    const Transform* t = c.GetTransform();
    BodyId body;
    if (owner) {
        body = IdOf(*owner);
        owner->m_Colliders.push_back(&c);
        c.m_StaticBodyIndex = kNoIndex;
    } else {
        BodySettings s;
        s.kind = BodyKind::Static;
        s.layer = c.GetGameObject()->GetLayer();
        body = m_World.CreateBody(s, {t->GetPosition(), t->GetRotation()});
        c.m_StaticBodyIndex = body.index;
        c.m_StaticBodyGeneration = body.generation;
        WatchLayer(c.GetGameObject(), body, c.m_LayerSlot);
    }
    c.m_Owner = owner;
    const ColliderDesc d = MakeDesc(c, owner);
    const ColliderId id = m_World.CreateCollider(body, d, c.GetInstanceId());
    c.m_ColliderIndex = id.index;
    c.m_ColliderGeneration = id.generation;
    // The synced values match what was just sent, so the next SyncCollider finds nothing to do
    // unless the transform changes again.
    c.m_SyncedScale = d.scale;
    c.m_SyncedPosition = t->GetPosition();
    c.m_SyncedRotation = t->GetRotation();
    PutInTable(m_ColliderTable, id.index, &c);
}

// Leaves the registered flag and the transform's entry alone, so that Attach can follow at once.
void PhysicsSystem::Detach(Collider& c) {
    const ColliderId id = IdOf(c);
    m_World.DestroyCollider(id);
    if (id.index < m_ColliderTable.size()) m_ColliderTable[id.index].Reset();
    if (c.m_StaticBodyIndex != kNoIndex) {
        m_World.DestroyBody(MakeId<BodyTag>(c.m_StaticBodyIndex, c.m_StaticBodyGeneration));
        c.m_StaticBodyIndex = kNoIndex;
        UnwatchLayer(c.m_LayerSlot);
    }
    if (c.m_Owner) std::erase(c.m_Owner->m_Colliders, &c);
    c.m_Owner = nullptr;
    c.m_ColliderIndex = kNoIndex;
}

// The collider comes back under a new id. If this happens inside a contact handler, the step's
// remaining contacts that name the old id no longer resolve and are dropped.
void PhysicsSystem::Rehome(Collider& c) {
    Detach(c);
    Attach(c, FindOwner(c));
}

void PhysicsSystem::ShapeChanged(Collider& c) {
    if (!c.m_IsRegistered) return;
    const ColliderDesc d = MakeDesc(c, c.m_Owner);
    m_World.SetColliderDesc(IdOf(c), d);
    // Keeps SyncCollider from sending the same scale a second time.
    c.m_SyncedScale = d.scale;
}

// Joints.

void PhysicsSystem::Register(Joint& j) {
    // Nothing is created in the world yet: the bodies may register after the joint, so building
    // waits for BuildJoints.
    if (j.m_IsRegistered) return;
    j.m_IsRegistered = true;
    m_Joints.push_back(&j);
    m_JointsDirty = true;
}

void PhysicsSystem::Unregister(Joint& j) {
    if (!j.m_IsRegistered) return;
    m_World.DestroyJoint(MakeId<JointTag>(j.m_JointIndex, j.m_JointGeneration));
    j.m_IsRegistered = false;
    std::erase(m_Joints, &j);
    ReleaseIfEmpty();
}

void PhysicsSystem::JointChanged(Joint& j) {
    if (!j.m_IsRegistered) return;
    // BuildJoints skips living joints, so destroying this one is what gets it rebuilt from the new
    // description.
    m_World.DestroyJoint(MakeId<JointTag>(j.m_JointIndex, j.m_JointGeneration));
    m_JointsDirty = true;
}

void PhysicsSystem::BuildJoints() {
    if (!m_JointsDirty) return;
    // Cleared before the loop, which may set it again for joints that still wait.
    m_JointsDirty = false;
    for (Joint* j : m_Joints) {
        if (m_World.IsAlive(MakeId<JointTag>(j->m_JointIndex, j->m_JointGeneration))) continue;
        Rigidbody* a = j->GetComponent<Rigidbody>();
        Rigidbody* b = j->m_ConnectedBody.Get();
        // Tells a joint meant for the world, with no body set, from one whose connected body is
        // gone: both yield a null b, but the second must not be tied to the world.
        const bool wantsB = j->m_ConnectedBody.IsSet();
        // Waits for both bodies; a joint whose connected body went away stays loose.
        if (!a || !a->m_IsRegistered || (wantsB && (!b || !b->m_IsRegistered))) {
            // Tries again next step only if a body exists but is not registered. A missing body
            // does not keep the flag set, which would scan the list each step for nothing.
            m_JointsDirty = m_JointsDirty || (a && !a->m_IsRegistered) || (b && !b->m_IsRegistered);
            continue;
        }
        JointDesc d;
        j->DescribeJoint(d);
        const Transform* t = a->GetTransform();
        const Quat inv = glm::inverse(t->GetRotation());
        d.bodyA = IdOf(*a);
        d.bodyB = b ? IdOf(*b) : BodyId{};
        // Scale stays in the anchor while rotation and position are taken out: anchor (0, 1, 0) on
        // an object scaled by 2 becomes (0, 2, 0).
        d.anchor = inv * (t->TransformPoint(j->m_Anchor) - t->GetPosition());
        d.axis = inv * t->TransformDirection(j->m_Axis);
        d.swingAxis = inv * t->TransformDirection(d.swingAxis);
        d.enableCollision = j->m_EnableCollision;
        const JointId id = m_World.CreateJoint(d);
        j->m_JointIndex = id.index;
        j->m_JointGeneration = id.generation;
    }
}

// The step.

void PhysicsSystem::SyncTransforms() {
    m_MovedScratch.clear();
    Runtime::Current().DrainMovedTransforms(m_MovedScratch);
    for (Transform* t : m_MovedScratch) {
        // Transforms that carry no physics component have no entry and are skipped.
        const Entry* e = EntryOf(t);
        if (!e) continue;
        if (Rigidbody* rb = e->body) SyncBody(*rb);
        // Copied: a collider may find a new body and leave this entry.
        m_CollidersScratch.assign(e->colliders.begin(), e->colliders.end());
        for (Collider* c : m_CollidersScratch)
            if (c->m_IsRegistered) SyncCollider(*c);
    }
}

void PhysicsSystem::SyncBody(Rigidbody& rb) {
    if (!rb.m_IsRegistered) return;
    const Transform* t = rb.GetTransform();
    const Vec3 p = t->GetPosition();
    const Quat q = t->GetRotation();
    // Poses that WriteBack set end here. The synced pose is left as it was, so a slow creep adds
    // up until it exceeds the tolerance and is sent.
    if (SamePosition(p, rb.m_SyncedPosition) && SameRotation(q, rb.m_SyncedRotation)) return;
    m_World.SetPose(IdOf(rb), {p, q});
    rb.m_SyncedPosition = p;
    rb.m_SyncedRotation = q;
}

void PhysicsSystem::SyncCollider(Collider& c) {
    // A collider below its body's object may have been moved under another body.
    if (!c.m_Owner || c.m_Owner->GetGameObject() != c.GetGameObject()) {
        // Attaching again rebuilds the pose, scale and synced values, so nothing remains to be
        // done afterwards.
        if (FindOwner(c) != c.m_Owner) {
            Rehome(c);
            return;
        }
    }
    const Transform* t = c.GetTransform();
    const Vec3 p = t->GetPosition();
    const Quat q = t->GetRotation();
    const Vec3 scale = t->GetLossyScale();
    const bool moved = !SamePosition(p, c.m_SyncedPosition) || !SameRotation(q, c.m_SyncedRotation);
    // Compared exactly. ShapeChanged sends the whole description, local pose included, so the
    // branch below is not needed in this case.
    if (scale != c.m_SyncedScale) {
        ShapeChanged(c);
    } else if (moved && c.m_Owner && c.m_Owner->GetGameObject() != c.GetGameObject()) {
        // Most often the body moved and the collider with it: nothing changed relative to it.
        const Pose local = LocalPose(c, c.m_Owner);
        const ColliderDesc* now = m_World.GetColliderDesc(IdOf(c));
        if (!now || !SamePosition(local.position, now->localPose.position) ||
            !SameRotation(local.rotation, now->localPose.rotation))
            m_World.SetColliderLocalPose(IdOf(c), local);
    }
    // Also runs after a scale change, because ShapeChanged does not move the static body.
    if (moved && !c.m_Owner) m_World.SetPose(MakeId<BodyTag>(c.m_StaticBodyIndex, c.m_StaticBodyGeneration), {p, q});
    c.m_SyncedPosition = p;
    c.m_SyncedRotation = q;
}

void PhysicsSystem::WatchLayer(const GameObject* go, BodyId body, std::uint32_t& slot) {
    // The watch keeps the address of the owner's index field, so the component must stay where it
    // is in memory until UnwatchLayer.
    slot = static_cast<std::uint32_t>(m_LayerWatches.size());
    m_LayerWatches.push_back({go, go->GetLayer(), body, &slot});
}

void PhysicsSystem::UnwatchLayer(std::uint32_t& slot) {
    if (slot >= m_LayerWatches.size()) return;
    // Fills the gap with the last watch and tells that watch's owner its new index: removing slot
    // 1 of five moves watch 4 to 1 and writes 1 into its owner's field.
    LayerWatch& last = m_LayerWatches.back();
    *last.slot = slot;
    m_LayerWatches[slot] = last;
    m_LayerWatches.pop_back();
    // Must come last, since the removed watch may itself be the last one. A second call then stops
    // at the range check.
    slot = kNoIndex;
}

// The core tells no one of layer changes: each body's layer is compared once a step, one
// load and one comparison per body.
void PhysicsSystem::SyncLayers() {
    for (LayerWatch& w : m_LayerWatches) {
        const int layer = w.object->GetLayer();
        if (layer == w.layer) continue;
        w.layer = layer;
        m_World.SetLayer(w.body, layer);
    }
}

void PhysicsSystem::Simulate() {
    if (m_InStep) return;
    // Stops a contact handler from starting a nested step or releasing the system. Poses are
    // synced before joints are built because a joint's second frame comes from the bodies' poses,
    // and written back before contacts so that handlers see the transforms after the step.
    m_InStep = true;
    SyncTransforms();
    SyncLayers();
    BuildJoints();
    m_World.Step();
    WriteBack();
    DeliverContacts();
    m_InStep = false;
    ReleaseIfEmpty();
}

void PhysicsSystem::WriteBack() {
    m_WriteScratch.clear();
    bool nested = false;
    for (BodyId id : m_World.GetMovedBodies()) {
        if (id.index >= m_BodyTable.size()) continue;
        Rigidbody* rb = m_BodyTable[id.index].Get();
        // The table may hold a later occupant of the same index; the generation tells them apart.
        if (!rb || !rb->m_IsRegistered || rb->m_BodyGeneration != id.generation) continue;
        const Pose pose = m_World.GetPose(id);
        if (SamePosition(pose.position, rb->m_SyncedPosition) && SameRotation(pose.rotation, rb->m_SyncedRotation))
            continue;
        const int depth = rb->GetTransform()->GetParent() ? Depth(rb->GetTransform()) : 0;
        // Sorting is skipped when all moved bodies are roots, whose order does not matter.
        nested = nested || depth > 0;
        m_WriteScratch.push_back({rb, pose, depth});
    }
    // A body below another moved body is placed after it, or the parent's move would carry
    // it off the pose the simulation gave it.
    if (nested)
        std::stable_sort(m_WriteScratch.begin(), m_WriteScratch.end(),
                         [](const WriteItem& a, const WriteItem& b) { return a.depth < b.depth; });
    for (const WriteItem& w : m_WriteScratch) {
        w.body->GetTransform()->SetWorldPoseFromSimulation(w.pose.position, w.pose.rotation);
        // Remembers the simulation's pose, so the move this write causes is recognised as an echo
        // at the next sync.
        w.body->m_SyncedPosition = w.pose.position;
        w.body->m_SyncedRotation = w.pose.rotation;
    }
}

void PhysicsSystem::DeliverContacts() {
    for (const ContactEvent& e : m_World.GetContacts()) {
        // The normal points towards the first collider, so the second gets it reversed: a ball
        // listed first on a floor receives (0, 1, 0), the floor (0, -1, 0).
        DeliverSide(e, e.first, e.second, 1.0f);
        DeliverSide(e, e.second, e.first, -1.0f);
    }
}

namespace {

template <class Arg>
void CallComponents(GameObject& go, void (Component::*fn)(Arg), Arg arg) {
    const auto& list = go.GetAllComponents();
    // By index: a handler may add components (they get the rest of this step's contacts).
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Fetched anew on each turn, because adding a component may move the list's storage.
        Component* c = list[i].get();
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) (c->*fn)(arg);
    }
}

}  // namespace

void PhysicsSystem::DeliverSide(const ContactEvent& e, ColliderId selfId, ColliderId otherId, float normalSign) {
    Collider* self = Resolve(selfId);
    if (!self) return;
    // The collider's own object is told first, then its body's object if that is a different one.
    // A collider on the same object as its body thus reports once.
    GameObject* receivers[2] = {self->GetGameObject(), nullptr};
    if (self->m_Owner && self->m_Owner->GetGameObject() != receivers[0]) receivers[1] = self->m_Owner->GetGameObject();
    // A handle, not the raw pointer, because handlers on the first object may destroy the second.
    const Handle<GameObject> second(receivers[1]);
    for (int r = 0; r < 2; ++r) {
        // Every delivery checks again: an earlier one of this step may have disabled,
        // deactivated or destroyed either side.
        self = Resolve(selfId);
        Collider* other = Resolve(otherId);
        GameObject* go = r == 0 ? (self ? self->GetGameObject() : nullptr) : second.Get();
        if (!self || !other || !go) return;
        if (e.isTrigger) {
            void (Component::*fn)(Collider&) = e.phase == ContactPhase::Enter ? &Component::OnTriggerEnter
                                               : e.phase == ContactPhase::Stay ? &Component::OnTriggerStay
                                                                               : &Component::OnTriggerExit;
            CallComponents<Collider&>(*go, fn, *other);
            continue;
        }
        // One buffer serves all deliveries and is refilled for each receiver, so a handler that
        // wants the data later must copy it.
        Collision& col = m_CollisionScratch;
        col.collider = Handle<Collider>(other);
        col.rigidbody = Handle<Rigidbody>(other->m_Owner);
        // The transform is that of the other side's body if it has one, while gameObject below
        // stays the object holding the collider. For a static collider the rigidbody handle is
        // made from null.
        col.transform = Handle<Transform>(other->m_Owner ? other->m_Owner->GetTransform() : other->GetTransform());
        col.gameObject = Handle<GameObject>(other->GetGameObject());
        col.contacts.clear();
        for (const physics_detail::ContactPoint& p : m_World.GetPoints(e))
            col.contacts.push_back({p.point, p.normal * normalSign, p.separation});
        void (Component::*fn)(const Collision&) = e.phase == ContactPhase::Enter ? &Component::OnCollisionEnter
                                                  : e.phase == ContactPhase::Stay ? &Component::OnCollisionStay
                                                                                  : &Component::OnCollisionExit;
        CallComponents<const Collision&>(*go, fn, col);
    }
}

}  // namespace engine::physics_detail
