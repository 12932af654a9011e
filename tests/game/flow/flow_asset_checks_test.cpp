/*
 * Runs the check of the flow assets on scene lists built in code and compares the problems it
 * reports. The Check helper gathers them in a fresh list, so an empty result means that the assets
 * passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/game_settings.h"
#include "game/flow/flow_asset_checks.h"
#include "game/level_scenes.h"

namespace {

class FlowAssetChecksTest : public GameTest {
protected:
    std::vector<std::string> Check(const FlowAssets& a, const engine::GameSettings* settings) {
        std::vector<std::string> problems;
        CheckFlowAssets("boot", a.scenes, a.parameters, settings, problems);
        return problems;
    }
    engine::GameSettings m_Settings;
};

TEST_F(FlowAssetChecksTest, AListOfKnownScenesAsLongAsTheLastLevelPasses) {
    // A scene may be listed more than once: the three entries over two scenes match the last level
    // of 3.
    m_Settings.scenes = {{"A", "scenes/a.scene.json"}, {"B", "scenes/b.scene.json"}};
    EXPECT_TRUE(Check(MakeFlowAssets({"A", "B", "A"}, 3, 2), &m_Settings).empty());
}

TEST_F(FlowAssetChecksTest, AShortListAndUnknownNamesAreEachReported) {
    m_Settings.scenes = {{"A", "scenes/a.scene.json"}};
    const std::vector<std::string> problems = Check(MakeFlowAssets({"A", "Missing"}, 3, 2), &m_Settings);
    // The order counts too: the length problem comes before the unknown name.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("lists 2 scenes, fewer than m_MaxLevel 3"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"Missing\""), std::string::npos) << problems[1];
    // Searching backwards from position 0 can match just at the start, so this tests for the
    // prefix.
    for (const std::string& p : problems) EXPECT_EQ(p.rfind("boot: ", 0), 0u) << p;
}

TEST_F(FlowAssetChecksTest, WithoutAGameFileOnlyTheLengthIsChecked) {
    EXPECT_TRUE(Check(MakeFlowAssets({"Anything"}, 1, 1), nullptr).empty());
}

TEST_F(FlowAssetChecksTest, MissingAssetsAreReported) {
    std::vector<std::string> problems;
    CheckFlowAssets("level", nullptr, nullptr, &m_Settings, problems);
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(FlowAssetChecksTest, ParametersOutOfRangeAreLeftToTheirOwnCheck) {
    // One scene is fewer than 15, yet not even the length is reported, because the start of 16
    // already makes the parameters invalid.
    EXPECT_TRUE(Check(MakeFlowAssets({"A"}, 15, 16), nullptr).empty());
}

}  // namespace
