// What a collision notification tells the object it reaches: where the two touched, and
// the other side. Everything about the other side is a handle, so a record kept past the
// other object's destruction reads as "gone" instead of pointing at freed memory.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/conventions.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};
    // Points from the other side towards the object receiving the notification.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
};

struct Collision {
    // The other side's collider.
    Handle<Collider> collider;
    // The other side's rigid body, or none when its collider has none.
    Handle<Rigidbody> rigidbody;
    // The transform struck: the other rigid body's, or the other collider's without a body.
    Handle<Transform> transform;
    // The object holding the other collider.
    Handle<GameObject> gameObject;
    std::vector<ContactPoint> contacts;

    int GetContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
