// What the asset targets share: a scratch copy of the shipped assets folder (so that an
// input may refer to the shipped prefabs and data) and a fresh Runtime per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The scratch assets folder, made once per process.
const std::filesystem::path& AssetsCopy();

// Puts `data` at `path` of the scratch assets folder, points the asset library there and
// makes it forget what it read, so the next load reads the input. Returns `path`.
std::string PlaceAsset(const std::string& path, const std::uint8_t* data, std::size_t size);

// Writes `data` to `file`, replacing what was there.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
