#include "engine/core/random.h"

#include "engine/core/detail/runtime_impl.h"

namespace engine {

void Random::Seed(std::uint32_t seed) { Runtime::Current().GetImpl().rng.seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(Runtime::Current().GetImpl().rng);
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Closed at both ends: draw on a grid that includes the end point.
    const std::uint32_t r = Runtime::Current().GetImpl().rng();
    const double u = static_cast<double>(r) / 4294967295.0;
    return static_cast<float>(lo + (hi - lo) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
