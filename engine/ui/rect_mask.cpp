/*
 * Registers the mask component, which has no fields of its own.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask, engine::Component)

}  // namespace engine
