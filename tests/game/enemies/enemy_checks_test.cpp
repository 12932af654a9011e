/*
 * Runs the asset checks over a folder and keeps the problems that mention m_hP. One test points
 * them at the shipped assets and expects none; the other fills a temporary folder with the shipped
 * game.json and three prefabs, and expects just the two with 0 and -5 hit points to be reported.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "game/game_test.h"

namespace {

class EnemyChecks : public GameTest {
protected:
    ~EnemyChecks() override { engine::AssetLibrary::Forget(); }
    static std::filesystem::path Shipped() { return std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets"; }
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = m_Folder.Path() / relative;
        // An ofstream does not create folders, so the parent has to exist before the write.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::vector<std::string> EnemyProblems(const std::filesystem::path& root) {
        std::vector<std::string> found;
        // Findings about anything else are left out, so they cannot upset the counts the tests
        // expect.
        for (const std::string& p : engine::AssetChecks::Run(root))
            if (p.find("m_hP") != std::string::npos) found.push_back(p);
        return found;
    }
    TempFolder m_Folder;
};

TEST_F(EnemyChecks, TheShippedEnemiesAllStartWithHitPoints) { EXPECT_TRUE(EnemyProblems(Shipped()).empty()); }

TEST_F(EnemyChecks, AnEnemyWithoutHitPointsIsNamedWithItsFile) {
    std::filesystem::copy_file(Shipped() / "game.json", m_Folder.Path() / "game.json");
    Write("prefabs/spent.prefab.json",
          R"({ "root": { "name": "Spent", "components": [ { "type": "Enemy1", "fields": { "m_hP": 0 } } ] } })");
    Write("prefabs/owing.prefab.json",
          R"({ "root": { "name": "Owing", "components": [ { "type": "Enemy1", "fields": { "m_hP": -5 } } ] } })");
    Write("prefabs/fine.prefab.json",
          R"({ "root": { "name": "Fine", "components": [ { "type": "Enemy1", "fields": { "m_hP": 1 } } ] } })");
    const std::vector<std::string> problems = EnemyProblems(m_Folder.Path());
    ASSERT_EQ(problems.size(), 2u);
    // Joined so that the order in which the two are reported does not matter.
    std::string all = problems[0] + "\n" + problems[1];
    EXPECT_NE(all.find("spent.prefab.json: enemy \"Spent\": m_hP is 0"), std::string::npos) << all;
    EXPECT_NE(all.find("owing.prefab.json: enemy \"Owing\": m_hP is -5"), std::string::npos) << all;
}

}  // namespace
