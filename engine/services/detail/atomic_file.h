// Replaces a file so that a crash at any moment leaves either the old or the new
// contents: write a temporary file beside it, flush it to the disk, rename it over the
// old one. std::ofstream cannot fsync, hence our own few POSIX calls.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::detail {

// Moments of a write that a test can stop the process at.
enum class AtomicWriteStage {
    TempCreated,  // the temporary file exists and is empty
    HalfWritten,  // half of the contents are in the temporary file
    TempSynced,   // the temporary file is complete and on the disk, not yet renamed
    Renamed,      // the new file is in place, its folder not yet synced
};

// For tests only: called at each stage of every atomic write. Empty by default.
std::function<void(AtomicWriteStage)>& AtomicWriteHook();

// The temporary file a write of `target` goes through; a stale one is replaced.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Writes `contents` to `target` atomically. On failure returns false, leaves `target`
// as it was, removes the temporary file and puts the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error);

}  // namespace engine::detail
