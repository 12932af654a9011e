/*
 * Tests the developer panel that picks the weapon kind, first in the shipped level and then on
 * panels made in code. In the level a tap on a button changes the slingshot's kind at once, but
 * the waiting group keeps its own; the choice shows when the end of a flight makes the next group.
 * The panels made in code call Initialize directly, to cover a missing panel or button. The last
 * test runs the asset check on a tiny project in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_checks.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/services/case_name.h"
#include "engine/services/temp_folder.h"
#include "engine/ui/button.h"
#include "game/aiming/slingshot_controller.h"
#include "game/devtools/devtools_scenes.h"
#include "game/devtools/test_manager.h"
#include "game/weapons/weapon_manager.h"

namespace {

class TestPanelTest : public DevtoolsTest {
protected:
    // Only registers the scene; each test loads it when it needs it. The flag is set through the
    // edit function because after Load the scene would already have run its first frame.
    void SetUp() override {
        RegisterFirstLevel("TestModeLevel", [](engine::Scene& scene) {
            FieldOf<bool>(*InScene<GameManager>(scene), "m_isTestMode") = true;
        });
    }
    static TestManager& Panel() { return *engine::FindObjectOfType<TestManager>(); }
    static engine::GameObject* PanelObject() {
        return FieldOf<engine::Handle<engine::GameObject>>(Panel(), "m_uiObject").Get();
    }
    static engine::Button* ButtonOf(const std::string& field) {
        return FieldOf<engine::Handle<engine::Button>>(Panel(), field).Get();
    }
    // Taps the middle of the button on the screen instead of calling its listener, so the press
    // counts only if the button is visible and can be reached.
    void Press(const std::string& field) {
        Tap(ButtonOf(field)->GetComponent<engine::RectTransform>()->GetScreenRect().Center());
    }
    static SlingshotController& Slingshot() {
        return *engine::FindObjectOfType<SlingshotController>();
    }
    // The end of the current group's flight: the hub has the slingshot make the next group.
    void EndTheFlight() {
        // Raised by hand, so the tests need no shot and no hit to get the next group.
        WeaponManager::OnWeaponHitCompleted.Raise();
        m_Runtime.Step(kFrame);
    }
};

// The field is the name of the button's handle in TestManager, and the weapon type is what
// pressing that button must select.
struct ButtonCase {
    std::string name;
    std::string field;
    WeaponType weaponType;
};

class PanelButton : public TestPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButton, PicksTheKindOfTheNextGroupAndLeavesTheWaitingOne) {
    Load("TestModeLevel");
    ASSERT_TRUE(PanelObject()->IsActiveInHierarchy());
    // After the flight has ended this pointer is only compared with the new group's and no longer
    // followed, so it does not matter whether the old group still exists.
    WeaponManager* waiting = Slingshot().m_WeaponManager.Get();
    ASSERT_NE(waiting, nullptr);
    // The level begins with Knife. The Knife case therefore shows no change of kind, only that the
    // press does no harm and that a new group is made; the other four show the change.
    ASSERT_EQ(waiting->m_WeaponType, WeaponType::Knife);

    Press(GetParam().field);
    EXPECT_EQ(Slingshot().m_WeaponType, GetParam().weaponType);
    EXPECT_EQ(waiting->m_WeaponType, WeaponType::Knife);
    // The level has not started: the tap aimed nothing.
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);

    EndTheFlight();
    ASSERT_NE(Slingshot().m_WeaponManager.Get(), waiting);
    EXPECT_EQ(Slingshot().m_WeaponManager->m_WeaponType, GetParam().weaponType);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// No button picks Shuriken.
const ButtonCase kButtons[] = {
    {"Bullet", "m_bullet", WeaponType::Bullet},    {"Arrow", "m_arrow", WeaponType::Arrow},
    {"Knife", "m_knife", WeaponType::Knife},       {"Chicken", "m_chicken", WeaponType::Chicken},
    {"Balloon", "m_balloon", WeaponType::Balloon},
};
INSTANTIATE_TEST_SUITE_P(Kinds, PanelButton, ::testing::ValuesIn(kButtons), CaseName());

// The slingshot holds a single kind and no queue: Chicken overwrites Arrow before a group is made,
// and Arrow is never used.
TEST_F(TestPanelTest, TheLaterOfTwoPressesDuringAFlightWins) {
    Load("TestModeLevel");
    Press("m_arrow");
    Press("m_chicken");
    EndTheFlight();
    EXPECT_EQ(Slingshot().m_WeaponManager->m_WeaponType, WeaponType::Chicken);
}

TEST_F(TestPanelTest, OutsideTestModeThePanelIsHiddenAndItsButtonsCannotBePressed) {
    Load("TestModeLevel");
    // Measured while the panel is showing, so that the later tap lands where the knife button was.
    const engine::Vec2 knifeAt =
        ButtonOf("m_knife")->GetComponent<engine::RectTransform>()->GetScreenRect().Center();

    Load("Level1");
    EXPECT_FALSE(PanelObject()->IsActiveInHierarchy());
    EXPECT_FALSE(FieldOf<bool>(Panel(), "m_isEnable"));
    // The listeners are there all the same.
    for (const char* field : {"m_bullet", "m_arrow", "m_knife", "m_chicken", "m_balloon"})
        EXPECT_EQ(ButtonOf(field)->OnClick().ListenerCount(), 1u) << field;
    // Arrow is set first because the level's own kind is Knife: a tap that did get through to the
    // knife button would otherwise leave no trace.
    Slingshot().m_WeaponType = WeaponType::Arrow;
    Tap(knifeAt);
    EXPECT_EQ(Slingshot().m_WeaponType, WeaponType::Arrow);
}

// A panel made in code: an object holding five buttons.
struct CodePanel {
    TestManager* manager = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<engine::Button*> buttons;
};

// The panel object and all five buttons are made in any case; the arguments only decide which
// handles of the manager are set. A skipped button still takes its place in the list, so the
// indexes follow the order of the names below.
CodePanel MakePanel(bool setPanel, const std::string& skippedField = "") {
    CodePanel p;
    p.manager = engine::GameObject::Create("Tests")->AddComponent<TestManager>();
    p.panel = engine::GameObject::Create("Panel");
    if (setPanel)
        FieldOf<engine::Handle<engine::GameObject>>(*p.manager, "m_uiObject") = p.panel;
    for (const char* field : {"m_bullet", "m_arrow", "m_knife", "m_chicken", "m_balloon"}) {
        engine::GameObject* go = engine::GameObject::Create(field);
        go->GetTransform()->SetParent(p.panel->GetTransform(), false);
        p.buttons.push_back(go->AddComponent<engine::Button>());
        // The skipped name is a std::string, so this compares the text and not two pointers.
        if (field != skippedField)
            FieldOf<engine::Handle<engine::Button>>(*p.manager, field) = p.buttons.back();
    }
    return p;
}

TEST_F(TestPanelTest, WithoutAPanelInitializeChangesNothingWhateverTheFlag) {
    for (bool isEnable : {true, false}) {
        CodePanel p = MakePanel(false);
        // The panel starts in the state opposite to the flag, so an Initialize that applied the
        // flag to it would be noticed in both rounds.
        p.panel->SetActive(!isEnable);
        p.manager->Initialize(isEnable);
        EXPECT_EQ(p.panel->IsActiveSelf(), !isEnable);
        EXPECT_FALSE(FieldOf<bool>(*p.manager, "m_isEnable"));
        // The button handles are set here, so the missing panel alone must keep the listeners from
        // being added.
        for (engine::Button* b : p.buttons)
            EXPECT_EQ(b->OnClick().ListenerCount(), 0u);
    }
}

TEST_F(TestPanelTest, AMissingButtonIsSkippedAndTheOthersStillListen) {
    CodePanel p = MakePanel(true, "m_arrow");
    p.manager->Initialize(true);
    EXPECT_TRUE(p.panel->IsActiveSelf());
    EXPECT_EQ(p.manager->MissingButtons(), (std::vector<std::string_view>{"m_arrow"}));
    // Index 1 is m_arrow. Its button exists but the manager does not know it, so it stays without
    // a listener while the other four get one each.
    for (std::size_t i = 0; i < p.buttons.size(); ++i)
        EXPECT_EQ(p.buttons[i]->OnClick().ListenerCount(), i == 1 ? 0u : 1u) << i;
}

TEST_F(TestPanelTest, TheAssetCheckNamesEachMissingButtonOfASetPanel) {
    TempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "game.json")
        << R"({ "bootScene": "Level", "scenes": { "Level": "scenes/level.scene.json" },
        "layers": { "Default": 0, "UI": 5 }, "tags": [], "ignoredCollisions": [] })";
    // Flow has a panel but leaves m_arrow and m_balloon unset; its other three fields share one
    // button, which is enough because only an unset field is reported. Unset has no panel, so its
    // missing buttons must not be named.
    std::ofstream(root / "scenes" / "level.scene.json") << R"({ "objects": [
        { "name": "Flow", "components": [ { "type": "TestManager",
            "fields": { "m_uiObject": { "ref": "panel" }, "m_bullet": { "ref": "b" }, "m_knife": { "ref": "b" },
                        "m_chicken": { "ref": "b" } } } ] },
        { "name": "Unset", "components": [ { "type": "TestManager" } ] },
        { "name": "Panel", "id": "panel", "children": [ { "name": "B", "id": "b", "components": [ { "type": "Button" } ] } ] }
    ] })";

    // The check may have other things to say about such a small project, so only the lines that
    // mention TestManager are compared.
    std::vector<std::string> panelProblems;
    for (const std::string& line : engine::AssetChecks::Run(root))
        if (line.find("TestManager") != std::string::npos)
            panelProblems.push_back(line);
    EXPECT_EQ(panelProblems, (std::vector<std::string>{
                                 "scenes/level.scene.json: the TestManager on \"Flow\" has a panel "
                                 "but no button in m_arrow",
                                 "scenes/level.scene.json: the TestManager on \"Flow\" has a panel "
                                 "but no button in m_balloon",
                             }));
    // The shipped scenes come back for the tests that follow.
    engine::AssetLibrary::SetRoot(AssetsRoot());
}

}  // namespace
