// The shipped game run as its own process: headless from the boot scene, and the asset
// check over the shipped folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/save_store.h"
#include "engine/services/temp_folder.h"

namespace {

class ShippedApp : public ::testing::Test {
protected:
    // Runs the game with `arguments`; returns its exit code, keeping what it printed.
    int Run(const std::string& arguments) {
        const std::filesystem::path log = m_Folder.Path() / "output.txt";
        const std::string command =
            std::string("'") + SLINGSWARM_APP_PATH + "' " + arguments + " > '" + log.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        m_Output = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::filesystem::path DataFolder() const { return m_Folder.Path() / "data"; }

    TempFolder m_Folder;
    std::string m_Output;
};

TEST_F(ShippedApp, HeadlessBootsAndStartsTheFirstLevelWithAFreshSave) {
    ASSERT_EQ(Run("--headless --frames 120 --data-dir '" + DataFolder().string() + "'"), 0) << m_Output;
    EXPECT_EQ(m_Output.find("error"), std::string::npos) << m_Output;
    engine::SaveStore store(DataFolder());
    ASSERT_TRUE(store.FileExists("GameData.es3")) << m_Output;
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), 1);
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), 0);
    EXPECT_TRUE(store.ReadBool("GameData.es3", "haptics", false));
}

TEST_F(ShippedApp, TheShippedAssetsPassTheCheck) {
    EXPECT_EQ(Run("--check-assets"), 0) << m_Output;
}

}  // namespace
