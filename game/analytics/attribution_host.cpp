/*
 * Registers the marker component with the engine, which adds no behaviour.
 */
#include "game/analytics/attribution_host.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(AttributionHost, engine::Component)
