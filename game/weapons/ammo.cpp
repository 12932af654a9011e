/*
 * Registers the Ammo component and exposes its damage, speed and rigid body to reflection by name.
 */
#include "game/weapons/ammo.h"

#include "engine/physics/rigidbody.h"

ENGINE_REGISTER_COMPONENT(Ammo, engine::Component)

void Ammo::Reflect(engine::TypeBuilder<Ammo>& t) {
    t.Field("Damage", &Ammo::Damage)
        .Field("m_movementSpeed", &Ammo::m_movementSpeed)
        .Field("m_rigidBody", &Ammo::m_rigidBody);
}
