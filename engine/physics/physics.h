// Scene-wide physics: queries, gravity and the layer collision matrix. The layer matrix and
// the layer names are project settings: they outlive scenes and runtimes.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/math/conventions.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;

    Collider* GetCollider() const { return collider.Get(); }
    // The struck collider's rigid body, or null.
    Rigidbody* GetRigidbody() const;
    // The struck rigid body's transform, or the collider's when it has no body.
    Transform* GetTransform() const;
};

enum class QueryTriggers { UseGlobal, Collide, Ignore };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider of `layerMask` along the ray within `maxDistance`. A zero
    // direction or distance never hits; a ray starting inside a collider does not hit it.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = LayerMask::All(),
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Whether queries hit triggers when they do not say (true unless changed).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // (0, -9.81, 0) unless changed.
    static Vec3 GetGravity();
    static void SetGravity(const Vec3& gravity);

    // The layer collision matrix; every pair collides unless told otherwise.
    static void SetLayerCollision(int a, int b, bool collide);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
    static bool GetIgnoreLayerCollision(int a, int b);

    // Layer names, as the project's settings give them (the same table as engine::Layers).
    // Unnamed layers have an empty name.
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers; unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // Carries transforms moved since the last simulation over to their bodies now (queries
    // do this themselves).
    static void SyncTransforms();
    // Runs one simulation step outside the frame loop (for tools and tests).
    static void Simulate();
};

}  // namespace engine
