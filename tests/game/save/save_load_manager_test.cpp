/*
 * Checks how the save manager fills, keeps, writes and clears the game data file. The tests write
 * or read that file through a SaveStore of their own, opened on the same data folder, so they see
 * what is on disk and not what the manager remembers. Loading creates the file when it is missing;
 * a file with missing keys or a level below 1 is read with defaults and left as it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/save_store.h"
#include "engine/services/case_name.h"
#include "game/game_test.h"
#include "game/save/save_load_manager.h"

namespace {

class SaveLoadManagerTest : public GameTest {
protected:
    // Adds a new component on every call, so tests that need one manager throughout keep the
    // reference.
    SaveLoadManager& Manager() { return *m_Object->AddComponent<SaveLoadManager>(); }
    engine::SaveStore Store() const { return engine::SaveStore(m_DataFolder.Path()); }
    std::filesystem::path SaveFile() const { return m_DataFolder.Path() / "GameData.es3"; }
    std::string FileText() const {
        std::ifstream in(SaveFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    engine::GameObject* m_Object = engine::GameObject::Create("Save");
};

TEST_F(SaveLoadManagerTest, FirstLoadWritesTheDefaultsAndReturnsThem) {
    ASSERT_FALSE(std::filesystem::exists(SaveFile()));
    const GameData data = Manager().LoadGameData();
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.coin, 0);
    EXPECT_TRUE(data.haptics);

    engine::SaveStore store = Store();
    ASSERT_TRUE(store.FileExists("GameData.es3"));
    // The fallbacks differ from the defaults, so a key that was never written fails the check.
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), 0);
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), 1);
    EXPECT_TRUE(store.ReadBool("GameData.es3", "haptics", false));
}

TEST_F(SaveLoadManagerTest, AFileWithOnlyALevelFillsTheRestWithDefaultsAndIsNotRewritten) {
    Store().WriteInt("GameData.es3", "level", 7);
    const std::string before = FileText();
    // The time catches a rewrite with identical content, which the text comparison alone would
    // miss.
    const auto writtenAt = std::filesystem::last_write_time(SaveFile());

    const GameData data = Manager().LoadGameData();
    EXPECT_EQ(data.level, 7);
    EXPECT_EQ(data.coin, 0);
    EXPECT_TRUE(data.haptics);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(std::filesystem::last_write_time(SaveFile()), writtenAt);
}

TEST_F(SaveLoadManagerTest, ASavedRecordLoadsBackAsItWas) {
    SaveLoadManager& manager = Manager();
    // No value here equals its default of 1, 0 or true, so a load that fell back to defaults would
    // fail.
    manager.SaveGameData({3, 40, false});
    const GameData data = manager.LoadGameData();
    EXPECT_EQ(data.level, 3);
    EXPECT_EQ(data.coin, 40);
    EXPECT_FALSE(data.haptics);
}

TEST_F(SaveLoadManagerTest, ClearingTheDataFolderBringsTheDefaultsBack) {
    SaveLoadManager& manager = Manager();
    manager.SaveGameData({9, 500, false});
    // An extra folder shows that clearing removes everything in the data folder, not just the save
    // file.
    std::filesystem::create_directory(m_DataFolder.Path() / "cache");
    manager.ClearData();
    EXPECT_TRUE(std::filesystem::is_empty(m_DataFolder.Path()));

    const GameData data = manager.LoadGameData();
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.coin, 0);
    EXPECT_TRUE(data.haptics);
}

struct StoredLevelCase {
    std::string name;
    int stored;
    int loaded;
};

class StoredLevel : public SaveLoadManagerTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, ReadsAsALevelOfOneOrMore) {
    Store().WriteInt("GameData.es3", "level", GetParam().stored);
    EXPECT_EQ(Manager().LoadGameData().level, GetParam().loaded);
    // Reading does not repair the file: it only reads the damaged value as level 1.
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", 99), GetParam().stored);
}

// Zero and -5 load as 1, while 1 is the lowest level kept and 1000 passes unchanged, so loading
// applies no cap up to there.
INSTANTIATE_TEST_SUITE_P(SaveLoadManager, StoredLevel,
                         ::testing::Values(StoredLevelCase{"One", 1, 1}, StoredLevelCase{"Large", 1000, 1000},
                                           StoredLevelCase{"Zero", 0, 1}, StoredLevelCase{"Negative", -5, 1}),
                         CaseName{});

}  // namespace
