// The push each kind asks for on the part it struck; negative forces push the part away
// from the slingshot (towards +z). One table, so that the kinds can be weighed together.
#pragma once

#include <cstdint>

namespace WeaponPushes {

// Only while the struck enemy still has hit points.
inline constexpr std::int32_t kKnife = -100;
inline constexpr std::int32_t kArrow = -750;
// An arrow's second push when the enemy is dead after its hit.
inline constexpr std::int32_t kArrowKill = -1000;
inline constexpr std::int32_t kBullet = -1000;
inline constexpr std::int32_t kBalloon = 500;
inline constexpr std::int32_t kChicken = -100;
// Each frame of the arrow's dead effect.
inline constexpr std::int32_t kArrowDeadEffect = -200;

}  // namespace WeaponPushes
