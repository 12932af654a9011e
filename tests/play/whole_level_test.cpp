// A player's whole first level, as touches on the shipped game: play, four straight shots
// that bring the enemy down, and continue on the end screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_app.h"

namespace {
std::filesystem::path Scratch() {
    auto p = std::filesystem::temp_directory_path() / ("slingswarm-whole-level-" + std::to_string(getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(WholeLevel, StraightShotsWinTheFirstLevelAndContinueSavesTheSecond) {
    const auto folder = Scratch();
    std::ofstream script(folder / "touches.txt");
    // The play button sits in the lower middle of the 540 x 960 screen.
    script << "40 270 260 began\n42 270 260 ended\n";
    for (int shot = 0, frame = 90; shot < 8; ++shot, frame += 200)
        script << frame << " 270 400 began\n" << frame + 25 << " 270 400 ended\n";
    // The end screen's continue button, in the same place as play.
    script << "1750 270 260 began\n1752 270 260 ended\n";
    script.close();

    const AppRun run = RunApp("--headless --frames 1900 --seed 3 --touch-script '" + (folder / "touches.txt").string() +
                              "' --data-dir '" + (folder / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto save = nlohmann::json::parse(Read(folder / "data" / "GameData.es3"));
    EXPECT_EQ(save["level"]["value"], 2);
    EXPECT_GT(save["coin"]["value"].get<int>(), 0);
    const std::string reports = Read(folder / "data" / "analytics.jsonl");
    EXPECT_NE(reports.find(R"("call":"level_complete")"), std::string::npos) << reports;
    // Each level scene hides the publisher's overlay when it starts: the second one loaded.
    std::size_t levelScenes = 0;
    for (std::size_t at = reports.find("hide_debug_overlay"); at != std::string::npos;
         at = reports.find("hide_debug_overlay", at + 1))
        ++levelScenes;
    EXPECT_EQ(levelScenes, 2u) << reports;
    // Every knife that struck played its light impact.
    EXPECT_NE(run.output.find("LightImpact"), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}
