// Turns a collider's description into a Bullet shape, with its object's scale applied.
#pragma once

#include <memory>

#include "engine/physics/detail/physics_backend_types.h"

class btCollisionShape;

namespace engine::physics_detail {

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& shape, const glm::vec3& scale);

}  // namespace engine::physics_detail
