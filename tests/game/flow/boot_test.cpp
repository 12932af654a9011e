/*
 * Launches a boot scene and checks which level scene becomes active and what the save file holds
 * afterwards. A test writes its save first, then calls Launch, which registers the listed scenes,
 * loads the boot scene and runs one frame, and then opens the store again to read the result.
 * Further tests leave the boot scene out: they ask the scene list for a number directly, or check
 * the parameters that turn a level into a scene number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services/case_name.h"
#include "engine/services/save_store.h"
#include "game/level_scenes.h"

namespace {

// The names count from 1, so the scene with number n is called "Scene" plus n and an expected
// number can be compared as a name. A count of 0 gives an empty list.
std::vector<std::string> NumberedScenes(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Scene" + std::to_string(i));
    return names;
}

class BootTest : public GameTest {
protected:
    void Launch(const FlowAssets& assets, BootSetup setup = {}) {
        // Launch can run twice in one test, so names that are registered already are passed over.
        for (const std::string& name : assets.scenes->m_ScenesOrder)
            if (!engine::SceneManager::IsRegistered(name)) RegisterEmptyScene(name);
        RegisterBootScene("Boot", assets, setup);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        // The boot sequence runs before the first frame; its load lands at the frame's end.
        m_Runtime.Step(1.0f / 60.0f);
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->GetName(); }
    // Opened anew on the same folder at each call, so a test can write before a launch and read
    // what the launch left behind.
    engine::SaveStore Store() const { return engine::SaveStore(m_DataFolder.Path()); }
};

TEST_F(BootTest, AFirstLaunchWritesTheDefaultsAndLoadsTheFirstListedScene) {
    Launch(MakeFlowAssets(NumberedScenes(15)));
    EXPECT_EQ(ActiveScene(), "Scene1");
    engine::SaveStore store = Store();
    // The fallbacks here differ from the expected values, so a key that was never written fails
    // the test.
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), 0);
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), 1);
    EXPECT_TRUE(store.ReadBool("GameData.es3", "haptics", false));
}

TEST_F(BootTest, InitialisesTheProgressAnalyticsService) {
    Launch(MakeFlowAssets(NumberedScenes(15)));
    EXPECT_TRUE(engine::ProgressAnalytics::Instance().IsInitialized());
}

struct LoadLevelCase {
    std::string name;
    int maxLevel;
    int randomStartLevel;
    int savedLevel;
    int sceneNumber;
};

class LoadLevel : public BootTest, public ::testing::WithParamInterface<LoadLevelCase> {};

// The cycle is maxLevel - randomStartLevel + 1 scenes long. With 15 and 2 that is 14, so level 20
// gives 2 + (20 - 16) % 14 = 6, level 30 gives 2 + 14 % 14 = 2, and level 1000 gives 2 + 984 % 14
// = 6. With a start of 1 the length is 15, and level 1000 gives 1 + 984 % 15 = 10.
TEST_P(LoadLevel, TheSavedLevelPicksItsSceneFromTheList) {
    const LoadLevelCase& c = GetParam();
    Store().WriteInt("GameData.es3", "level", c.savedLevel);
    Launch(MakeFlowAssets(NumberedScenes(c.maxLevel), c.maxLevel, c.randomStartLevel));
    EXPECT_EQ(ActiveScene(), "Scene" + std::to_string(c.sceneNumber));
}

// Past the last level the scenes cycle from the random start level to the last one.
INSTANTIATE_TEST_SUITE_P(
    MainScene, LoadLevel,
    ::testing::Values(LoadLevelCase{"FirstLevel", 15, 2, 1, 1}, LoadLevelCase{"LastListedLevel", 15, 2, 15, 15},
                      LoadLevelCase{"FirstPastTheList", 15, 2, 16, 2}, LoadLevelCase{"Twenty", 15, 2, 20, 6},
                      LoadLevelCase{"EndOfTheFirstCycle", 15, 2, 29, 15},
                      LoadLevelCase{"StartOfTheSecondCycle", 15, 2, 30, 2},
                      LoadLevelCase{"Thousand", 15, 2, 1000, 6},
                      LoadLevelCase{"StartEqualsMaxStaysOnTheLast", 15, 15, 16, 15},
                      LoadLevelCase{"StartEqualsMaxFarPast", 15, 15, 1000, 15},
                      LoadLevelCase{"StartOneRepeatsTheWholeList", 15, 1, 16, 1},
                      LoadLevelCase{"StartOneSecondCycleEnd", 15, 1, 30, 15},
                      LoadLevelCase{"StartOneThousand", 15, 1, 1000, 10}),
    CaseName{});

TEST_F(BootTest, TheOverrideReplacesTheSavedProgressAtEveryLaunch) {
    const FlowAssets assets = MakeFlowAssets(NumberedScenes(15));
    const BootSetup setup{.isSetLevel = true, .setLevel = 5, .setCoin = 100};
    // The override has no haptics value, so this flag has to come through both launches unchanged.
    Store().WriteBool("GameData.es3", "haptics", false);
    Launch(assets, setup);
    EXPECT_EQ(ActiveScene(), "Scene5");

    // Progress made after the first launch is overwritten by the next one.
    Store().WriteInt("GameData.es3", "level", 9);
    Store().WriteInt("GameData.es3", "coin", 7);
    Launch(assets, setup);
    EXPECT_EQ(ActiveScene(), "Scene5");
    engine::SaveStore store = Store();
    EXPECT_EQ(store.ReadInt("GameData.es3", "level", -1), 5);
    EXPECT_EQ(store.ReadInt("GameData.es3", "coin", -1), 100);
    // The fallback is true, so a false result can only come from the file.
    EXPECT_FALSE(store.ReadBool("GameData.es3", "haptics", true));
}

TEST_F(BootTest, WithoutTheOverrideTheSaveIsOnlyRead) {
    Store().WriteInt("GameData.es3", "level", 3);
    Store().WriteInt("GameData.es3", "coin", 70);
    // The switched-off override holds 5 and 100, unlike the saved 3 and 70, so either value would
    // show if it were applied.
    Launch(MakeFlowAssets(NumberedScenes(15)), {.isSetLevel = false, .setLevel = 5, .setCoin = 100});
    EXPECT_EQ(ActiveScene(), "Scene3");
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 3);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), 70);
}

// A level of 0 is taken as the first one and raises no error, unlike a scene number of 0 given
// straight to the scene list.
TEST_F(BootTest, ASavedLevelBelowOneStartsTheFirstScene) {
    Store().WriteInt("GameData.es3", "level", 0);
    Launch(MakeFlowAssets(NumberedScenes(15)));
    EXPECT_EQ(ActiveScene(), "Scene1");
    EXPECT_TRUE(m_Errors.empty());
}

struct SceneNumberCase {
    std::string name;
    int listLength;
    // Counted from 1: with a list of 3, the numbers 1 to 3 are in range, and with an empty list
    // none is.
    int sceneNumber;
};

class SceneNumberOutOfRange : public BootTest, public ::testing::WithParamInterface<SceneNumberCase> {};

TEST_P(SceneNumberOutOfRange, IsAnErrorThatKeepsTheCurrentScene) {
    RegisterEmptyScene("Current");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Current"));
    FlowAssets assets = MakeFlowAssets(NumberedScenes(GetParam().listLength));
    for (const std::string& name : assets.scenes->m_ScenesOrder) RegisterEmptyScene(name);
    assets.scenes->StartLevel(GetParam().sceneNumber);
    // A load lands at the end of a frame, so checking without running frames would miss one that
    // had been queued by mistake.
    m_Runtime.RunFrames(2);
    EXPECT_EQ(ActiveScene(), "Current");
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("out of range"), std::string::npos) << m_Errors[0];
}

INSTANTIATE_TEST_SUITE_P(SceneDataBase, SceneNumberOutOfRange,
                         ::testing::Values(SceneNumberCase{"Zero", 3, 0}, SceneNumberCase{"Negative", 3, -2},
                                           SceneNumberCase{"OnePastTheList", 3, 4},
                                           SceneNumberCase{"EmptyList", 0, 1}),
                         CaseName{});

// The highest valid number, 3 of 3, picks the last entry. The request alone does not switch
// scenes, so "Current" is still active until the frame has ended.
TEST_F(BootTest, ASceneNumberInRangeLoadsItsEntry) {
    RegisterEmptyScene("Current");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Current"));
    FlowAssets assets = MakeFlowAssets(NumberedScenes(3));
    for (const std::string& name : assets.scenes->m_ScenesOrder) RegisterEmptyScene(name);
    assets.scenes->StartLevel(3);
    EXPECT_EQ(ActiveScene(), "Current");
    m_Runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(ActiveScene(), "Scene3");
}

struct ParametersCase {
    std::string name;
    int maxLevel;
    int randomStartLevel;
    bool isValid;
};

class Parameters : public GameTest, public ::testing::WithParamInterface<ParametersCase> {};

// The rule is 1 <= m_RandomStartLevel <= m_MaxLevel. A last level of 0 therefore fails with any
// start, as nothing lies between 1 and 0.
TEST_P(Parameters, AreValidOnlyWithTheCycleStartBetweenOneAndTheLastLevel) {
    auto* p = engine::CreateDataAsset<GameManagerParameters>();
    p->m_MaxLevel = GetParam().maxLevel;
    p->m_RandomStartLevel = GetParam().randomStartLevel;
    std::string error;
    EXPECT_EQ(p->Validate(error), GetParam().isValid);
    // The error text has to be filled exactly when the parameters are invalid.
    EXPECT_EQ(error.empty(), GetParam().isValid) << error;
}

INSTANTIATE_TEST_SUITE_P(GameManagerParameters, Parameters,
                         ::testing::Values(ParametersCase{"Defaults", 15, 2, true},
                                           ParametersCase{"StartAtOne", 15, 1, true},
                                           ParametersCase{"StartAtMax", 15, 15, true},
                                           ParametersCase{"StartOnePastMax", 15, 16, false},
                                           ParametersCase{"StartFarPastMax", 15, 40, false},
                                           ParametersCase{"StartZero", 15, 0, false},
                                           ParametersCase{"MaxZero", 0, 1, false}),
                         CaseName{});

TEST_F(GameTest, InvalidParametersGiveLevelsPastTheListNoSceneAndAnError) {
    auto* p = engine::CreateDataAsset<GameManagerParameters>();
    p->m_MaxLevel = 15;
    // One past the last level makes the cycle length 15 - 16 + 1 = 0. Level 15 is still inside the
    // list and needs no cycle, so it comes back without an error.
    p->m_RandomStartLevel = 16;
    EXPECT_EQ(p->LoadLevelOf(15), 15);
    EXPECT_TRUE(m_Errors.empty());
    // Without the check this would divide by zero.
    EXPECT_EQ(p->LoadLevelOf(16), 16);
    // The level came back unchanged as 16, a number past the last level, together with this one
    // error.
    EXPECT_EQ(m_Errors.size(), 1u);
}

}  // namespace
