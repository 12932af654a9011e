/*
 * Puts a static front on the physics system for queries, gravity and layer rules. Settings live in
 * PhysicsSettings and can be read or changed without a running system; gravity and layer
 * collisions are also passed to the live world when there is one. Raycasts first bring bodies up
 * to date with their transforms, then turn the backend's hit into a RaycastHit. Without a system,
 * queries report no hit and stepping does nothing.
 */
#include "engine/physics/physics.h"

#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::PhysicsSettings;
using physics_detail::PhysicsSystem;

Rigidbody* RaycastHit::GetRigidbody() const {
    const Collider* c = collider.Get();
    return c ? c->GetAttachedRigidbody() : nullptr;
}

// Prefers the body, so a hit on a child collider of a compound object gives the transform that the
// simulation moves. Null when the collider is gone.
Transform* RaycastHit::GetTransform() const {
    if (Rigidbody* rb = GetRigidbody()) return rb->GetTransform();
    const Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

// Fills `hit` only on success; on each false return the caller's old values stay in it.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
    PhysicsSystem* s = PhysicsSystem::IfExists();
    if (!s) return false;
    // Transforms moved since the last simulation must reach their bodies first, or the ray would
    // test old poses.
    s->SyncTransforms();
    const bool hitTriggers =
        triggers == QueryTriggers::UseGlobal ? PhysicsSettings::Get().queriesHitTriggers : triggers == QueryTriggers::Collide;
    physics_detail::RayHit h;
    if (!s->World().Raycast(origin, direction, maxDistance, layerMask.value, hitTriggers, h)) return false;
    // The backend reports an identifier, which has to be turned back into a component; if none is
    // found, the ray counts as a miss.
    Collider* c = s->Resolve(h.collider);
    if (!c) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = Handle<Collider>(c);
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::GetQueriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSettings::Get().queriesHitTriggers = hit; }

Vec3 Physics::GetGravity() { return PhysicsSettings::Get().gravity; }

// Stored in the settings so that it holds without a system, then passed on because a running world
// has to be told of the change.
void Physics::SetGravity(const Vec3& gravity) {
    PhysicsSettings::Get().gravity = gravity;
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->World().SetGravity(gravity);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    PhysicsSettings::Get().layers.Set(a, b, collide);
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->World().SetLayerCollision(a, b, collide);
}

// The matrix stores whether a pair collides, so the answer is inverted.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsSettings::Get().layers.Get(a, b); }

void Physics::SetLayerName(int layer, std::string name) { Layers::SetName(layer, std::move(name)); }

const std::string& Physics::LayerToName(int layer) { return Layers::LayerToName(layer); }

int Physics::NameToLayer(std::string_view name) { return Layers::NameToLayer(std::string(name)); }

// Sets one bit per layer found: layers 3 and 5 give 8 | 32 = 40. The check for -1 also keeps the
// shift from getting a negative count, which is undefined. With no names the loop adds nothing.
LayerMask Physics::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask.value |= 1u << layer;
    return mask;
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->SyncTransforms();
}

void Physics::Simulate() {
    if (PhysicsSystem* s = PhysicsSystem::IfExists()) s->Simulate();
}

}  // namespace engine
