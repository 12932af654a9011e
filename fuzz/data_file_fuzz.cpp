// A data asset file, loaded as a reference to it would load it.
#include <cstdint>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/runtime.h"
#include "fuzz/support/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime;
    std::string error;
    engine::AssetLibrary::LoadDataAsset(fuzz::PlaceAsset("data/fuzz.asset.json", data, size), error);
    return 0;
}
