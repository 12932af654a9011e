#include "game/save/save_load_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/services/save_store.h"

ENGINE_REGISTER_COMPONENT(SaveLoadManager, engine::Component)

namespace {
// The store is asked for its folder at every call, so that a data folder set after start-up
// (a command-line option, a test's temporary folder) is the one written.
engine::SaveStore Store() { return engine::SaveStore(engine::Application::PersistentDataPath()); }

constexpr std::int32_t kDefaultCoin = 0;
constexpr std::int32_t kDefaultLevel = 1;
constexpr bool kDefaultHaptics = true;
}  // namespace

void SaveLoadManager::Reflect(engine::TypeBuilder<SaveLoadManager>& t) {
    t.Operation("ClearData", &SaveLoadManager::ClearData).Operation("LoadGameData", &SaveLoadManager::LoadGameData);
}

void SaveLoadManager::SaveGameData(GameData _GameData) {
    // One file replacement for the whole record: a crash never pairs a new coin total
    // with an old level.
    Store().Write(kSaveFile, engine::SaveBatch()
                                 .Int(kCoinKey, _GameData.coin)
                                 .Int(kLevelKey, _GameData.level)
                                 .Bool(kHapticsKey, _GameData.haptics));
}

GameData SaveLoadManager::LoadGameData() {
    GameData data;
    engine::SaveStore store = Store();
    if (!store.FileExists(kSaveFile)) SaveGameData({kDefaultLevel, kDefaultCoin, kDefaultHaptics});
    // Levels are 1-based everywhere; an edited or damaged file holding 0 or less would map
    // to no scene and leave the game on the boot scene at every launch.
    data.level = std::max(kDefaultLevel, store.ReadInt(kSaveFile, kLevelKey, kDefaultLevel));
    data.coin = store.ReadInt(kSaveFile, kCoinKey, kDefaultCoin);
    data.haptics = store.ReadBool(kSaveFile, kHapticsKey, kDefaultHaptics);
    return data;
}

void SaveLoadManager::ClearData() { Store().ClearDataFolder(); }
