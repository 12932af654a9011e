// Plain descriptions passed between the physics components and the Bullet backend. Nothing
// here knows about game objects: the backend is tested without the core.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_enums.h"

namespace engine::physics_detail {

constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

// A slot index plus the generation of its occupant: an id kept after its target was
// removed resolves to nothing, even when the slot has been reused.
template <class Tag>
struct Id {
    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;
    bool IsValid() const { return index != kNoIndex; }
    bool operator==(const Id&) const = default;
};
struct BodyTag;
struct ColliderTag;
struct JointTag;
using BodyId = Id<BodyTag>;
using ColliderId = Id<ColliderTag>;
using JointId = Id<JointTag>;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic };

// Which broadphase finds the pairs: ours, which keeps each layer apart, or Bullet's own
// dynamic tree, kept to check ours against.
enum class BroadphaseKind : std::uint8_t { Layers, Bullet };

struct BodySettings {
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, ConvexHull };

// A collider's shape in its own object's space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};  // box: full edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y;
    std::vector<glm::vec3> points;  // convex hull
};

// A collider as the backend places it: its shape, the scale of its object, and its pose
// relative to the body that carries it (for a collider without a rigid body, its world pose).
struct ColliderDesc {
    ShapeDesc shape;
    glm::vec3 scale{1.0f};
    Pose localPose;
    bool isTrigger = false;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the second collider of the pair towards the first.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;
};

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// One collider pair's change in a step. `first` is the collider made earlier, so that the
// order of a step's events does not depend on Bullet's internal order.
struct ContactEvent {
    ColliderId first;
    ColliderId second;
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ColliderId collider;
};

enum class JointKind : std::uint8_t { ConeTwist, Hinge, Fixed };

// Frames are given in body A's space; B's frame is taken from the bodies' poses when the
// joint is made. Angles in radians.
struct JointDesc {
    JointKind kind = JointKind::ConeTwist;
    BodyId bodyA;
    BodyId bodyB;  // none: jointed to the world
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};       // cone-twist: twist axis; hinge: hinge axis
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // cone-twist: the first swing axis
    float swing1 = 0.0f;                    // cone-twist: half-angle about the swing axis
    float swing2 = 0.0f;                    // cone-twist: half-angle about the third axis
    float twist = 0.0f;                     // cone-twist: half-angle of twist
    bool useLimits = false;                 // hinge
    float lowerLimit = 0.0f;                // hinge
    float upperLimit = 0.0f;                // hinge
    bool enableCollision = false;
};

}  // namespace engine::physics_detail
