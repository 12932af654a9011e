/*
 * Gives each fuzzing process its own scratch copy of the shipped assets and puts inputs into it.
 * The first AssetsCopy call makes the copy and arranges its removal at exit; PlaceAsset relies on
 * it and on WriteFile.
 */
#include "fuzz/support/fuzz_assets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/asset_library.h"

namespace fuzz {

const std::filesystem::path& AssetsCopy() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / ("slingswarm-fuzz-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(SLINGSWARM_SOURCE_DIR) / "assets", folder / "assets", fs::copy_options::recursive);
        // atexit takes a plain function, so the lambda cannot capture `folder` and rebuilds the
        // same path from the process id.
        std::atexit([] { std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                                     ("slingswarm-fuzz-" + std::to_string(getpid()))); });
        return folder / "assets";
    }();
    return root;
}

std::string PlaceAsset(const std::string& path, const std::uint8_t* data, std::size_t size) {
    engine::AssetLibrary::SetRoot(AssetsCopy());
    engine::AssetLibrary::Forget();
    WriteFile(AssetsCopy() / path, data, size);
    return path;
}

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so a load that follows finds
    // the bytes on disk.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

}  // namespace fuzz
