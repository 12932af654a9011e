// Turns a world-space interface object, after each frame, to the main camera's heading
// in the horizontal plane, keeping the vertical part of its own facing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

class BillboardUI : public engine::Component {
public:
    void LateUpdate() override;
};
