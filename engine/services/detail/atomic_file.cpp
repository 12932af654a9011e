/*
 * Writes the contents to a sibling file, forces it to the disk and renames it over the target. The
 * order is unlink, exclusive create, two writes, fsync, close, rename and folder sync, with the
 * test hook called at points between. Once the temporary file exists, a failure up to and
 * including the rename removes it and leaves a message in the caller's string. The temporary name
 * depends on the target alone, so two writes of one target must not overlap.
 */
#include "engine/services/detail/atomic_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine::detail {

namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop drops what was taken and goes on: 10
        // bytes with 4 written leave 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before any byte was taken, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void Notify(AtomicWriteStage stage) {
    // An empty std::function tests false; calling it would throw.
    if (auto& hook = AtomicWriteHook()) {
        hook(stage);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is
// complete either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // The parent path is empty when the target is a bare file name, which means the current
    // folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::function<void(AtomicWriteStage)>& AtomicWriteHook() {
    static std::function<void(AtomicWriteStage)> hook;
    return hook;
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& target) {
    // saves/game.json goes through saves/.game.json.saving. Sharing the folder keeps both names on
    // one file system in the usual case, which rename needs.
    return target.parent_path() / ("." + target.filename().string() + ".saving");
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error) {
    const std::filesystem::path temp = AtomicTempPath(target);

    // A crash may have left a temporary file; start from nothing so that O_EXCL also
    // refuses whatever else might sit at that name (a folder, a link).
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = Describe("cannot remove the stale", temp, errno);
        return false;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    // The error code is passed by value, so close and unlink cannot overwrite the errno that the
    // message needs.
    auto fail = [&](std::string_view what, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        error = Describe(what, temp, code);
        return false;
    };

    Notify(AtomicWriteStage::TempCreated);
    // Split to give the hook a halfway point: 7 bytes go as 3 and then 4, and empty contents write
    // nothing in either call.
    const std::size_t half = contents.size() / 2;
    int code = 0;
    if (!WriteAll(fd, contents.substr(0, half), code)) {
        return fail("cannot write", code);
    }
    Notify(AtomicWriteStage::HalfWritten);
    if (!WriteAll(fd, contents.substr(half), code)) {
        return fail("cannot write", code);
    }
    // Must come before the rename, or a power loss could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        return fail("cannot flush", errno);
    }
    // A descriptor must not be closed again after a failed close, so this branch cleans up itself
    // instead of calling fail.
    if (::close(fd) != 0) {
        const int closeError = errno;
        ::unlink(temp.c_str());
        error = Describe("cannot close", temp, closeError);
        return false;
    }
    Notify(AtomicWriteStage::TempSynced);

    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        error = Describe("cannot replace", target, renameError);
        return false;
    }
    Notify(AtomicWriteStage::Renamed);
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace engine::detail
