/*
 * Builds Bullet collision shapes from a ShapeDesc and an object's scale. BuildShape picks a case
 * by kind and works the scale into the dimensions itself, except for hulls, whose points Bullet
 * scales. Capsules go through BuildCapsule. Signs of the scale are dropped, and box sides, sphere
 * radii and capsule radii are kept from falling below a small minimum, so a zero size still gives
 * a shape with some extent.
 */
#include "engine/physics/detail/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/bullet_math.h"

namespace engine::physics_detail {

namespace {

// Bullet keeps a collision margin inside boxes; a margin larger than half the thinnest
// side would turn the box inside out.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;
// Hulls grow outwards by their margin: keep it small so that a hull touches where it is drawn.
constexpr float kHullMargin = 0.005f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Bullet's capsules take the distance between the cap centres, not the full height. With radius
// 0.5, height 2, direction Y and scale (1, 2, 3), the radius becomes 0.5 * 3 = 1.5, the length 4
// and the cylinder 4 - 3 = 1.
std::unique_ptr<btCollisionShape> BuildCapsule(const ShapeDesc& shape, const glm::vec3& s) {
    const glm::vec3 a = glm::abs(s);
    float radius = 0.0f;
    float length = 0.0f;
    switch (shape.direction) {
        case CapsuleDirection::X:
            radius = shape.radius * std::max(a.y, a.z);
            length = shape.height * a.x;
            break;
        case CapsuleDirection::Y:
            radius = shape.radius * std::max(a.x, a.z);
            length = shape.height * a.y;
            break;
        case CapsuleDirection::Z:
            radius = shape.radius * std::max(a.x, a.y);
            length = shape.height * a.z;
            break;
    }
    // Clamped before the cylinder is worked out, so that the caps taken off the length are those
    // the shape really gets.
    radius = std::max(radius, kMinExtent);
    // A capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(length - 2.0f * radius, 0.0f);
    switch (shape.direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(radius, cylinder);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& shape, const glm::vec3& scale) {
    switch (shape.kind) {
        case ShapeKind::Box: {
            const glm::vec3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            const float thinnest = std::min({half.x, half.y, half.z});
            // A box 0.05 thick has a half extent of 0.025, so its margin is 0.0125 instead of
            // 0.04.
            box->setMargin(std::min(kDefaultMargin, thinnest * 0.5f));
            return box;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot be stretched unevenly, so the largest axis wins: radius 0.5 at scale
            // (1, -3, 2) gives 1.5.
            const float r = shape.radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
        }
        case ShapeKind::Capsule:
            return BuildCapsule(shape, scale);
        case ShapeKind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, which recalcLocalAabb then does once for
            // all points.
            for (const glm::vec3& p : shape.points) hull->addPoint(ToBt(p), false);
            if (shape.points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
            hull->recalcLocalAabb();
            hull->setLocalScaling(ToBt(glm::abs(scale)));
            hull->setMargin(kHullMargin);
            return hull;
        }
    }
    return nullptr;
}

}  // namespace engine::physics_detail
