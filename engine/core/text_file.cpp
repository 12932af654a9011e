#include "engine/core/text_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_Fd(fd) {}
    ~Descriptor() {
        if (m_Fd >= 0) close(m_Fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

}  // namespace

bool ReadTextFile(const std::filesystem::path& path, std::size_t limit, std::string& text, std::string& error) {
    // Not blocking: opening a pipe with no writer would otherwise wait for ever. The
    // kind of file is asked of the open descriptor, so nothing can be swapped in between.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        error = errno == ENOENT ? "no such file" : std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "it is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file (a device, a pipe or a socket)";
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        error = "it is larger than " + Megabytes(limit) + " (" + std::to_string(info.st_size) + " bytes)";
        return false;
    }
    text.clear();
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot read it: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(got) > limit) {
            error = "it is larger than " + Megabytes(limit);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace engine
