// Every shipped level won by a player's touches alone, on the built game, headless: the touches
// of each level (tap play, aim, release, ..., continue) are the data file
// level_touches/levelNN.txt beside this test, in the --touch-script format. After each run the
// save file holds the next level and the level's money, and analytics.jsonl reports the level's
// start, its completion with that money as the score, and the next level scene's loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/save_store.h"
#include "engine/services/temp_folder.h"
#include "support/run_app.h"

namespace {

const std::filesystem::path kSource = SLINGSWARM_SOURCE_DIR;
constexpr int kLevels = 15;
constexpr int kCoinBefore = 100;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Numbered(const char* stem, int level, const char* ending) {
    return stem + std::string(level < 10 ? "0" : "") + std::to_string(level) + ending;
}

// The value a level scene gives a field of its level manager.
int LevelManagerField(int level, const char* field) {
    const auto scene = nlohmann::json::parse(Read(kSource / "assets/scenes" / Numbered("level", level, ".scene.json")));
    for (const auto& object : scene["objects"])
        for (const auto& change : object.value("overrides", nlohmann::json::array()))
            if (change.value("component", "") == "LevelManager" && change["fields"].contains(field))
                return change["fields"][field].get<int>();
    ADD_FAILURE() << "level " << level << " sets no " << field;
    return 0;
}

// The publisher's reports of one call, in order.
std::vector<nlohmann::json> Reports(const std::string& lines, const std::string& call) {
    std::vector<nlohmann::json> out;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        const auto report = nlohmann::json::parse(line);
        if (report["service"] == "publisher" && report["call"] == call) out.push_back(report["args"]);
    }
    return out;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsWonByItsTouchesAndContinueSavesTheNext) {
    const int level = GetParam();
    const std::filesystem::path touches = kSource / "tests/play/level_touches" / Numbered("level", level, ".txt");
    const std::string script = Read(touches);
    ASSERT_FALSE(script.empty()) << touches;
    // A few frames past the last touch, the continue tap, for the next scene to load.
    int lastFrame = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) lastFrame = std::stoi(line);

    TempFolder data;
    engine::SaveStore store(data.Path());
    ASSERT_TRUE(store.WriteInt("GameData.es3", "level", level));
    ASSERT_TRUE(store.WriteInt("GameData.es3", "coin", kCoinBefore));
    const AppRun run = RunApp("--headless --frames " + std::to_string(lastFrame + 30) + " --seed 3 --touch-script '" +
                              touches.string() + "' --data-dir '" + data.Path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const int money = LevelManagerField(level, "m_LevelCoin");
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), level + 1) << "level " << level << " was not won";
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), kCoinBefore + money);

    const std::string analytics = Read(data.Path() / "analytics.jsonl");
    const auto starts = Reports(analytics, "level_start");
    ASSERT_EQ(starts.size(), 1u) << analytics;
    EXPECT_EQ(starts[0]["level"], level);
    const auto completions = Reports(analytics, "level_complete");
    ASSERT_EQ(completions.size(), 1u) << analytics;
    EXPECT_EQ(completions[0]["level"], level);
    EXPECT_EQ(completions[0]["score"], money);
    // Each level scene hides the publisher's overlay as it starts: the next one loaded.
    EXPECT_EQ(Reports(analytics, "hide_debug_overlay").size(), 2u) << analytics;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& c) { return Numbered("Level", c.param, ""); });

// What the played levels stand on: the scene order list names the fifteen level scenes in
// order, each stores its own number to reload, and the money a level pays rises with it.
TEST(LevelList, NamesEveryLevelInOrderAndTheMoneyRisesWithTheLevel) {
    const auto order = nlohmann::json::parse(Read(kSource / "assets/data/scene_data_base.asset.json"));
    const auto& names = order["fields"]["m_ScenesOrder"];
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kLevels));
    const auto parameters = nlohmann::json::parse(Read(kSource / "assets/data/game_manager_parameters.asset.json"));
    EXPECT_EQ(parameters["fields"]["m_MaxLevel"], kLevels);
    int money = 0;
    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_EQ(names[level - 1], "Level" + std::to_string(level));
        EXPECT_EQ(LevelManagerField(level, "m_LoadLevel"), level);
        const int pays = LevelManagerField(level, "m_LevelCoin");
        EXPECT_GT(pays, money) << "level " << level;
        money = pays;
    }
}

}  // namespace
