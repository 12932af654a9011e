/*
 * Loads a level scene and checks how UIManager shows, hides and labels its elements at start-up,
 * on the play press, on the end screen and for money. SetUp only registers the scene, so a test
 * has to call Load or LoadRevealed before it looks up elements. After that it calls the manager
 * through UI(), steps frames of kStep and reads scale, active flag or text. Scale and active flag
 * are separate signals: a popped-out element stays active at scale zero, so several tests check
 * both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/services/case_name.h"
#include "engine/services/save_store.h"
#include "game/level_scenes.h"

namespace {

constexpr float kStep = 0.05f;

class UIManagerTest : public GameTest {
protected:
    void SetUp() override {
        engine::ProgressAnalytics::Instance().Initialize();
        const FlowAssets assets = MakeFlowAssets({"Level"}, 15, 2);
        RegisterLevelScene("Level", assets);
    }
    // The save is written before the load because the level label takes its number at start-up.
    // ASSERT_TRUE can only leave a void function, which is why this returns nothing.
    void Load(int savedLevel = 1) {
        engine::SaveStore(m_DataFolder.Path()).WriteInt("GameData.es3", "level", savedLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    }
    // Loads the level and runs until the main menu has popped in and settled.
    void LoadRevealed() {
        Load();
        // 20 frames are 1.0 s: the pop-in starts at 0.5 s and takes 0.3 s, which leaves 0.2 s to
        // spare.
        m_Runtime.RunFrames(20, kStep);
    }
    static float Scale(const std::string& element) { return UIElement(element)->GetTransform()->GetLocalScale().x; }
    static engine::RectTransform* Rect(const std::string& element) {
        return UIElement(element)->GetComponent<engine::RectTransform>();
    }
    static std::string Text(const std::string& element) {
        return UIElement(element)->GetComponentInChildren<engine::TextLabel>(true)->GetText();
    }
    // Runs `seconds` of frames and returns the largest scale `element` had after a frame.
    float RunAndTrackLargestScale(const std::string& element, float seconds) {
        float largest = Scale(element);
        // The slack absorbs rounding in the summed t. For 0.3 s it gives six steps, where a sum
        // just below 0.3 would otherwise add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) {
            m_Runtime.Step(kStep);
            largest = std::max(largest, Scale(element));
        }
        return largest;
    }
};

struct LabelCase {
    std::string name;
    int level;
    std::string text;
};

class LevelLabel : public UIManagerTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabel, ReadsLevelAndTheNumberInDecimal) {
    Load();
    // Load has already put level 1 in the label, so the other cases show that the call replaces
    // the text.
    UI().InitializeLevelText(GetParam().level);
    EXPECT_EQ(Text("m_Level"), GetParam().text);
}

// 1000 shows that no thousands separator is added, and -3 that the sign is neither dropped nor
// clamped.
INSTANTIATE_TEST_SUITE_P(UIManager, LevelLabel,
                         ::testing::Values(LabelCase{"One", 1, "level 1"}, LabelCase{"TwentySeven", 27, "level 27"},
                                           LabelCase{"Thousand", 1000, "level 1000"},
                                           LabelCase{"Negative", -3, "level -3"}),
                         CaseName{});

TEST_F(UIManagerTest, TheLevelLabelShowsTheSavedLevelAtStartUp) {
    Load(27);
    // No frame is stepped: the label is filled by the time the load returns.
    EXPECT_EQ(Text("m_Level"), "level 27");
}

TEST_F(UIManagerTest, TheMainMenuPopsInHalfASecondAfterStartUp) {
    Load();
    // 9 frames are 0.45 s, still before the start; the tenth, stepped below, reaches 0.5 s.
    m_Runtime.RunFrames(9, kStep);
    for (const char* e : {"m_SettingsButton", "m_PlayButton", "m_Level"}) EXPECT_EQ(Scale(e), 0.0f) << e;
    m_Runtime.Step(kStep);
    // The three grow together, past full size and back (OutBack), within 0.3 s.
    const float largest = RunAndTrackLargestScale("m_PlayButton", UIManager::kPopSeconds);
    // The overshoot is over by the last frame, so only the tracked peak can show it.
    EXPECT_GT(largest, 1.0f);
    for (const char* e : {"m_SettingsButton", "m_PlayButton", "m_Level"}) {
        EXPECT_TRUE(UIElement(e)->IsActiveSelf()) << e;
        EXPECT_FLOAT_EQ(Scale(e), 1.0f) << e;
    }
}

TEST_F(UIManagerTest, ThePlayPressHidesPlayAtOnceAndShrinksSettingsAway) {
    LoadRevealed();
    int raised = 0;
    UIManager::OnLevelStart.Add([&] {
        ++raised;
        // Raised in the same call: the play button is already gone, settings still shows.
        EXPECT_FALSE(UIElement("m_PlayButton")->IsActiveSelf());
        EXPECT_FLOAT_EQ(Scale("m_SettingsButton"), 1.0f);
    });
    UI().StartLevel();
    // The checks inside the handler run only if the event is raised, so the count proves that they
    // did.
    EXPECT_EQ(raised, 1);
    m_Runtime.RunFrames(6, kStep);
    EXPECT_TRUE(UIElement("m_SettingsButton")->IsActiveSelf());
    EXPECT_FLOAT_EQ(Scale("m_SettingsButton"), 0.0f);
    // The level label stays during play.
    EXPECT_FLOAT_EQ(Scale("m_Level"), 1.0f);
}

TEST_F(UIManagerTest, TheEndScreenShowsWinAndContinueAndShrinksOnlyTheLevelLabel) {
    LoadRevealed();
    UI().InitializeEndUI();
    EXPECT_TRUE(UIElement("m_DarkBackground")->IsActiveSelf());
    m_Runtime.RunFrames(6, kStep);
    for (const char* e : {"m_WinText", "m_ContinueButton"}) {
        EXPECT_TRUE(UIElement(e)->IsActiveSelf()) << e;
        EXPECT_FLOAT_EQ(Scale(e), 1.0f) << e;
    }
    EXPECT_TRUE(UIElement("m_Level")->IsActiveSelf());
    EXPECT_FLOAT_EQ(Scale("m_Level"), 0.0f);
    // The end screen is opened straight from the menu, without StartLevel, so settings and play
    // are still at full size and must stay so.
    for (const char* e : {"m_SettingsButton", "m_PlayButton", "m_Money"}) EXPECT_FLOAT_EQ(Scale(e), 1.0f) << e;
    EXPECT_FALSE(UIElement("m_FailText")->IsActiveSelf());
    EXPECT_FALSE(UIElement("m_RestartButton")->IsActiveSelf());
}

TEST_F(UIManagerTest, APopInActivatesTheElementAndGrowsItFromZeroWhateverItsScale) {
    Load();
    // A scale of 3 shows that the pop starts from zero by its own doing and not from whatever was
    // left there.
    UIElement("m_FailText")->GetTransform()->SetLocalScale(engine::Vec3(3.0f));
    UI().InitializeLoseText();
    EXPECT_TRUE(UIElement("m_FailText")->IsActiveSelf());
    // Checked before a frame runs, so the zero is written in the call itself.
    EXPECT_FLOAT_EQ(Scale("m_FailText"), 0.0f);
    m_Runtime.RunFrames(6, kStep);
    EXPECT_FLOAT_EQ(Scale("m_FailText"), 1.0f);
}

TEST_F(UIManagerTest, APopOutLeavesTheElementActiveAtScaleZero) {
    LoadRevealed();
    UI().ButtonDisable(Rect("m_PlayButton"));
    m_Runtime.RunFrames(6, kStep);
    // Unlike the play press, which deactivates the play button, ButtonDisable only shrinks it.
    EXPECT_TRUE(UIElement("m_PlayButton")->IsActiveSelf());
    EXPECT_FLOAT_EQ(Scale("m_PlayButton"), 0.0f);
}

TEST_F(UIManagerTest, ACustomPopInTakesItsCurveAndDuration) {
    Load();
    engine::AnimationCurve linear;
    // The two keys join 0 to 1 with matching slopes, a straight line, so half the time gives about
    // half the scale.
    linear.AddKey({0.0f, 0.0f, 1.0f, 1.0f});
    linear.AddKey({1.0f, 1.0f, 1.0f, 1.0f});
    UI().ButtonInitCustom(Rect("m_RestartButton"), linear, 1.0f);
    m_Runtime.RunFrames(10, kStep);
    // One frame adds 0.05, so the tolerance of 0.06 allows the tween to be one frame early or
    // late.
    EXPECT_NEAR(Scale("m_RestartButton"), 0.5f, 0.06f);
    m_Runtime.RunFrames(10, kStep);
    EXPECT_FLOAT_EQ(Scale("m_RestartButton"), 1.0f);
}

TEST_F(UIManagerTest, MoneyLabelsShowPlainDecimalNumbers) {
    Load();
    // Only the first number reaches the label; the 50 does not show.
    UI().SetMoneyChange(250, 50);
    EXPECT_EQ(Text("m_Money"), "250");
    UI().SetMoney(-12);
    EXPECT_EQ(Text("m_Money"), "-12");
    // Even zero gets a plus sign, and the call also activates the element.
    UI().EarnedMoney(0);
    EXPECT_TRUE(UIElement("m_MoneyEarned")->IsActiveSelf());
    EXPECT_EQ(Text("m_MoneyEarned"), "+0");
}

TEST_F(UIManagerTest, PressesRaiseTheClassWideEventsWithOrWithoutHandlers) {
    Load();
    // Empties the events so that the first two presses meet no handler and the later ones reach
    // just the counters below.
    ClearGameEvents();
    UI().StartNextLevel();
    UI().RestartLevel();
    int next = 0;
    int restart = 0;
    UIManager::OnNextLevelStart.Add([&] { ++next; });
    UIManager::OnLevelRestart.Add([&] { ++restart; });
    UI().StartNextLevel();
    UI().RestartLevel();
    UI().RestartLevel();
    // One against two presses, so swapped events would show; the raises made before the handlers
    // were added are not counted.
    EXPECT_EQ(next, 1);
    EXPECT_EQ(restart, 2);
}

}  // namespace
