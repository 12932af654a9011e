// Reading a whole file that the game did not write itself (an asset, the save file, a touch
// script): only a regular file (links followed) no larger than what its kind may need, so
// that a folder, a device or a pipe in its place is refused instead of read without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Size limits of each kind of file, far above what the shipped ones hold.
inline constexpr std::size_t kAssetFileLimit = 8u << 20;
inline constexpr std::size_t kGameFileLimit = 1u << 20;
inline constexpr std::size_t kSaveFileLimit = 1u << 20;
inline constexpr std::size_t kTouchScriptLimit = 8u << 20;

// The whole of `path` into `text`. False with "what is wrong" (without the path) when it
// is missing, not a regular file, larger than `limit` bytes or cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::size_t limit, std::string& text, std::string& error);

}  // namespace engine
