// A scene file beside the shipped prefabs and data, loaded as the scene manager would.
#include <cstdint>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "fuzz/support/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime;
    engine::Scene scene("fuzz", engine::Scene::Kind::Level);
    std::string error;
    engine::AssetLibrary::LoadScene(fuzz::PlaceAsset("scenes/fuzz.scene.json", data, size), scene, error);
    return 0;
}
