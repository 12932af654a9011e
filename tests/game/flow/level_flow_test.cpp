/*
 * Runs the level cycle from start-up through play, end and win to the next scene, on small scenes
 * built in code. Tests call the UI's methods or raise the class-wide events directly, then read
 * the result from the level manager, the save file and the recorded analytics calls. Progress is
 * written to the save before the scene loads, because the level takes its numbers from there at
 * start-up. A scene change asked for by a win or a restart shows only after the next frame step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/services/case_name.h"
#include "engine/services/save_store.h"
#include "game/enemies/enemy.h"
#include "game/level_scenes.h"

namespace {

// The least of an enemy: hit points and a death.
class ProbeEnemy : public Enemy {
public:
    // Hits do no damage here: tests set the hit points by hand and raise the hit event themselves.
    void OnHit(Weapon*, engine::Vec3, const engine::Collision&) override {}
};

constexpr float kFrame = 1.0f / 60.0f;

class LevelFlowTest : public GameTest {
protected:
    // Two level scenes that take turns, as the scene order list holds them.
    void SetUp() override {
        // The boot scene would have started the service before any level.
        engine::ProgressAnalytics::Instance().Initialize();
        m_Analytics->Clear();
        m_Assets = MakeFlowAssets({"LevelA", "LevelB", "LevelA"}, 3, 2);
        // Winning LevelA brings these 5 coins, the amount the score and save checks below count
        // on.
        RegisterLevelScene("LevelA", m_Assets, {.levelCoin = 5});
        RegisterLevelScene("LevelB", m_Assets);
    }
    // The save must hold the level before the load, and the extra frame lets the scene start. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test.
    void StartAt(int savedLevel, const std::string& scene = "LevelA") {
        Store().WriteInt("GameData.es3", "level", savedLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        m_Runtime.Step(kFrame);
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->GetName(); }
    // Opens the same folder that the fixture gave the game as its data path, so tests can seed the
    // save and see what the game wrote.
    engine::SaveStore Store() const { return engine::SaveStore(m_DataFolder.Path()); }
    int ShotCount() const { return m_Shots; }
    // Call it after StartAt: the handler sits on the slingshot of the scene in force, not on a
    // class-wide event.
    void CountShots() { Slingshot().OnShoot.Add([this] { ++m_Shots; }); }

    FlowAssets m_Assets;
    int m_Shots = 0;
};

TEST_F(LevelFlowTest, StartUpLoadsTheProgressAndWaitsForPlay) {
    Store().WriteInt("GameData.es3", "coin", 30);
    StartAt(2);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    EXPECT_EQ(Level().m_Level, 2);
    EXPECT_EQ(Level().m_Coin, 30);
    // No haptics flag was saved, so this is the value used without one.
    EXPECT_TRUE(Level().m_Haptics);
    EXPECT_FALSE(Slingshot().m_CanAim);
    EXPECT_EQ(GameManager::Instance(), engine::FindObjectOfType<GameManager>());
    ASSERT_TRUE(Slingshot().m_WeaponManager);
    EXPECT_EQ(Slingshot().m_WeaponManager->GetTransform()->GetParent()->GetGameObject()->GetName(),
              "Weapon Position");
}

TEST_F(LevelFlowTest, TouchesBeforePlayChangeNothingAndAfterPlayTheyShoot) {
    StartAt(1);
    CountShots();
    SlideController::OnStartTouch.Raise();
    SlideController::OnSlide.Raise({0.5f, 0.0f});
    SlideController::OnFinishTouch.Raise();
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_FALSE(Slingshot().m_CanAim);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);

    UI().StartLevel();
    SlideController::OnStartTouch.Raise();
    SlideController::OnSlide.Raise({0.5f, 0.0f});
    SlideController::OnFinishTouch.Raise();
    EXPECT_EQ(ShotCount(), 1);
    // A shot locks aiming until the flight ends.
    EXPECT_FALSE(Slingshot().m_CanAim);
    // A second release with no new touch: aiming is locked, so it must not fire again.
    SlideController::OnFinishTouch.Raise();
    EXPECT_EQ(ShotCount(), 1);
}

TEST_F(LevelFlowTest, AHitThatLeavesNoHitPointsRunsTheDeathEvenWithoutEyes) {
    StartAt(1);
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<ProbeEnemy>();
    int deaths = 0;
    enemy->OnEnemyDead.Add([&] { ++deaths; });
    enemy->SetHP(5);
    AmmoCollisionObserverManager::OnHitEvent.Raise(enemy, nullptr);
    EXPECT_EQ(deaths, 0);
    enemy->SetHP(0);
    AmmoCollisionObserverManager::OnHitEvent.Raise(enemy, nullptr);
    EXPECT_EQ(deaths, 1);
    // The death is not latched: a further hit that finds the hit points at zero or below runs it
    // again.
    enemy->SetHP(-4);
    AmmoCollisionObserverManager::OnHitEvent.Raise(enemy, nullptr);
    EXPECT_EQ(deaths, 2);
}

TEST_F(LevelFlowTest, TheLevelEndsOneSecondOfGameTimeAfterTheLastEnemyDied) {
    StartAt(1);
    engine::GameObject* endPoint = engine::GameObject::Create("End Camera Look");

    // Before play the end of the level is ignored.
    EnemyManager::OnAllEnemyDead.Raise(endPoint->GetTransform());
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);

    UI().StartLevel();
    EnemyManager::OnAllEnemyDead.Raise(endPoint->GetTransform());
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Endgame);
    // A later death of the dead enemy changes nothing.
    EnemyManager::OnAllEnemyDead.Raise(endPoint->GetTransform());

    const float deadAt = engine::Time::GameTime();
    const float step = 0.25f;
    // Three steps of 0.25 s make 0.75 s, which is still too early; the fourth reaches the full
    // second.
    m_Runtime.RunFrames(3, step);
    EXPECT_FALSE(UIElement("m_WinText")->IsActiveSelf());
    EXPECT_FALSE(UIElement("m_ContinueButton")->IsActiveSelf());
    m_Runtime.Step(step);
    EXPECT_FLOAT_EQ(engine::Time::GameTime() - deadAt, 1.0f);
    EXPECT_TRUE(UIElement("m_WinText")->IsActiveSelf());
    EXPECT_TRUE(UIElement("m_ContinueButton")->IsActiveSelf());
    EXPECT_TRUE(UIElement("m_DarkBackground")->IsActiveSelf());
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Endgame);
}

TEST_F(LevelFlowTest, ContinueWinsSavesTheNextLevelReportsAndLoadsItsScene) {
    Store().WriteInt("GameData.es3", "coin", 10);
    StartAt(1);
    UI().StartLevel();
    m_Analytics->Clear();

    UI().StartNextLevel();
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Win);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 2);
    // 10 coins from the save plus the level's 5.
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), 15);
    // The default given here is false, so true proves that the flag is in the save.
    EXPECT_TRUE(Store().ReadBool("GameData.es3", "haptics", false));
    ASSERT_EQ(AnalyticsCalls(), (std::vector<std::string>{"progress.progression", "publisher.level_complete"}));
    const auto& records = m_Analytics->GetRecords();
    EXPECT_EQ(records[0].args["status"], "Complete");
    // The report names the level just won, 1, although the save already holds 2, and its score is
    // the level's 5 coins, not the total of 15.
    EXPECT_EQ(records[0].args["progression02"], "level1");
    EXPECT_EQ(records[0].args["score"], 5);
    EXPECT_EQ(records[1].args["level"], 1);
    EXPECT_EQ(records[1].args["score"], 5);

    // The scene changes at the end of the frame.
    EXPECT_EQ(ActiveScene(), "LevelA");
    m_Runtime.Step(kFrame);
    EXPECT_EQ(ActiveScene(), "LevelB");
    EXPECT_EQ(Level().m_Level, 2);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    EXPECT_EQ(GameManager::Instance(), engine::FindObjectOfType<GameManager>());
}

// Were the second press to count, the save would hold level 3 and 10 coins, and four calls would
// be recorded.
TEST_F(LevelFlowTest, ASecondContinuePressAfterTheWinIsIgnored) {
    StartAt(1);
    UI().StartLevel();
    m_Analytics->Clear();
    UI().StartNextLevel();
    UI().StartNextLevel();
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 2);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), 5);
    EXPECT_EQ(AnalyticsCalls().size(), 2u);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(ActiveScene(), "LevelB");
}

// Continue wins straight from PreStart, with neither play nor a dead enemy before it.
TEST_F(LevelFlowTest, ContinueNeedsNoEndOfTheLevelFirst) {
    StartAt(1);
    UI().StartNextLevel();
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 2);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(ActiveScene(), "LevelB");
}

struct WinCase {
    std::string name;
    int level;
    std::string nextScene;
};

class Win : public LevelFlowTest, public ::testing::WithParamInterface<WinCase> {};

// With three listed scenes and the cycle starting at 2: 1, 2, 3, 2, 3, 2, ...
TEST_P(Win, CountsTheLevelUpAndLoadsTheSceneOfTheNextOne) {
    StartAt(GetParam().level);
    UI().StartNextLevel();
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), GetParam().level + 1);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(ActiveScene(), GetParam().nextScene);
}

// The next level picks the place in the cycle: from 2 on, even numbers give the second scene and
// odd ones the third. A win at 3 leads to 4, the second, LevelB; a win at 4 leads to 5, the third,
// LevelA; 100 leads to 101, odd, so LevelA.
INSTANTIATE_TEST_SUITE_P(LevelManager, Win,
                         ::testing::Values(WinCase{"First", 1, "LevelB"}, WinCase{"Second", 2, "LevelA"},
                                           WinCase{"Last", 3, "LevelB"}, WinCase{"PastTheList", 4, "LevelA"},
                                           WinCase{"FarPastTheList", 100, "LevelA"}),
                         CaseName{});

// Numbers at the top of their range stay there: the save never wraps round to a
// negative total or back to level 1.
TEST_F(LevelFlowTest, AWinAtTheTopOfTheRangeKeepsTheLevelAndTheCoinTotalSaturates) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    Store().WriteInt("GameData.es3", "coin", kTop - 2);
    StartAt(kTop);
    // LevelA starts with 5 coins, so already the first change would overflow a 32-bit sum; the
    // shown total, kTop - 2 plus kTop, would overflow as well.
    Level().SetMoneyChange(kTop);
    Level().SetMoneyChange(kTop);
    EXPECT_EQ(Level().m_LevelCoin, kTop);
    EXPECT_EQ(UIElement("m_Money")->GetComponent<engine::TextLabel>()->GetText(), std::to_string(kTop));
    UI().StartNextLevel();
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), kTop);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), kTop);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(Level().m_Level, kTop);
}

TEST_F(LevelFlowTest, AMoneyChangeNeverTakesTheLevelsMoneyBelowZeroAndShowsTheTotal) {
    Store().WriteInt("GameData.es3", "coin", 40);
    StartAt(1);
    Level().m_LevelCoin = 3;
    // 3 - 5 is cut to 0, so the label shows 40 + 0. The saved 40 is untouched: the level's money
    // is kept apart from it until the win.
    Level().SetMoneyChange(-5);
    EXPECT_EQ(Level().m_LevelCoin, 0);
    EXPECT_EQ(Level().m_Coin, 40);
    EXPECT_EQ(UIElement("m_Money")->GetComponent<engine::TextLabel>()->GetText(), "40");
    Level().SetMoneyChange(12);
    EXPECT_EQ(UIElement("m_Money")->GetComponent<engine::TextLabel>()->GetText(), "52");
    EXPECT_EQ(Level().m_Coin, 40);
}

TEST_F(LevelFlowTest, TheHapticsFlagIsSavedAtOnce) {
    StartAt(3);
    Level().OnHapticSet(false);
    EXPECT_FALSE(Store().ReadBool("GameData.es3", "haptics", true));
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 3);
}

TEST_F(LevelFlowTest, ARestartReportsAndLoadsTheStoredSceneNumber) {
    // LevelB is not the scene listed for level 3, so the restart shows that it goes by the number
    // and does not reload the active scene.
    StartAt(3, "LevelB");
    m_Analytics->Clear();
    Level().RestartLevel();
    EXPECT_EQ(AnalyticsCalls(), (std::vector<std::string>{"publisher.level_restart"}));
    m_Runtime.Step(kFrame);
    // Before a win the scene number is the one stored with the scene.
    EXPECT_EQ(ActiveScene(), "LevelA");
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 3);
}

TEST_F(LevelFlowTest, AFailOnlyChangesTheState) {
    StartAt(1);
    Level().FailLevel();
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Fail);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 1);
}

TEST_F(LevelFlowTest, NothingStaysAttachedToClassWideEventsAcrossSceneLoads) {
    StartAt(1);
    UI().StartNextLevel();
    m_Runtime.Step(kFrame);
    // Counts are taken after one scene change, so that a handler left behind by any of the 19
    // further loads would show as a larger number.
    const auto afterOne = HandlerCounts();
    EXPECT_EQ(afterOne.at("UIManager.OnLevelStart"), 1u);
    EXPECT_EQ(afterOne.at("WeaponManager.OnWeaponReachedEnemy"), 2u);
    for (int load = 2; load <= 20; ++load) {
        UI().StartNextLevel();
        m_Runtime.Step(kFrame);
    }
    // Twenty wins in all, one before the loop and 19 in it, take level 1 to 21.
    EXPECT_EQ(Level().m_Level, 21);
    EXPECT_EQ(HandlerCounts(), afterOne);
}

TEST_F(LevelFlowTest, TheHubHoldsItsFourteenHandlersUntilItIsDisabled) {
    StartAt(1);
    std::size_t total = 0;
    for (const auto& [name, count] : HandlerCounts()) total += count;
    EXPECT_EQ(total, 13u);  // the fourteenth is on the slingshot's own OnShoot
    EXPECT_EQ(Slingshot().OnShoot.HandlerCount(), 1u);

    // All 13 class-wide handlers belong to the hub, so disabling it brings the sum to 0 and frees
    // the slingshot's event too.
    engine::FindObjectOfType<GameManager>()->SetEnabled(false);
    total = 0;
    for (const auto& [name, count] : HandlerCounts()) total += count;
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(Slingshot().OnShoot.HandlerCount(), 0u);
    // Enabled again, it stays detached.
    engine::FindObjectOfType<GameManager>()->SetEnabled(true);
    // The hub no longer hears the press, so the state does not move.
    UI().StartLevel();
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
}

}  // namespace
