// Settings shared by every kind of tween.
#pragma once

#include <cstdint>

namespace engine {

enum class LoopType {
    // Each loop starts again from the start value.
    Restart,
    // Odd loops play backwards, from the end value to the start value.
    Yoyo,
    // Each loop starts where the last one ended: the values move on by (end - start).
    Incremental,
};

// Which clock a tween counts: game time stops with a time scale of 0, real time does not.
enum class TweenClock {
    GameTime,
    RealTime,
};

// Axes of a rotation that a path tween's orientation leaves as they are.
enum class AxisLock : std::uint8_t {
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
};
constexpr AxisLock operator|(AxisLock a, AxisLock b) {
    return static_cast<AxisLock>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAxis(AxisLock set, AxisLock axis) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

struct PathOptions {
    // Samples per segment that measure the path's length.
    int resolution = 10;
    // Faces the point this fraction of the path's length ahead; 0 leaves the rotation be.
    float lookAhead = 0.0f;
    // Euler axes (z, x, y order, in degrees) that keep the target's own angle.
    AxisLock rotationLock = AxisLock::None;
};

}  // namespace engine
