// A projectile base declared beside Weapon for a design that was not taken up: nothing
// derives from it or uses it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Rigidbody;
}

class Ammo : public engine::Component {
public:
    std::int32_t Damage = 0;

    static void Reflect(engine::TypeBuilder<Ammo>& t);

    virtual void OnMove() = 0;

protected:
    float m_movementSpeed = 0.0f;
    engine::Handle<engine::Rigidbody> m_rigidBody;
};
