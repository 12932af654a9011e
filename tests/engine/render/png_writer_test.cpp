/*
 * Writes tiny images with WritePngRgb, reads one back through stb_image to compare its pixels, and
 * checks that a failed write names its path.
 */
#include "engine/render/detail/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "engine/services/temp_folder.h"

namespace engine::detail {
namespace {

TEST(PngWriter, WritesOpaqueRgbTopRowFirst) {
    // Two by two: red, green on the top row; blue, half-transparent white below.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const auto path = (temp.Path() / "png_writer_test.png").string();
    std::string error;
    ASSERT_TRUE(WritePngRgb(path, 2, 2, rgba, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 0 asks for the channels the file itself has, so a count of 3 shows that no alpha
    // was written.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    // Two by two pixels of three bytes make 12, copied so the buffer can be freed before the
    // comparison.
    const std::vector<std::uint8_t> got(pixels, pixels + 12);
    stbi_image_free(pixels);
    // The half-transparent white comes back as full 255: alpha is dropped, not multiplied in.
    EXPECT_EQ(got, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(PngWriter, ReportsAFolderThatDoesNotExist) {
    const std::vector<std::uint8_t> rgba(4, 255);
    std::string error;
    EXPECT_FALSE(WritePngRgb("/nonexistent-folder/x.png", 1, 1, rgba, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace engine::detail
