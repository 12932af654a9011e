// The command line and the three run modes of the shipped game.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "support/run_app.h"

namespace {
// The process id in the folder name keeps test processes that run at the same time apart, but two
// calls with the same name in one process get the same path. Only the parent folder is made here;
// the file or folder called `name` is left for the game to create.
std::filesystem::path Scratch(const char* name) {
    auto p = std::filesystem::temp_directory_path() / ("slingswarm-app-modes-" + std::to_string(getpid())) / name;
    std::filesystem::create_directories(p.parent_path());
    return p;
}

// `name` ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores. `arguments` is read by a shell, which is why paths in it are quoted.
struct BadCommand {
    const char* name;
    const char* arguments;
};
class UsageErrors : public ::testing::TestWithParam<BadCommand> {};
}  // namespace

TEST_P(UsageErrors, PrintTheErrorThenTheUsageLineAndExitTwo) {
    const AppRun run = RunApp(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // One line break ends the error and one ends the usage line. This has to be fatal: with no
    // line break at all, both searches two lines down would return npos and compare equal.
    ASSERT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
    EXPECT_EQ(run.output.rfind("slingswarm: ", 0), 0u) << run.output;
    // Both searches must stop at the same line break. For "slingswarm: x\nusage: slingswarm" each
    // gives 13, so nothing stands between the error and the usage line.
    EXPECT_EQ(run.output.find("\nusage: slingswarm"), run.output.find('\n')) << run.output;
}

INSTANTIATE_TEST_SUITE_P(App, UsageErrors,
                         ::testing::Values(BadCommand{"unknown_option", "--fly"},
                                           BadCommand{"frames_not_a_number", "--headless --frames ten"},
                                           BadCommand{"negative_frames", "--headless --frames -3"},
                                           BadCommand{"missing_value", "--headless --scene"},
                                           BadCommand{"option_as_a_value", "--headless --data-dir --frames 3"},
                                           BadCommand{"assets_folder_missing", "--headless --assets /nonexistent/assets"},
                                           BadCommand{"assets_not_a_folder", "--headless --assets /dev/null"},
                                           BadCommand{"assets_without_game_file", "--headless --assets '" SLINGSWARM_SOURCE_DIR "/app'"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(App, HelpPrintsALineOnEachOptionAndExitsZero) {
    // `--fly` alone is an error with code 2 in the table above; after `--help` it must not matter.
    const AppRun run = RunApp("--help --fly");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("usage: slingswarm", 0), 0u) << run.output;
    // Each option is looked for at the start of an indented line and with a space after it, so a
    // mention inside another option's text does not count.
    for (const char* option : {"--headless", "--frames", "--scene", "--screenshot", "--data-dir", "--assets", "--seed",
                               "--touch-script", "--check-assets", "--help"})
        EXPECT_NE(run.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    // All of it on standard output.
    EXPECT_EQ(std::stoi(RunApp("--help 2>/dev/null | wc -l").output), std::count(run.output.begin(), run.output.end(), '\n'));
}

TEST(App, WithoutADisplayTheWindowModeSuggestsHeadless) {
    const AppRun run = RunApp("--frames 1 --data-dir '" + Scratch("data").string() + "'");
    // Code 0 means a window did open, so the refusal cannot be seen on this machine and the test
    // is skipped.
    if (run.exitCode == 0) GTEST_SKIP() << "a display is available here";
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(App, AScreenshotOfALevelShowsTheSkyAboveAndTheGroundBelow) {
    const auto png = Scratch("level1.png");
    const AppRun run = RunApp("--scene Level1 --screenshot '" + png.string() + "' --frames 3 --data-dir '" +
                              Scratch("data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver three bytes per pixel whatever the file holds;
    // `channels` receives the file's own count and is not used for addressing.
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Rows run from the top down. For x 270 and y 5 in a frame 540 wide the offset is 3 * (5 * 540
    // + 270) = 8910.
    auto at = [&](int x, int y) { return pixels + 3 * (y * w + x); };
    // Near the top the sky: light and bluish; nowhere is the frame left black.
    const unsigned char* sky = at(w / 2, 5);
    EXPECT_GT(sky[2], 150);
    EXPECT_GE(sky[2], sky[0]);
    const unsigned char* ground = at(w / 2, h - 5);
    // The bytes are widened to int before they are added, so the sum can pass 255.
    EXPECT_GT(ground[0] + ground[1] + ground[2], 300);
    stbi_image_free(pixels);
}

TEST(App, HeadlessRunsTheFramesAskedForAndSaysWhatItPlayed) {
    const AppRun run = RunApp("--headless --frames 30 --seed 7 --data-dir '" + Scratch("data2").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("haptic(s) played"), std::string::npos) << run.output;
}
