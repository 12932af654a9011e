// The save file as the game reads it at start-up and rewrites it at a save.
#include <cstdint>

#include "engine/services/save_store.h"
#include "fuzz/support/fuzz_assets.h"
#include "game/save/save_load_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::AssetsCopy().parent_path() / "data";
    // Emptying the folder first keeps whatever an earlier input's Write left there from reaching
    // this input's reads.
    std::filesystem::remove_all(folder);
    fuzz::WriteFile(folder / SaveLoadManager::kSaveFile, data, size);
    engine::SaveStore store(folder);
    const std::int32_t level = store.ReadInt(SaveLoadManager::kSaveFile, SaveLoadManager::kLevelKey, 1);
    const std::int32_t coin = store.ReadInt(SaveLoadManager::kSaveFile, SaveLoadManager::kCoinKey, 0);
    const bool haptics = store.ReadBool(SaveLoadManager::kSaveFile, SaveLoadManager::kHapticsKey, true);
    store.ReadFloat(SaveLoadManager::kSaveFile, "volume", 1.0f);
    store.ReadString(SaveLoadManager::kSaveFile, "name", "");
    // The values go back exactly as they were read, so a number the reader let through, however
    // extreme, also passes through the writer. A file that yields no values would write the
    // defaults given above.
    store.Write(SaveLoadManager::kSaveFile, engine::SaveBatch().Int("coin", coin).Int("level", level).Bool("haptics", haptics));
    return 0;
}
