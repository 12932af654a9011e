// Writing a frame to PNG for screenshots and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

// Writes top-down RGBA pixels as an RGB PNG (blended text leaves alpha below 255 in the
// frame; a screenshot is opaque). Returns false and fills `error` when it cannot.
bool WritePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                 std::string& error);

}  // namespace engine::detail
