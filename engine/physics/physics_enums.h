// Small value types shared by the physics components and their backend. Free of the core
// and of Bullet, so that the backend can be built and tested on its own.
#pragma once

#include <cstdint>

namespace engine {

// How AddForce interprets its vector.
enum class ForceMode : std::int32_t {
    Force,           // newtons, integrated over the next step
    Acceleration,    // metres per second squared, integrated over the next step, mass ignored
    Impulse,         // newton-seconds, changes the velocity at once by impulse / mass
    VelocityChange,  // metres per second, changes the velocity at once, mass ignored
};

// Axes a rigid body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

// The axis a capsule's length runs along, in its object's space.
enum class CapsuleDirection : std::int32_t { X, Y, Z };

}  // namespace engine
