/*
 * Boots the game from its shipped boot scene against a save folder that each test prepares first,
 * then checks the scene reached, the level manager's values and the save file. The order is fixed:
 * a test seeds GameData.es3 or swaps the boot scene, calls Launch, and only then reads results.
 * Each Store() call builds a new store over the same folder, so the file is what links the test
 * and the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/save_store.h"
#include "engine/ui/text_label.h"
#include "play/real_scenes.h"

namespace {

class BootPlayTest : public RealScenesTest {
protected:
    engine::SaveStore Store() const { return engine::SaveStore(m_DataFolder.Path()); }
    std::filesystem::path SaveFile() const { return m_DataFolder.Path() / "GameData.es3"; }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The shipped boot scene with the designer's override switched on.
    void RegisterBootWithOverride(int level, int coin) {
        nlohmann::json boot = nlohmann::json::parse(ReadFile(AssetsRoot() / "scenes/boot.scene.json"));
        // The first component of the first object must be the one holding the override, since the
        // indices pick it by position alone.
        nlohmann::json& fields = boot["objects"][0]["components"][0]["fields"];
        fields["m_IsSetLevel"] = true;
        fields["m_SetLevel"] = level;
        fields["m_SetCoin"] = coin;
        // The lambda owns the dumped text because the local JSON is gone by the time Launch loads
        // the scene.
        engine::SceneManager::Register(m_Settings.bootScene, [text = boot.dump()](engine::Scene& into, std::string& error) {
            return engine::AssetLibrary::LoadSceneText(text, "scenes/boot.scene.json", into, error);
        });
    }
};

TEST_F(BootPlayTest, AFirstLaunchWritesTheDefaultsAndLoadsTheFirstListedLevel) {
    ASSERT_FALSE(std::filesystem::exists(SaveFile()));
    Launch();
    EXPECT_EQ(ActiveScene(), "Level1");
    engine::SaveStore store = Store();
    // The fallback of -1 differs from the expected value, so a missing key fails instead of
    // passing as a default.
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), 0);
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), 1);
    EXPECT_TRUE(store.ReadBool("GameData.es3", "haptics", false));
    EXPECT_EQ(Level().m_Level, 1);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(BootPlayTest, AFileHoldingOnlyALevelLoadsWithDefaultsAndStaysAsItWas) {
    Store().WriteInt("GameData.es3", "level", 7);
    const std::string before = ReadFile(SaveFile());
    Launch();
    // Scene number 7 is the seventh entry of the shipped list.
    EXPECT_EQ(ActiveScene(), "Level7");
    EXPECT_EQ(Level().m_Level, 7);
    EXPECT_EQ(Level().m_Coin, 0);
    EXPECT_TRUE(Level().m_Haptics);
    EXPECT_EQ(ReadFile(SaveFile()), before);
}

TEST_F(BootPlayTest, TheOverrideWritesItsLevelAndMoneyAtEveryLaunch) {
    RegisterBootWithOverride(6, 100);
    // False is the opposite of the first-launch default, so the last haptics check shows that the
    // override leaves this key alone.
    Store().WriteBool("GameData.es3", "haptics", false);
    Launch();
    EXPECT_EQ(ActiveScene(), "Level6");
    EXPECT_EQ(Level().m_Level, 6);
    EXPECT_EQ(Level().m_Coin, 100);

    // What was won since is replaced at the next launch.
    Store().WriteInt("GameData.es3", "level", 11);
    Store().WriteInt("GameData.es3", "coin", 3);
    Launch();
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 6);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), 100);
    EXPECT_FALSE(Store().ReadBool("GameData.es3", "haptics", true));
    EXPECT_EQ(Level().m_Level, 6);
}

TEST_F(BootPlayTest, TheLevelLabelReadsTheSavedLevel) {
    // Level 27 lies beyond the fifteen listed scenes, so the label has to show the saved number,
    // not a scene's position.
    Store().WriteInt("GameData.es3", "level", 27);
    Launch();
    EXPECT_EQ(Level().m_Level, 27);
    EXPECT_EQ(FieldOf<engine::Handle<engine::TextLabel>>(UI(), "m_LevelText")->GetText(), "level 27");
}

}  // namespace
