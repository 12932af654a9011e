// The kind of a weapon and of the group that carries it.
#pragma once

#include <cstdint>

#include "engine/core/value_type.h"

enum class WeaponType : std::int32_t { Bullet = 0, Knife = 1, Arrow = 2, Shuriken = 3, Balloon = 4, Chicken = 5 };

ENGINE_ENUM_NAMES(WeaponType, {"Bullet", 0}, {"Knife", 1}, {"Arrow", 2}, {"Shuriken", 3}, {"Balloon", 4},
                  {"Chicken", 5})
