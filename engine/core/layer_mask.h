#pragma once

#include <cstdint>

namespace engine {

// A set of layers (bit i = layer i); stored in files as a list of layer names.
struct LayerMask {
    std::uint32_t value = 0;
    bool Includes(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask All() { return {0xffffffffu}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
