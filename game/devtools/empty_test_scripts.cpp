/*
 * Registers both scripts as components; their empty handlers are in the header.
 */
#include "game/devtools/empty_test_scripts.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(CollisionTest, engine::Component)
ENGINE_REGISTER_COMPONENT(NewBehaviourScript, engine::Component)
