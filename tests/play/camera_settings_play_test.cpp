/*
 * Launches the first shipped level and drives it with simulated touches, stepping fixed frames
 * between input and checks so that blends and animations can play out. The tests follow the live
 * camera through a shot, the settings panel through opening and closing, and the play button's
 * pulse through a press. All of them start from the main menu after its reveal, with the level
 * still in PreStart until PLAY is tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "game/ui/ui_pulse_animation.h"
#include "game/weapons/weapon_manager.h"
#include "play/real_scenes.h"

namespace {

class ShippedLevelTest : public RealScenesTest {
protected:
    void SetUp() override {
        Launch();
        // A fatal failure here makes the framework skip the test body, so no test runs on the
        // wrong scene.
        ASSERT_EQ(ActiveScene(), "Level1");
        m_Runtime.RunFrames(60, kFrame);  // past the main menu's reveal
    }
    // Gives "none" when no virtual camera is live, so a comparison fails with a readable name
    // instead of dereferencing null.
    static std::string Live() {
        const engine::VirtualCamera* live = engine::VirtualCamera::FindLive();
        return live ? live->GetObjectName() : "none";
    }
    // The position of the rendering camera, which can still be blending after Live() already names
    // the new virtual camera.
    static engine::Vec3 Shown() { return engine::Camera::Main()->GetTransform()->GetPosition(); }
};

TEST_F(ShippedLevelTest, TheViewGoesFromTheSlingshotToTheSwarmAtLaunchAndToTheEnemyOnTheWay) {
    EXPECT_EQ(Live(), "Slingshot Camera");
    EXPECT_NE(engine::Camera::Main()->GetComponent<engine::CameraBrain>(), nullptr);
    Tap(CentreOf(Element("m_PlayButton")));
    Drag({270.0f, 650.0f}, {40.0f, -40.0f});
    m_Runtime.Step(kFrame);
    EXPECT_EQ(Live(), "Follow Weapon Camera");

    // Once the blend has settled the follow camera rides along the path at the height and
    // the centre line its lock pins.
    m_Runtime.RunFrames(50, kFrame);
    ASSERT_EQ(Live(), "Follow Weapon Camera");
    EXPECT_NEAR(Shown().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Shown().y, 7.0f, 1e-3f);
    ASSERT_TRUE(m_Runtime.RunUntil([] { return Live() == "Enemy Camera"; }, 600, kFrame));

    bool completed = false;
    // The handler holds a reference to the local flag, so it must be removed before the test
    // returns. That is why the result is kept in `ended` and asserted after Remove: a failing
    // ASSERT returns at once and would leave the handler pointing at a dead variable.
    const auto token = WeaponManager::OnWeaponHitCompleted.Add([&] { completed = true; });
    const bool ended = m_Runtime.RunUntil([&] { return completed; }, 900, kFrame);
    WeaponManager::OnWeaponHitCompleted.Remove(token);
    ASSERT_TRUE(ended);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(Live(), "Slingshot Camera");
}

TEST_F(ShippedLevelTest, TheSettingsButtonOpensThePanelWhoseSwitchTurnsHapticsOffAndOn) {
    const engine::Vec2 settings = CentreOf(Element("m_SettingsButton"));
    Tap(settings);
    m_Runtime.RunFrames(30, kFrame);
    EXPECT_NEAR(Element("m_SettingsMenu")->GetTransform()->GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(Element("m_SettingsBackground")->GetGameObject()->IsActiveSelf());

    // Empties the record so that the entries checked below come from the lever and not from the
    // tap that opened the panel.
    engine::Haptics::Instance().ClearPlayed();
    Tap(CentreOf(Element("m_ToggleLever")));
    EXPECT_FALSE(engine::Haptics::Instance().IsEnabled());
    // The Warning has to be on record even though haptics are already off when it is read. The
    // fatal check keeps back() from being called on an empty list.
    ASSERT_FALSE(engine::Haptics::Instance().GetPlayed().empty());
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed().back().kind, engine::HapticKind::Warning);
    Tap(CentreOf(Element("m_ToggleLever")));
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed().back().kind, engine::HapticKind::Success);

    // The settings button stays reachable above the backdrop, and closes the panel.
    Tap(settings);
    m_Runtime.RunFrames(30, kFrame);
    EXPECT_NEAR(Element("m_SettingsMenu")->GetTransform()->GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(Element("m_SettingsBackground")->GetGameObject()->IsActiveSelf());
}

TEST_F(ShippedLevelTest, APressBesideTheOpenPanelClosesItAndStartsNothing) {
    Tap(CentreOf(Element("m_SettingsButton")));
    m_Runtime.RunFrames(30, kFrame);
    ASSERT_TRUE(Element("m_SettingsBackground")->GetGameObject()->IsActiveSelf());

    // The backdrop takes the press meant for PLAY, under it.
    Tap(CentreOf(Element("m_PlayButton")));
    m_Runtime.RunFrames(30, kFrame);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    EXPECT_NEAR(Element("m_SettingsMenu")->GetTransform()->GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(Element("m_SettingsBackground")->GetGameObject()->IsActiveSelf());

    // PLAY now starts the level with no panel left over it.
    Tap(CentreOf(Element("m_PlayButton")));
    m_Runtime.RunFrames(30, kFrame);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Started);
    EXPECT_NEAR(Element("m_SettingsMenu")->GetTransform()->GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(Element("m_SettingsBackground")->GetGameObject()->IsActiveSelf());
}

TEST_F(ShippedLevelTest, ThePlayButtonPulsesHoldsStillWhilePressedAndPulsesOnWhenReleased) {
    engine::Transform* face = Element("m_PlayButton")->GetTransform()->Find("Play Face");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->GetGameObject()->GetComponent<UIPulseAnimation>(), nullptr);
    auto scale = [&] { return face->GetLocalScale().x; };
    float largest = scale();
    // The peak falls on no frame known in advance, so the largest scale over 40 frames is kept and
    // compared with the pulse's limit.
    for (int i = 0; i < 40; ++i) {
        m_Runtime.Step(kFrame);
        largest = std::max(largest, scale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, UIPulseAnimation::kPulseScale + 1e-4f);

    // Held down: pressed in, and the pulse waits.
    const engine::Vec2 play = CentreOf(Element("m_PlayButton"));
    m_Finger->Push(engine::RawPointerEvent::Type::Down, play);
    m_Runtime.Step(kFrame);
    m_Runtime.RunFrames(20, kFrame);
    // An exact value after 20 further frames shows that the pulse is held, since a running one
    // would have moved the scale away from 0.8.
    EXPECT_FLOAT_EQ(scale(), 0.8f);

    // Let go off the button: no click, and the pulse goes on.
    m_Finger->Push(engine::RawPointerEvent::Type::Up, {play.x, play.y + 400.0f});
    m_Runtime.Step(kFrame);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::PreStart);
    // One frame after release the scale has already left 0.8 for at least 1. Ten frames later it
    // must differ from this sample, which shows the pulse is moving again and not just reset.
    const float released = scale();
    EXPECT_GE(released, 1.0f);
    m_Runtime.RunFrames(10, kFrame);
    EXPECT_NE(scale(), released);
    EXPECT_GE(scale(), 1.0f);
}

}  // namespace
