/*
 * Describes box, sphere, capsule and convex hull colliders to the physics backend. Setters pass
 * the field and its new value to SetShapeField, and DescribeShape later copies the stored values
 * into a ShapeDesc. Each override sets the kind and just the fields that BuildShape reads for that
 * kind. Sizes go out unscaled, since BuildShape applies the object's scale.
 */
#include "engine/physics/shape_colliders.h"

#include "engine/physics/detail/physics_backend_types.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::MeshCollider;
using engine::SphereCollider;
// The numbers must match the order of the CapsuleDirection enumerators, where X is 0, Y is 1 and Z
// is 2.
ENGINE_ENUM_NAMES(engine::CapsuleDirection, {"X", 0}, {"Y", 1}, {"Z", 2})
ENGINE_REGISTER_COMPONENT(BoxCollider, engine::Collider)
ENGINE_REGISTER_COMPONENT(SphereCollider, engine::Collider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider, engine::Collider)
ENGINE_REGISTER_COMPONENT(MeshCollider, engine::Collider)

namespace engine {

using physics_detail::ShapeDesc;
using physics_detail::ShapeKind;

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Field("m_Size", &BoxCollider::m_Size); }

void BoxCollider::SetSize(const Vec3& size) { SetShapeField(m_Size, size); }

void BoxCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Box;
    // Full side lengths; BuildShape halves them for Bullet.
    out.size = m_Size;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.Field("m_Radius", &SphereCollider::m_Radius); }

void SphereCollider::SetRadius(float radius) { SetShapeField(m_Radius, radius); }

void SphereCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Sphere;
    out.radius = m_Radius;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .Field("m_Direction", &CapsuleCollider::m_Direction);
}

void CapsuleCollider::SetRadius(float radius) { SetShapeField(m_Radius, radius); }

void CapsuleCollider::SetHeight(float height) { SetShapeField(m_Height, height); }

void CapsuleCollider::SetDirection(CapsuleDirection direction) { SetShapeField(m_Direction, direction); }

void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Capsule;
    out.radius = m_Radius;
    // The height from tip to tip, caps included; BuildCapsule takes the caps off.
    out.height = m_Height;
    out.direction = m_Direction;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) { t.Field("m_Points", &MeshCollider::m_Points); }

// Taken by value and moved on, so a caller that gives up its vector avoids a copy here.
void MeshCollider::SetPoints(std::vector<Vec3> points) { SetShapeField(m_Points, std::move(points)); }

void MeshCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::ConvexHull;
    if (!m_Points.empty()) {
        out.points = m_Points;
        return;
    }
    // Without points the collider is a unit cube about the origin. Bits 0, 1 and 2 of i choose the
    // sign of x, y and z: i = 5 gives (0.5, -0.5, 0.5). The corners are appended, not assigned, so
    // out.points has to arrive empty.
    for (int i = 0; i < 8; ++i)
        out.points.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
}

}  // namespace engine
