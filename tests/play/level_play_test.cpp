/*
 * Plays the first level through a simulated finger and checks what a touch, a win, a gate or a
 * weapon pick changes in the live managers, the save and the reports. The shared fixture launches
 * the game and attaches a shot counter before each test body, so those tests begin in the level
 * scene with play not yet pressed. Interface tests first run frames until the menu is up, then tap
 * or drag. Gate and weapon tests skip the touches and call the managers directly, while the end of
 * a level is brought on by raising the enemies' event.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/services/case_name.h"
#include "engine/services/save_store.h"
#include "engine/ui/text_label.h"
#include "game/aiming/slingshot_controller.h"
#include "game/enemies/enemy_manager.h"
#include "game/gates/operation_sign.h"
#include "game/weapons/weapon_manager.h"
#include "play/real_scenes.h"

namespace {

// Launching has to come before counting, because the slingshot that the counter attaches to is
// found in the loaded level scene.
class LevelPlayTest : public RealScenesTest {
protected:
    void SetUp() override {
        Launch();
        ASSERT_EQ(ActiveScene(), "Level1");
        CountShots();
    }
    engine::SaveStore Store() const { return engine::SaveStore(m_DataFolder.Path()); }
    // Searches again on each call, so after a scene change it finds the slingshot of the new
    // scene. A level scene must be loaded, since the result is dereferenced at once.
    static SlingshotController& Slingshot() { return *engine::FindObjectOfType<SlingshotController>(); }
    void CountShots() {
        m_Shots = 0;
        Slingshot().OnShoot.Add([this] { ++m_Shots; });
    }
    // Past the half-second reveal and the pop-in.
    void WaitForTheMainMenu() { m_Runtime.RunFrames(60, kFrame); }
    void PressPlay() {
        WaitForTheMainMenu();
        Tap(CentreOf(Element("m_PlayButton")));
    }
    // Being active is not enough: an element still scaled to zero by its pop-in counts as hidden.
    static bool IsShown(const char* field) {
        const auto e = Element(field);
        return e->GetGameObject()->IsActiveInHierarchy() && e->GetTransform()->GetLocalScale().x > 0.0f;
    }
    // A swipe sideways and down over the open screen, clear of every button.
    void Aim() { Drag({270.0f, 650.0f}, {60.0f, -40.0f}); }

    int m_Shots = 0;
};

TEST_F(LevelPlayTest, TouchesBeforePlayChangeNothing) {
    WaitForTheMainMenu();
    Aim();
    Aim();
    EXPECT_EQ(m_Shots, 0);
    EXPECT_FALSE(Slingshot().m_CanAim);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    EXPECT_TRUE(IsShown("m_PlayButton"));
}

// One platform and the two haptics expected on it: first for the press of the button, then for the
// start of the level.
struct PlayCase {
    std::string name;
    engine::RuntimePlatform platform;
    engine::HapticKind pressHaptic;
    engine::HapticKind haptic;
};

class PlayButton : public LevelPlayTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButton, StartsTheLevelWithOneHapticAndTheSlingshotReady) {
    engine::Application::SetPlatform(GetParam().platform);
    // Cleared before the wait, so a haptic played while the menu comes up would also break the
    // count of two below.
    engine::Haptics::Instance().ClearPlayed();
    WaitForTheMainMenu();
    // Drops what was reported during launch and the menu, leaving just the records that the tap
    // causes.
    m_Analytics->Clear();
    Tap(CentreOf(Element("m_PlayButton")));
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Started);
    EXPECT_TRUE(Slingshot().m_CanAim);
    // The lift that pressed play did not also shoot.
    EXPECT_EQ(m_Shots, 0);
    // The press of the button, then the level's start.
    const auto& played = engine::Haptics::Instance().GetPlayed();
    // Asserted rather than expected, because the next lines index both entries. The list of
    // analytics calls below is asserted for the same reason.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].kind, GetParam().pressHaptic);
    EXPECT_EQ(played[1].kind, GetParam().haptic);
    EXPECT_FALSE(Element("m_PlayButton")->GetGameObject()->IsActiveSelf());
    ASSERT_EQ(AnalyticsCalls(), (std::vector<std::string>{"progress.progression", "publisher.level_start"}));
    EXPECT_EQ(m_Analytics->GetRecords()[0].args["status"], "Start");
    EXPECT_EQ(m_Analytics->GetRecords()[0].args["progression02"], "level1");
    EXPECT_EQ(m_Analytics->GetRecords()[1].args["level"], 1);

    // The same swipe that does nothing before play now gives exactly one shot, and aiming is then
    // off while the group flies.
    Aim();
    EXPECT_EQ(m_Shots, 1);
    EXPECT_FALSE(Slingshot().m_CanAim);
}

INSTANTIATE_TEST_SUITE_P(Level, PlayButton,
                         ::testing::Values(PlayCase{"Desktop", engine::RuntimePlatform::Linux,
                                                    engine::HapticKind::RigidImpact, engine::HapticKind::RigidImpact},
                                           PlayCase{"Phone", engine::RuntimePlatform::Android,
                                                    engine::HapticKind::MediumImpact, engine::HapticKind::LightImpact}),
                         CaseName{});

TEST_F(LevelPlayTest, TheEndScreenComesOneSecondOfGameTimeAfterTheLastEnemyDied) {
    PressPlay();
    engine::Transform* endPoint = engine::GameObject::Create("End Camera Look")->GetTransform();
    // Raising the event stands in for the last death, so no enemy has to be fought. The bare
    // object supplies the transform the event carries.
    EnemyManager::OnAllEnemyDead.Raise(endPoint);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Endgame);
    const float diedAt = engine::Time::GameTime();
    // The screen is checked before each step, so it must stay hidden for the whole second. The
    // small slack absorbs float rounding: if sixty steps summed to 0.99999, a plain comparison
    // would go round once more and demand a hidden screen on the frame that shows it.
    while (engine::Time::GameTime() - diedAt < 1.0f - 1e-4f) {
        EXPECT_FALSE(Element("m_WinText")->GetGameObject()->IsActiveSelf());
        m_Runtime.Step(kFrame);
    }
    EXPECT_TRUE(Element("m_WinText")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Element("m_ContinueButton")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(FieldOf<engine::Handle<engine::GameObject>>(UI(), "m_DarkBackground")->IsActiveSelf());
    // Touches after the end are ignored.
    Aim();
    EXPECT_EQ(m_Shots, 0);
}

TEST_F(LevelPlayTest, ContinueWinsSavesTheNextLevelReportsTheCompletionAndLoadsItsScene) {
    PressPlay();
    EnemyManager::OnAllEnemyDead.Raise(engine::GameObject::Create("End Camera Look")->GetTransform());
    // Ninety frames are 1.5 s: one second until the end screen, then half a second for its button
    // to be ready for the tap.
    m_Runtime.RunFrames(90, kFrame);
    m_Analytics->Clear();

    Tap(CentreOf(Element("m_ContinueButton")));
    EXPECT_EQ(ActiveScene(), "Level2");
    // The fallback of -1 makes a missing key fail instead of passing for a real value.
    EXPECT_EQ(Store().ReadInt("GameData.es3", "level", -1), 2);
    EXPECT_EQ(Store().ReadInt("GameData.es3", "coin", -1), 10);
    ASSERT_EQ(AnalyticsCalls(), (std::vector<std::string>{"progress.progression", "publisher.level_complete"}));
    // The report names the level just finished, although the active scene is already the next one.
    EXPECT_EQ(m_Analytics->GetRecords()[0].args["progression02"], "level1");
    EXPECT_EQ(m_Analytics->GetRecords()[1].args["score"], 10);
    EXPECT_EQ(Level().m_Level, 2);
    EXPECT_EQ(Level().m_Coin, 10);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Derives from the plain scene fixture because the coins must be saved before the launch, and the
// other fixture launches in its set-up.
class MoneyLabelTest : public RealScenesTest {};

TEST_F(MoneyLabelTest, ShowsTheSavedTotalAtTheStartAndTheNewTotalAfterAWin) {
    ASSERT_TRUE(engine::SaveStore(m_DataFolder.Path()).WriteInt("GameData.es3", "coin", 25));
    Launch();
    ASSERT_EQ(ActiveScene(), "Level1");
    const auto label = FieldOf<engine::Handle<engine::TextLabel>>(UI(), "m_MoneyText");
    EXPECT_EQ(label->GetText(), "25");
    // Sets the level's reward by hand, so the expected total is 25 + 10 = 35. The same label
    // handle is read again, which shows the win refreshes the label in place.
    Level().m_LevelCoin = 10;
    Level().WinLevel();
    EXPECT_EQ(label->GetText(), "35");
}

// A gate's sign and operand, with the number of weapons expected after passing it. The starting
// group is set by the test that uses the case.
struct GateCase {
    std::string name;
    OperationSign sign;
    int number;
    int count;
};

class GatePass : public LevelPlayTest, public ::testing::WithParamInterface<GateCase> {};

// From a group of four: what the gate's label says happens to the count.
TEST_P(GatePass, ChangesTheWeaponCountAsItsLabelSays) {
    // The group starts with one weapon, so adding three makes four.
    GameManager::Instance()->ChangeWeaponNumber(3, OperationSign::Sum);
    ASSERT_EQ(WeaponManager::Instance()->WeaponCount(), 4);
    GameManager::Instance()->ChangeWeaponNumber(GetParam().number, GetParam().sign);
    EXPECT_EQ(WeaponManager::Instance()->WeaponCount(), GetParam().count);
}

// Division rounds up: 4 / 3 leaves 2 weapons, not 1.
INSTANTIATE_TEST_SUITE_P(GameManager, GatePass,
                         ::testing::Values(GateCase{"PlusTwo", OperationSign::Sum, 2, 6},
                                           GateCase{"TimesThree", OperationSign::Multiply, 3, 12},
                                           GateCase{"MinusTwo", OperationSign::Min, 2, 2},
                                           GateCase{"DividedByThree", OperationSign::Divide, 3, 2}),
                         CaseName{});

class GatePassAfterKnockOuts : public LevelPlayTest, public ::testing::WithParamInterface<GateCase> {};

// A group of seven whose slots 2 and 5 an obstacle emptied: five weapons fly on, and the
// gate counts those five, not the seven slots.
TEST_P(GatePassAfterKnockOuts, CountsTheWeaponsStillInTheGroup) {
    GameManager::Instance()->ChangeWeaponNumber(6, OperationSign::Sum);
    WeaponManager* group = WeaponManager::Instance();
    ASSERT_EQ(group->WeaponCount(), 7);
    // A copy of the slots, so indexes 2 and 5 still mean the original weapons after the first
    // removal.
    const auto slots = FieldOf<std::vector<engine::Handle<Weapon>>>(*group, "m_Weapons");
    group->RemoveObstacleWeapon(slots[2].Get());
    group->RemoveObstacleWeapon(slots[5].Get());
    ASSERT_EQ(group->LiveWeaponCount(), 5);
    GameManager::Instance()->ChangeWeaponNumber(GetParam().number, GetParam().sign);
    EXPECT_EQ(group->LiveWeaponCount(), GetParam().count);
    // A slot may be empty after a knock-out, but one that holds a weapon must hold an active one.
    for (const auto& slot : FieldOf<std::vector<engine::Handle<Weapon>>>(*group, "m_Weapons"))
        EXPECT_TRUE(!slot || slot->GetGameObject()->IsActiveSelf());
}

// Multiplying five weapons by this overflows 32 bits, so the cases using it check that the
// arithmetic is held within range.
constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();

// Results start from the five live weapons: 5 / 2 rounds up to 3, where seven slots would give 4.
// Subtraction stops at zero, and division keeps at least one weapon of a group that has any. At
// the limit the two emptied slots still take up room, hence the limit less two.
INSTANTIATE_TEST_SUITE_P(
    GameManager, GatePassAfterKnockOuts,
    ::testing::Values(GateCase{"PlusTwo", OperationSign::Sum, 2, 7}, GateCase{"TimesTwo", OperationSign::Multiply, 2, 10},
                      GateCase{"MinusTwo", OperationSign::Min, 2, 3}, GateCase{"DividedByTwo", OperationSign::Divide, 2, 3},
                      GateCase{"MinusTen", OperationSign::Min, 10, 0},
                      GateCase{"DividedByAHugeNumberKeepsOne", OperationSign::Divide, kHuge, 1},
                      GateCase{"MinusAHugeNumberEmptiesIt", OperationSign::Min, kHuge, 0},
                      // A huge multiplier fills the group's slots to their limit.
                      GateCase{"TimesAHugeNumberStopsAtTheLimit", OperationSign::Multiply, kHuge,
                               WeaponManager::kMaxSlots - 2}),
    CaseName{});

TEST_F(LevelPlayTest, AWeaponKindPickedNowArmsOnlyTheNextGroup) {
    ASSERT_EQ(WeaponManager::Instance()->m_WeaponType, WeaponType::Knife);
    GameManager::Instance()->ChangeWeapon(WeaponType::Arrow);
    EXPECT_EQ(WeaponManager::Instance()->m_WeaponType, WeaponType::Knife);
    // Ends the flight of the current group, which is when the picked kind takes effect. The next
    // line reads the group through the slingshot, as that is the one to be shot next.
    WeaponManager::Instance()->ReachedTarget();
    EXPECT_EQ(Slingshot().m_WeaponManager->m_WeaponType, WeaponType::Arrow);
    // The end of a flight lets the player aim again.
    EXPECT_TRUE(Slingshot().m_CanAim);
}

TEST_F(LevelPlayTest, NothingStaysAttachedToClassWideEventsAcrossTwentySceneLoads) {
    // The baseline is taken with one level loaded, since a live scene has handlers of its own.
    // Equal counts at the end mean that each handler added by a load was matched by a removal.
    const auto afterOne = HandlerCounts();
    for (int load = 1; load <= 20; ++load) {
        // Each pass raises the level by one and the step lets the load finish, so twenty passes
        // take level 1 to 21.
        UI().StartNextLevel();
        m_Runtime.Step(kFrame);
    }
    EXPECT_EQ(Level().m_Level, 21);
    EXPECT_EQ(HandlerCounts(), afterOne);
}

}  // namespace
