/*
 * Registers the abstract DamageSystem component type with the engine's type registry.
 */
#include "game/weapons/damage_system.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(DamageSystem, engine::Component)
