// The game's own layer test on a mask. It differs from engine::LayerMask::Includes on
// purpose: the layer is taken modulo 32, and the bit is read as a signed number, so
// layer 31 never counts as included.
#pragma once

#include <cstdint>

#include "engine/core/layer_mask.h"

namespace Corvane::Extensions {

class LayerMaskExtensions {
public:
    LayerMaskExtensions() = delete;

    // Whether the mask holds `layer` (37 stands for 5, -1 for 31, which is never held).
    static bool Includes(engine::LayerMask mask, int layer) {
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
        return static_cast<std::int32_t>(mask.value & bit) > 0;
    }
};

}  // namespace Corvane::Extensions
