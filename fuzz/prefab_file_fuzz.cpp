// A prefab file beside the shipped ones, loaded as a pool or a spawner would.
#include <cstdint>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/runtime.h"
#include "fuzz/support/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime;
    std::string error;
    engine::AssetLibrary::LoadPrefab(fuzz::PlaceAsset("prefabs/fuzz.prefab.json", data, size), error);
    return 0;
}
