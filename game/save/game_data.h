// The player's progress as one record: made fresh for every save and every load.
#pragma once

#include <cstdint>

struct GameData {
    std::int32_t level = 0;
    std::int32_t coin = 0;
    bool haptics = false;
};
