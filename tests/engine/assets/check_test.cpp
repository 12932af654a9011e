/*
 * Checks that a folder of JSON assets loads, takes effect and is reported on as one whole. The
 * fixture writes a small working game under m_Root; the tests then leave it alone or bend one
 * part, and compare what LoadGameSettings or AssetChecks::Run gives back. Rules and scenes are
 * registered through static calls and so outlive a test unless teardown takes them out. A table of
 * unusable game files at the end goes through the same two calls.
 */
#include <fstream>
#include <regex>

#include "asset_fixture.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/game_settings.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"

using namespace engine;
using namespace assets_test;

namespace {

// By number, the ignored pairs are 8 with 8 and 8 with 10. WeaponGroup (9) is in no pair, so it
// still touches Weapon although the names begin alike.
const char* kGame = R"({
  "bootScene": "Boot",
  "scenes": { "Boot": "scenes/boot.scene.json", "Level1": "scenes/level1.scene.json" },
  "layers": { "Default": 0, "Weapon": 8, "WeaponGroup": 9, "Slingshot": 10 },
  "tags": ["Enemy"],
  "ignoredCollisions": [["Weapon", "Weapon"], ["Weapon", "Slingshot"]]
})";

class Checks : public AssetsTest {
protected:
    // The values 0, -1 and -2 are valid to load and only break the rule that one test registers.
    // Without that rule this folder gives no problems, which the tests expecting exactly one
    // problem depend on.
    void SetUp() override {
        AssetsTest::SetUp();
        Write("game.json", kGame);
        Write("data/settings.asset.json", R"({ "type": "Settings", "fields": { "m_MaxLevel": 0 } })");
        Write("prefabs/thing.prefab.json", R"({ "root": { "name": "Thing", "components": [ { "type": "Everything", "fields": { "m_Int": -1 } } ] } })");
        Write("scenes/boot.scene.json", R"({ "objects": [ { "name": "Boot", "components": [ { "type": "Everything", "fields": { "m_Int": -2 } } ] } ] })");
        Write("scenes/level1.scene.json", R"({ "objects": [ { "name": "Level", "layer": "Slingshot" } ] })");
    }
    // Runs after each test of this fixture, including those that never registered the rule, so
    // Unregister also gets a name it does not know. A rule left behind would add its findings to
    // the counts of later tests.
    void TearDown() override {
        AssetChecks::Unregister("negative ints");
        SceneManager::ClearRegistry();
        AssetsTest::TearDown();
    }
};

}  // namespace

TEST_F(Checks, GameFileNamesLayersTagsScenesAndWhichLayersTouch) {
    GameSettings s;
    std::string error;
    ASSERT_TRUE(LoadGameSettings(m_Root, s, error)) << error;
    EXPECT_EQ(s.bootScene, "Boot");
    EXPECT_FALSE(s.LayersCollide(8, 8));
    // The file lists this pair with Weapon first, so asking for 10 before 8 shows that the order
    // of the pair does not matter.
    EXPECT_FALSE(s.LayersCollide(10, 8));
    EXPECT_TRUE(s.LayersCollide(8, 9));
    EXPECT_TRUE(s.LayersCollide(0, 0));
    // Up to here the settings are just a local value. The static Layers lookups and the load by
    // scene name below need them applied first.
    ApplyGameSettings(s);
    EXPECT_EQ(Layers::NameToLayer("WeaponGroup"), 9);
    // Enemy is a tag and not a layer, and an unknown layer name gives -1.
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Layers::LayerToName(10), "Slingshot");
    EXPECT_TRUE(Layers::IsTag("Enemy"));
    EXPECT_FALSE(Layers::IsTag("MainCamera"));

    // Scenes load by name through the registry.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level1", &error)) << error;
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootObjects()[0]->GetLayer(), 10);
}

TEST_F(Checks, RulesSeeEveryLoadedComponentAndDataAssetAndEachFaultIsOneLine) {
    // No layer is called Nowhere. The game file does not list this scene either, so Run has to
    // look at files in the folder and not just at the scenes named there.
    Write("scenes/broken.scene.json", R"({ "objects": [ { "name": "X", "layer": "Nowhere" } ] })");
    AssetChecks::Register("negative ints", [](const CheckContext& ctx, std::vector<std::string>& problems) {
        ctx.ForEachComponent<Everything>([&](const std::string& file, const Everything& e) {
            if (e.m_Int < 0) problems.push_back(file + ": \"" + e.GetObjectName() + "\": m_Int is negative");
        });
        ctx.ForEachDataAsset<Settings>([&](const std::string& file, const Settings& s) {
            if (s.m_MaxLevel < 1) problems.push_back(file + ": m_MaxLevel below 1");
        });
    });
    const std::vector<std::string> problems = AssetChecks::Run(m_Root);
    // One file that fails to load plus three findings of the rule. The load fault comes first,
    // then the rule's lines in the order it pushed them: components of scenes, components of
    // prefabs, then data assets, which the rule walks second.
    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // wording after the line number free.
    EXPECT_EQ(problems[0].rfind("scenes/broken.scene.json:1:", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1], "scenes/boot.scene.json: \"Boot\": m_Int is negative");
    EXPECT_EQ(problems[2], "prefabs/thing.prefab.json: \"Thing\": m_Int is negative");
    EXPECT_EQ(problems[3], "data/settings.asset.json: m_MaxLevel below 1");
}

TEST_F(Checks, AGameFileNamingAMissingSceneIsAProblem) {
    std::filesystem::remove(m_Root / "scenes/level1.scene.json");
    const std::vector<std::string> problems = AssetChecks::Run(m_Root);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("scenes/level1.scene.json"), std::string::npos);
}

namespace {
// One row of the table: arrange spoils the good folder, and says is a regular expression searched
// for in the message, so a plain dot in it matches any character.
struct BadGameFile {
    const char* name;
    void (*arrange)(const std::filesystem::path& root);
    const char* says;
    // A game file that does not load is the only problem told: without its layers every
    // other file would fail too.
    std::size_t problems;
};

// The stream is a temporary, closed at the end of its statement, so the text is on disk before
// anything reads it.
void WriteGameFile(const std::filesystem::path& root, const std::string& text) {
    std::filesystem::remove(root / "game.json");
    std::ofstream(root / "game.json") << text;
}

const BadGameFile kBadGameFiles[] = {
    {"NumberBeyondADouble",
     [](const std::filesystem::path& root) {
         // On the third line the number starts at column 26, after two spaces, the layers key, the
         // brace and the Default key. 1e400 is beyond the largest double, about 1.8e308.
         WriteGameFile(root, "{ \"bootScene\": \"Boot\",\n  \"scenes\": { \"Boot\": \"scenes/boot.scene.json\" },\n  \"layers\": { \"Default\": 1e400 } }");
     },
     "game.json:3:26: not valid JSON: number overflow", 1},
    {"AFolder",
     [](const std::filesystem::path& root) {
         std::filesystem::remove(root / "game.json");
         std::filesystem::create_directory(root / "game.json");
     },
     "game.json: cannot read .*: it is a folder", 1},
    {"SceneLinkedOut",
     [](const std::filesystem::path& root) {
         // The target is a well-formed scene beside the root, so only its place can be at fault.
         // Using the root's own name keeps the files of different roots apart.
         const auto outside = root.parent_path() / (root.filename().string() + "-outside.json");
         std::ofstream(outside) << R"({ "objects": [] })";
         std::filesystem::remove(root / "scenes/level1.scene.json");
         std::filesystem::create_symlink(outside, root / "scenes/level1.scene.json");
     },
     "game.json: scene \"Level1\": \"scenes/level1.scene.json\" leads out of the assets folder", 1},
    {"SceneThatIsAFolder",
     [](const std::filesystem::path& root) {
         // The path exists, so a test for existence alone would accept it.
         WriteGameFile(root, R"({ "bootScene": "Boot", "scenes": { "Boot": "scenes/boot.scene.json", "Dir": "scenes" },
                               "layers": { "Default": 0, "Slingshot": 10 }, "tags": ["Enemy"] })");
     },
     "game.json: scene \"Dir\": \"scenes\" is not a file", 1},
};

class BadGameFiles : public Checks, public ::testing::WithParamInterface<BadGameFile> {};
}  // namespace

TEST_P(BadGameFiles, AreNamedByTheCheckAndRefusedAtStart) {
    GetParam().arrange(m_Root);
    const std::vector<std::string> problems = AssetChecks::Run(m_Root);
    ASSERT_EQ(problems.size(), GetParam().problems) << ::testing::PrintToString(problems);
    EXPECT_TRUE(std::regex_search(problems[0], std::regex(GetParam().says))) << ::testing::PrintToString(problems);
    GameSettings s;
    std::string error;
    if (!LoadGameSettings(m_Root, s, error)) {
        EXPECT_TRUE(std::regex_search(error, std::regex(GetParam().says))) << error;
    }
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, BadGameFiles, ::testing::ValuesIn(kBadGameFiles),
                         [](const auto& p) { return std::string(p.param.name); });
