/*
 * Writes a small assets folder for each test, runs engine::AssetChecks over it and keeps the
 * problems that mention PoolScript. The game.json names the boot scene, which the pool rule passes
 * over, and the level scenes, whose pool list must offer each name in PoolNames::kAll.
 * LevelWithPools makes a scene from a list of names, so a test creates a fault by editing that
 * list.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_checks.h"
#include "engine/core/runtime.h"
#include "game/util/pool_names.h"

namespace fs = std::filesystem;

namespace {

// A throw-away assets folder with a boot scene and two level scenes.
class PoolAssetCheckTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // The process id and the test name keep this folder apart from those of other tests and of
    // runs going on at the same time.
    fs::path m_Root = fs::temp_directory_path() /
                      ("pool_check_" + std::to_string(getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { fs::create_directories(m_Root / "scenes"); fs::create_directories(m_Root / "prefabs"); }
    void TearDown() override { fs::remove_all(m_Root); }

    // The stream is a temporary, so the file is complete and closed when the statement ends,
    // before a check reads it. The subfolder must exist already; SetUp makes both.
    void Write(const std::string& path, const std::string& text) { std::ofstream(m_Root / path) << text; }

    // A level scene whose pool list has a template for each of `names`; the first is a
    // prefab, the others inactive objects of the scene.
    static std::string LevelWithPools(const std::vector<std::string>& names) {
        std::string objects, entries;
        // For the names A and B the scene gets an inactive object B with id t1, and the list gets
        // the prefab entry followed by a reference to t1. A is not written here: the test must put
        // names[0] into prefabs/first.prefab.json itself.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string id = "t" + std::to_string(i);
            if (i > 0) objects += R"({ "name": ")" + names[i] + R"(", "id": ")" + id + R"(", "active": false },)";
            if (!entries.empty()) entries += ",";
            entries += i == 0 ? R"({ "Template": { "prefab": "prefabs/first.prefab.json" }, "Count": 2 })"
                              : R"({ "Template": { "ref": ")" + id + R"(" }, "Count": 1 })";
        }
        return R"({ "objects": [ )" + objects +
               R"( { "name": "Pool", "components": [ { "type": "PoolScript", "fields": { "SpawnDetailsList": [ )" +
               entries + R"( ] } } ] } ] })";
    }

    std::vector<std::string> PoolProblems() {
        std::vector<std::string> out;
        // Other rules may have something to say about so bare a folder, so the list is narrowed to
        // the pool problems.
        for (const std::string& p : engine::AssetChecks::Run(m_Root))
            if (p.find("PoolScript") != std::string::npos) out.push_back(p);
        return out;
    }
};

}  // namespace

TEST_F(PoolAssetCheckTest, ReportsEveryPoolNameALevelSceneLacksAndLeavesTheBootSceneAlone) {
    Write("game.json", R"({ "bootScene": "Boot", "scenes": { "Boot": "scenes/boot.scene.json",
        "Level1": "scenes/level1.scene.json", "Level2": "scenes/level2.scene.json" } })");
    Write("scenes/boot.scene.json", R"({ "objects": [ { "name": "Loader" } ] })");
    std::vector<std::string> names(PoolNames::kAll.begin(), PoolNames::kAll.end());
    Write("prefabs/first.prefab.json", R"({ "root": { "name": ")" + names[0] + R"(" } })");
    // Level 1 lacks one name and has another only with a trailing blank.
    std::vector<std::string> level1 = names;
    // The expected texts below rely on the order of kAll: index 2 is HitParticleObstacle and the
    // last one WeaponBase_Chicken Variant.
    level1.erase(level1.begin() + 2);
    // A trailing blank makes a different name, so the pool must count as lacking.
    level1.back() += " ";
    Write("scenes/level1.scene.json", LevelWithPools(level1));
    Write("scenes/level2.scene.json", R"({ "objects": [ { "name": "Empty" } ] })");

    const auto problems = PoolProblems();
    // Two lacking names in level 1 plus a single report for level 2, which has no pool object at
    // all.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("scenes/level1.scene.json: ", 0), 0u);
    EXPECT_NE(problems[0].find("\"HitParticleObstacle\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"WeaponBase_Chicken Variant\""), std::string::npos);
    EXPECT_EQ(problems[2].rfind("scenes/level2.scene.json: no active PoolScript", 0), 0u);
}

TEST_F(PoolAssetCheckTest, ALevelSceneWithEveryPoolPasses) {
    // Level1 is the boot scene here, so its empty object list must not be reported.
    Write("game.json", R"({ "bootScene": "Level1", "scenes": { "Level1": "scenes/level1.scene.json",
        "Level2": "scenes/level2.scene.json" } })");
    std::vector<std::string> names(PoolNames::kAll.begin(), PoolNames::kAll.end());
    Write("prefabs/first.prefab.json", R"({ "root": { "name": ")" + names[0] + R"(" } })");
    Write("scenes/level1.scene.json", R"({ "objects": [] })");
    Write("scenes/level2.scene.json", LevelWithPools(names));
    EXPECT_TRUE(PoolProblems().empty()) << ::testing::PrintToString(PoolProblems());
}
