/*
 * Checks the pixel buffer, drops its alpha channel and hands the packed result to stb_image_write.
 */
#include "engine/render/detail/png_writer.h"

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

namespace engine::detail {

bool WritePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                 std::string& error) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgba.size() < pixels * 4) {
        error = "no pixels to write to " + path;
        return false;
    }
    std::vector<std::uint8_t> rgb(pixels * 3);
    // Pixel 2 goes from bytes 8-10 to bytes 6-8.
    for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    // Cleared so that a leftover code from an earlier call is not reported as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine::detail
