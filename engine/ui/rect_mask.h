// Clips everything below this element to its rect, for drawing and for pointers: the
// health bar's fill shows only as far as its mask is wide.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
