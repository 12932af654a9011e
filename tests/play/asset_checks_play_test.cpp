/*
 * Runs the asset checker over the shipped assets, which must give no problems, and over copies
 * whose level numbers do not fit together. A test that needs wrong numbers copies the whole asset
 * folder and rewrites two fields of one JSON file, so the shipped files stay as they are. The
 * checker's list is then narrowed to the problems that mention one field. The last test starts the
 * game on such a copy, with the asset root and the saved level set before the launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/services/save_store.h"
#include "play/real_scenes.h"

namespace {

class AssetChecksPlayTest : public RealScenesTest {
protected:
    // A copy of the shipped assets whose game parameters say `maxLevel` and `randomStartLevel`.
    std::filesystem::path CopyWithParameters(int maxLevel, int randomStartLevel) {
        // Call this once per test: the copy does not overwrite, so a second call would throw on
        // the files already there.
        const std::filesystem::path copy = m_Copy.Path() / "assets";
        std::filesystem::copy(AssetsRoot(), copy, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = copy / "data/game_manager_parameters.asset.json";
        std::ifstream in(file);
        nlohmann::json asset = nlohmann::json::parse(in);
        in.close();
        asset["fields"]["m_MaxLevel"] = maxLevel;
        asset["fields"]["m_RandomStartLevel"] = randomStartLevel;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before anyone reads the copy.
        std::ofstream(file) << asset.dump(2);
        return copy;
    }

    // The problems that mention `text`.
    static std::vector<std::string> Mentioning(const std::vector<std::string>& problems, const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) out.push_back(p);
        return out;
    }

    TempFolder m_Copy;
};

TEST_F(AssetChecksPlayTest, TheShippedAssetsPassEveryCheck) {
    const std::vector<std::string> problems = engine::AssetChecks::Run(AssetsRoot());
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(AssetChecksPlayTest, ACycleStartPastTheLastLevelIsRefusedByTheCheck) {
    // Start 16 with a last level of 15 breaks only the upper bound of the range.
    const std::vector<std::string> problems =
        Mentioning(engine::AssetChecks::Run(CopyWithParameters(15, 16)), "m_RandomStartLevel");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("data/game_manager_parameters.asset.json: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("1 <= m_RandomStartLevel <= m_MaxLevel"), std::string::npos) << problems[0];
}

TEST_F(AssetChecksPlayTest, AListShorterThanTheLastLevelIsRefusedByTheCheck) {
    // Start 2 lies within 1 to 16, so only the list length is wrong. A start out of range would
    // add a problem that also names m_MaxLevel and upset the count.
    const std::vector<std::string> problems =
        Mentioning(engine::AssetChecks::Run(CopyWithParameters(16, 2)), "m_MaxLevel");
    // Every user of the list is named: the boot scene's loader, and the level manager of the
    // level flow prefab, of the level prefab that holds it and of each level scene.
    std::vector<std::string> users = {"scenes/boot.scene.json", "prefabs/level_flow.prefab.json",
                                      "prefabs/level.prefab.json"};
    // Scene files carry two digits: level 1 is level01, level 10 is level10. With the three files
    // above that makes 18 users.
    for (int level = 1; level <= 15; ++level)
        users.push_back("scenes/level" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".scene.json");
    ASSERT_EQ(problems.size(), users.size());
    for (const std::string& file : users) EXPECT_EQ(Mentioning(problems, file).size(), 1u) << file;
    for (const std::string& p : problems)
        EXPECT_NE(p.find("lists 15 scenes, fewer than m_MaxLevel 16"), std::string::npos) << p;
}

TEST_F(AssetChecksPlayTest, ACycleStartPastTheLastLevelIsRefusedAtLoadAndLoadsNoSceneForLaterLevels) {
    const std::filesystem::path copy = CopyWithParameters(15, 16);
    engine::AssetLibrary::SetRoot(copy);
    // Level 16 is one past the last level, 15, so the launch cannot simply take the scene of the
    // saved level.
    engine::SaveStore(m_DataFolder.Path()).WriteInt("GameData.es3", "level", 16);
    Launch();
    EXPECT_EQ(ActiveScene(), "Boot");
    ASSERT_FALSE(m_Errors.empty());
    EXPECT_NE(m_Errors[0].find("refused"), std::string::npos) << m_Errors[0];
}

}  // namespace
