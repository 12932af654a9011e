// game.json as the game reads it at start-up.
#include <cstdint>
#include <string>

#include "engine/assets/game_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "fuzz/support/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime;
    // This is a sibling of the copied assets folder within the per-process scratch folder, so the
    // input never overwrites a copied asset.
    const std::filesystem::path root = fuzz::AssetsCopy().parent_path() / "game";
    fuzz::WriteFile(root / "game.json", data, size);
    engine::GameSettings settings;
    std::string error;
    if (engine::LoadGameSettings(root, settings, error)) {
        engine::ApplyGameSettings(settings);
        engine::ApplyLayerCollisions(settings);
        // The registry belongs to no local object here, so it is emptied by hand before the next
        // input.
        engine::SceneManager::ClearRegistry();
    }
    return 0;
}
