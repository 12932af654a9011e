/*
 * Drives a UIManager through its public calls and checks what the settings button, the haptics
 * switch and button presses do to scene elements, played haptics and a pulse tween. The base
 * fixture builds the elements by hand and writes them into the manager's fields, so no level scene
 * is loaded. The derived fixtures reuse that wiring and add a platform parameter or a pulsing
 * element. A test calls the manager, steps m_Runtime where a tween has to run, then reads back
 * scale, position, sprite or colour. The Haptics instance is shared state: the manager changes it
 * and the tests inspect it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/case_name.h"
#include "engine/services/haptics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/game_test.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pulse_animation.h"

namespace {

// Seconds per simulated frame, so frame counts below translate directly: 7 frames are 0.35 s.
constexpr float kStep = 0.05f;
const engine::Color kOn{0.2f, 0.8f, 0.3f, 1.0f};
const engine::Color kOff{0.6f, 0.6f, 0.6f, 1.0f};

// The settings button's icon, the panel and its backdrop, and the haptics switch, wired
// to a UIManager as the level interface wires them.
class SettingsPanelTest : public GameTest {
protected:
    SettingsPanelTest() {
        m_UI = engine::GameObject::Create("Canvas")->AddComponent<UIManager>();
        m_Lever = Element("lever");
        m_Background = Element("switch")->GetGameObject()->AddComponent<engine::Image>();
        m_Icon = Element("icon")->GetGameObject()->AddComponent<engine::Image>();
        m_Menu = Element("menu");
        m_Backdrop = Element("backdrop");
        // Lines up the closed state: panel and backdrop inactive, panel at scale zero and, a few
        // lines on, the open sprite on the icon. The three have to agree, because the settings
        // button judges the panel by its icon.
        m_Menu->GetGameObject()->SetActive(false);
        m_Menu->GetTransform()->SetLocalScale(engine::Vec3(0.0f));
        m_Backdrop->GetGameObject()->SetActive(false);
        m_OpenSprite = engine::CreateDataAsset<engine::Sprite>();
        m_CloseSprite = engine::CreateDataAsset<engine::Sprite>();
        m_Icon->SetSprite(m_OpenSprite);

        // The fields are reached by name and type, so renaming or retyping one in the manager
        // means changing it here too.
        FieldOf<engine::Handle<engine::RectTransform>>(*m_UI, "m_ToggleLever") = m_Lever;
        FieldOf<engine::Handle<engine::Image>>(*m_UI, "m_ToggleBackground") = m_Background;
        FieldOf<engine::Color>(*m_UI, "m_DeActiveColor") = kOff;
        FieldOf<engine::Color>(*m_UI, "m_ActiveColor") = kOn;
        FieldOf<engine::Handle<engine::Image>>(*m_UI, "m_SettingsImage") = m_Icon;
        FieldOf<engine::Handle<engine::Sprite>>(*m_UI, "m_SettingsOpen") = m_OpenSprite;
        FieldOf<engine::Handle<engine::Sprite>>(*m_UI, "m_SettingsClose") = m_CloseSprite;
        FieldOf<engine::Handle<engine::RectTransform>>(*m_UI, "m_SettingsMenu") = m_Menu;
        FieldOf<engine::Handle<engine::RectTransform>>(*m_UI, "m_SettingsBackground") = m_Backdrop;

        // Samples the haptics switch inside the handler, since its value at the moment of the
        // raise is gone once SetVibration returns. The handler captures this fixture, so it is
        // valid only while the fixture lives.
        UIManager::OnHapticSet.Add([this](bool on) { m_HapticSets.push_back({on, engine::Haptics::Instance().IsEnabled()}); });
    }

    // Each call creates a new object, so asking twice for one name gives two separate elements.
    static engine::RectTransform* Element(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
    }
    // The y of 12 is not zero, so a check of the whole position shows that a press mirrors x and
    // leaves y alone.
    void PlaceLever(float x) { m_Lever->SetAnchoredPosition({x, 12.0f}); }
    static std::vector<engine::HapticKind> Played() {
        std::vector<engine::HapticKind> out;
        for (const auto& h : engine::Haptics::Instance().GetPlayed()) out.push_back(h.kind);
        return out;
    }
    // Reads x alone; a change to y or z would not show here.
    static float ScaleOf(engine::RectTransform* e) { return e->GetTransform()->GetLocalScale().x; }

    struct HapticSet {
        bool value;
        bool packageWasOn;  // the package's switch when the event was raised
    };

    UIManager* m_UI = nullptr;
    engine::RectTransform* m_Lever = nullptr;
    engine::Image* m_Background = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::RectTransform* m_Menu = nullptr;
    engine::RectTransform* m_Backdrop = nullptr;
    engine::Sprite* m_OpenSprite = nullptr;
    engine::Sprite* m_CloseSprite = nullptr;
    // Filled in the order of the raises; a silent change leaves it empty.
    std::vector<HapticSet> m_HapticSets;
};

TEST_F(SettingsPanelTest, TheSwitchWarnsBeforeGoingOffAndConfirmsAfterComingOn) {
    // A positive x stands for on. The press at 40 turns haptics off and moves the lever to -40;
    // the press at -40 turns them on and moves it back to 40.
    PlaceLever(40.0f);
    m_UI->SetVibration();
    EXPECT_FALSE(engine::Haptics::Instance().IsEnabled());
    EXPECT_EQ(Played(), std::vector<engine::HapticKind>{engine::HapticKind::Warning});
    EXPECT_EQ(m_Background->GetColor(), kOff);
    EXPECT_EQ(m_Lever->GetAnchoredPosition(), engine::Vec2(-40.0f, 12.0f));

    m_UI->SetVibration();
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
    // The list of played haptics is not cleared between presses, so both kinds are expected, in
    // order.
    EXPECT_EQ(Played(), (std::vector<engine::HapticKind>{engine::HapticKind::Warning, engine::HapticKind::Success}));
    EXPECT_EQ(m_Background->GetColor(), kOn);
    EXPECT_EQ(m_Lever->GetAnchoredPosition(), engine::Vec2(40.0f, 12.0f));

    // Both confirmations rumble controllers, hosted by the interface, on every controller.
    for (const auto& h : engine::Haptics::Instance().GetPlayed()) {
        EXPECT_FALSE(h.fallBackToVibration);
        EXPECT_TRUE(h.rumbleControllers);
        EXPECT_TRUE(h.hasHost);
        EXPECT_EQ(h.controller, -1);
    }
    // The event goes out before the package's switch changes, either way.
    ASSERT_EQ(m_HapticSets.size(), 2u);
    EXPECT_FALSE(m_HapticSets[0].value);
    EXPECT_TRUE(m_HapticSets[0].packageWasOn);
    EXPECT_TRUE(m_HapticSets[1].value);
    EXPECT_FALSE(m_HapticSets[1].packageWasOn);
}

TEST_F(SettingsPanelTest, ALeverOnItsAnchorTurnsHapticsOnAtEveryPressAndStaysPut) {
    // Zero does not count as on, so a press takes the turn-on path, and mirroring 0 gives 0 again.
    // The second press therefore finds the same state and confirms once more.
    PlaceLever(0.0f);
    for (int i = 0; i < 2; ++i) m_UI->SetVibration();
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
    EXPECT_EQ(Played(), (std::vector<engine::HapticKind>{engine::HapticKind::Success, engine::HapticKind::Success}));
    EXPECT_EQ(m_Lever->GetAnchoredPosition().x, 0.0f);
}

TEST_F(SettingsPanelTest, TheSwitchIsNotSavedAndANewRunStartsWithHapticsOn) {
    PlaceLever(40.0f);
    m_UI->SetVibration();
    // Gives a write put off to a later frame its chance before the folder is checked.
    m_Runtime.RunFrames(3, kStep);
    EXPECT_TRUE(std::filesystem::is_empty(m_DataFolder.Path()));
    // The package's state of a fresh run.
    engine::Haptics::Instance().Reset();
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
}

TEST_F(SettingsPanelTest, SetHapticStatusOnlyActsWhenGivenFalseAndThenSilently) {
    PlaceLever(40.0f);
    m_UI->SetHapticStatus(true);
    EXPECT_EQ(m_Lever->GetAnchoredPosition().x, 40.0f);
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());

    // From the on side this changes lever, switch and colour as a press would, but raises no event
    // and plays nothing.
    m_UI->SetHapticStatus(false);
    EXPECT_EQ(m_Lever->GetAnchoredPosition().x, -40.0f);
    EXPECT_FALSE(engine::Haptics::Instance().IsEnabled());
    EXPECT_EQ(m_Background->GetColor(), kOff);
    EXPECT_TRUE(m_HapticSets.empty());
    EXPECT_TRUE(Played().empty());
}

TEST_F(SettingsPanelTest, SetHapticStatusWithoutALeverDoesNothing) {
    // With no lever even the haptics switch keeps its state, so the call cannot turn haptics off
    // without one.
    FieldOf<engine::Handle<engine::RectTransform>>(*m_UI, "m_ToggleLever") = nullptr;
    m_UI->SetHapticStatus(false);
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
}

TEST_F(SettingsPanelTest, TheSettingsButtonOpensThePanelAndThenClosesItToScaleZero) {
    m_UI->OpenSettingsMenu();
    EXPECT_TRUE(m_Menu->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(m_Backdrop->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(m_Icon->GetSprite(), m_CloseSprite);
    m_Runtime.RunFrames(7, kStep);
    EXPECT_FLOAT_EQ(ScaleOf(m_Menu), 1.0f);

    m_UI->OpenSettingsMenu();
    EXPECT_FALSE(m_Backdrop->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(m_Icon->GetSprite(), m_OpenSprite);
    m_Runtime.RunFrames(7, kStep);
    EXPECT_FLOAT_EQ(ScaleOf(m_Menu), 0.0f);
    // Closing shrinks the panel but does not deactivate it, unlike the backdrop, so its active
    // flag does not tell whether it is open.
    EXPECT_TRUE(m_Menu->GetGameObject()->IsActiveSelf());
}

TEST_F(SettingsPanelTest, AnyIconButTheOpenSpriteCountsAsAnOpenPanel) {
    // A sprite that is neither of the two wired ones. The button compares with the open sprite
    // only, so it takes the closing path and puts the open sprite back.
    m_Icon->SetSprite(engine::CreateDataAsset<engine::Sprite>());
    m_UI->OpenSettingsMenu();
    EXPECT_EQ(m_Icon->GetSprite(), m_OpenSprite);
    EXPECT_FALSE(m_Backdrop->GetGameObject()->IsActiveSelf());
}

struct PressCase {
    std::string name;
    engine::RuntimePlatform platform;
    engine::HapticKind haptic;
};

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class ButtonPress : public SettingsPanelTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ShrinksTheButtonAtOnceWithAShortHapticAndReleaseRestoresItSilently) {
    // Has to come before the press, which picks its haptic by platform.
    engine::Application::SetPlatform(GetParam().platform);
    engine::RectTransform* button = Element("button");
    m_UI->ButtonPress(button);
    // No frame has run since the press, so the scale is set directly and not by a tween.
    EXPECT_EQ(button->GetTransform()->GetLocalScale(), engine::Vec3(0.8f));
    ASSERT_EQ(engine::Haptics::Instance().GetPlayed().size(), 1u);
    // Unlike the switch's confirmations, a press neither rumbles controllers nor has a host.
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed()[0], (engine::PlayedHaptic{GetParam().haptic, false, false, false, -1}));
    m_UI->ButtonRelease(button);
    EXPECT_EQ(button->GetTransform()->GetLocalScale(), engine::Vec3(1.0f));
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(UIManager, ButtonPress,
                         ::testing::Values(PressCase{"OnAndroid", engine::RuntimePlatform::Android,
                                                     engine::HapticKind::MediumImpact},
                                           PressCase{"OnDesktop", engine::RuntimePlatform::Linux,
                                                     engine::HapticKind::RigidImpact}),
                         CaseName{});

// An element that pulses, and the presses on it.
class PulseTest : public SettingsPanelTest {
protected:
    PulseTest() {
        engine::GameObject* go = engine::GameObject::Create("pulsing button");
        // Switched off before the pulse is added, so that the pulse starts only when a test
        // activates the object and its time counts from there.
        go->SetActive(false);
        m_Button = go->AddComponent<engine::RectTransform>();
        m_Pulse = go->AddComponent<UIPulseAnimation>();
    }
    float Scale() const { return ScaleOf(m_Button); }
    // Adding 0.5 rounds to the nearest frame: 1.0 / 0.05 could come out just under 20 and be cut
    // to 19 otherwise.
    void Seconds(float s) { m_Runtime.RunFrames(static_cast<int>(s / kStep + 0.5f), kStep); }

    engine::RectTransform* m_Button = nullptr;
    UIPulseAnimation* m_Pulse = nullptr;
};

TEST_F(PulseTest, OneSwingOutAndBackTakesTwiceThePulseTimeAndRepeats) {
    m_Button->GetGameObject()->SetActive(true);
    Seconds(1.0f);
    EXPECT_NEAR(Scale(), UIPulseAnimation::kPulseScale, 1e-4f);
    Seconds(1.0f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    Seconds(1.0f);
    EXPECT_NEAR(Scale(), UIPulseAnimation::kPulseScale, 1e-4f);
}

TEST_F(PulseTest, APressHoldsThePulseAtThePressedScaleAndTheReleasePlaysItOn) {
    m_Button->GetGameObject()->SetActive(true);
    Seconds(0.5f);
    m_UI->ButtonPress(m_Button);
    // A full second is long enough for a running pulse to move the scale well away from 0.8.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    m_UI->ButtonRelease(m_Button);
    // The release writes 1.0 at once; the mid-swing scale returns only as the resumed pulse runs.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Half a swing was left: it runs out from where the pulse stood in time.
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), UIPulseAnimation::kPulseScale, 1e-4f);
}

TEST_F(PulseTest, EnablingAgainEndsTheHeldPulseAndStartsOneFromTheScaleItFinds) {
    m_Button->GetGameObject()->SetActive(true);
    Seconds(0.5f);
    m_Button->GetGameObject()->SetActive(false);
    // Counted while the object is inactive, so the held pulse is included; a leftover one would
    // make the later count higher.
    const int heldTweens = engine::Tweens::ActiveCount();
    const float heldScale = Scale();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(), heldScale);

    m_Button->GetGameObject()->SetActive(true);
    // The held sequence went when the new one came, so only one pulse is alive.
    EXPECT_EQ(engine::Tweens::ActiveCount(), heldTweens);
    Seconds(1.0f);
    EXPECT_NEAR(Scale(), UIPulseAnimation::kPulseScale, 1e-4f);
    Seconds(1.0f);
    // The new swing returns to the scale it started from, which is heldScale and not 1.0.
    EXPECT_NEAR(Scale(), heldScale, 1e-4f);
}

}  // namespace
