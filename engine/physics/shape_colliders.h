// The collider shapes: box, sphere, capsule and convex mesh.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_enums.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);
    // Edge lengths in the object's space.
    const Vec3& GetSize() const { return m_Size; }
    void SetSize(const Vec3& size);

protected:
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    Vec3 m_Size{1.0f};
};

class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);
    // Scaled by the largest axis of the object's scale.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    float m_Radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    // End to end, caps included; a height below two radii makes a sphere.
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    CapsuleDirection GetDirection() const { return m_Direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    CapsuleDirection m_Direction = CapsuleDirection::Y;
};

// The convex hull of a set of points in the object's space (a mesh's vertices). With no
// points it is the unit cube.
class MeshCollider : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);
    const std::vector<Vec3>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vec3> points);

protected:
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    std::vector<Vec3> m_Points;
};

}  // namespace engine
