// The engine's one seedable random generator.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1].
    static float Value();
};

}  // namespace engine
