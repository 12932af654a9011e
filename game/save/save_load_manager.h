// Writes the progress record to the save file and reads it back.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/save/game_data.h"

class SaveLoadManager : public engine::Component {
public:
    static constexpr std::string_view kSaveFile = "GameData.es3";
    static constexpr std::string_view kCoinKey = "coin";
    static constexpr std::string_view kLevelKey = "level";
    static constexpr std::string_view kHapticsKey = "haptics";

    static void Reflect(engine::TypeBuilder<SaveLoadManager>& t);

    void SaveGameData(GameData _GameData);
    // A missing file is first filled with the defaults (coin 0, level 1, haptics on); a
    // missing key reads as its default. A stored level below 1 reads as 1.
    GameData LoadGameData();
    // Empties the whole data folder, the save file with it.
    void ClearData();
};
