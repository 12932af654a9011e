// Every shipped level played headless on our broadphase and on Bullet's own, with the same
// seed and touches: the player must not be able to tell them apart, down to the byte of what
// the game prints, reports and saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_app.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Played {
    AppRun run;
    std::string analytics;
    std::string save;
};

// Play, then a shot every 200 frames, some bent to the sides, then continue on the end screen.
Played Play(const std::string& scene, const char* broadphase, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream script(folder / "touches.txt");
    script << "40 270 260 began\n42 270 260 ended\n";
    for (int shot = 0, frame = 90; shot < 9; ++shot, frame += 200) {
        const int x = 270 + (shot % 3 - 1) * 120;
        script << frame << " 270 400 began\n" << frame + 10 << " " << x << " 400 moved\n";
        script << frame + 25 << " " << x << " 400 ended\n";
    }
    script << "1950 270 260 began\n1952 270 260 ended\n";
    script.close();
    if (broadphase)
        setenv("SLINGSWARM_BROADPHASE", broadphase, 1);
    else
        unsetenv("SLINGSWARM_BROADPHASE");
    Played p;
    p.run = RunApp("--headless --frames 2100 --seed 11 --scene " + scene + " --touch-script '" +
                   (folder / "touches.txt").string() + "' --data-dir '" + (folder / "data").string() + "'");
    unsetenv("SLINGSWARM_BROADPHASE");
    p.analytics = Read(folder / "data" / "analytics.jsonl");
    p.save = Read(folder / "data" / "GameData.es3");
    return p;
}

class BroadphasePlay : public ::testing::TestWithParam<const char*> {};

TEST_P(BroadphasePlay, GivesTheSameGameAsBulletsOwn) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("slingswarm-broadphase-" + std::to_string(getpid()) + GetParam());
    std::filesystem::remove_all(folder);
    const Played ours = Play(GetParam(), nullptr, folder / "ours");
    const Played bullet = Play(GetParam(), "bullet", folder / "bullet");
    ASSERT_EQ(ours.run.exitCode, 0) << ours.run.output;
    ASSERT_EQ(bullet.run.exitCode, 0) << bullet.run.output;
    // The play reached the level's start, so that there is something to compare.
    EXPECT_NE(ours.analytics.find("level_start"), std::string::npos) << ours.analytics;
    EXPECT_EQ(ours.run.output, bullet.run.output);
    EXPECT_EQ(ours.analytics, bullet.analytics);
    EXPECT_EQ(ours.save, bullet.save);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, BroadphasePlay,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7",
                                           "Level8", "Level9", "Level10", "Level11", "Level12", "Level13",
                                           "Level14", "Level15"));

}  // namespace
