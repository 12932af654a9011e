#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "aiming_test.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/find.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/slingshot_controller.h"
#include "game/flow/level_manager.h"
#include "game/game_test.h"
#include "game/ui/ui_manager.h"
#include "game/weapons/weapon_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first level as it ships, played with the touch script the application's
// --touch-script option feeds in.
class LevelAim : public GameTest {
protected:
    void SetUp() override {
        UseShippedAssets();
        std::string error;
        engine::Screen::SetSize(540, 960);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level1", &error)) << error;
        Step();
    }
    void TearDown() override { engine::AssetLibrary::Forget(); }

    void Step() {
        m_Runtime.Step(kFrame);
        ++m_Frames;
    }
    // Feeds `lines` ("frame x y phase", frames counted from the next frame) as a script.
    void Script(const std::string& lines) {
        std::string text, error;
        std::istringstream in(lines);
        int frame;
        float x, y;
        std::string phase;
        while (in >> frame >> x >> y >> phase)
            text += std::to_string(m_Frames + frame) + " " + std::to_string(x) + " " + std::to_string(y) + " " + phase + "\n";
        auto script = engine::ScriptedTouches::Parse(text, error);
        ASSERT_TRUE(script) << error;
        engine::Input::AddSource(script);
    }

    static SlingshotController& Sling() { return *engine::FindObjectOfType<SlingshotController>(); }

    int m_Frames = 0;
};

TEST_F(LevelAim, ASlideRightAfterPlayBendsThePreviewRightAndTheLiftLaunchesTheGroup) {
    for (int i = 0; i < 60; ++i) Step();  // the main menu's reveal
    const engine::Vec2 play =
        FieldOf<engine::Handle<engine::RectTransform>>(*engine::FindObjectOfType<UIManager>(), "m_PlayButton")
            ->GetScreenRect()
            .Center();
    int shots = 0;
    Sling().OnShoot.Add([&] { ++shots; });
    WeaponManager* group = Sling().m_WeaponManager.Get();
    ASSERT_TRUE(group);

    // A tap on play; then down in the lower middle, right by a quarter of the width (135 px)
    // over four frames, a frame at rest, and up.
    std::ostringstream script;
    script << "0 " << play.x << " " << play.y << " began\n1 " << play.x << " " << play.y << " ended\n"
           << "3 270 300 began\n4 303.75 300 moved\n5 337.5 300 moved\n6 371.25 300 moved\n7 405 300 moved\n"
           << "8 405 300 stationary\n9 405 300 ended\n";
    Script(script.str());
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_EQ(engine::FindObjectOfType<LevelManager>()->m_GameState, LevelManager::GameState::Started);
    EXPECT_TRUE(Sling().m_CanAim);
    for (int i = 0; i < 6; ++i) Step();

    const DrawProjectile* preview = Sling().GetComponent<DrawProjectile>();
    ASSERT_TRUE(preview && preview->m_Line);
    const engine::LineRenderer& line = *preview->m_Line;
    ASSERT_EQ(line.GetPositionCount(), preview->m_LineSegment);
    // Displacement 0.15 (the level's slide multiplier is 0.6): width 1.6, the extreme of the
    // path halfway to the target.
    float widest = 0.0f;
    for (int i = 1; i < line.GetPositionCount(); ++i) {
        EXPECT_GT(line.GetPosition(i).x, 0.0f) << i;
        widest = std::max(widest, line.GetPosition(i).x);
    }
    EXPECT_NEAR(widest, 1.6f, 0.2f);
    EXPECT_EQ(shots, 0);

    Step();
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(Sling().m_CanAim);
    ASSERT_TRUE(group->GetTransform());
    EXPECT_EQ(group->GetTransform()->GetParent(), nullptr);
    for (int i = 0; i < 30; ++i) Step();
    const engine::Vec3 flying = group->GetTransform()->GetPosition();
    EXPECT_GT(flying.z, 1.0f);
    EXPECT_GT(flying.x, 0.0f);
}

TEST_F(LevelAim, ASlideAcrossTheWholeScreenKeepsTheFlightOnTheGround) {
    for (int i = 0; i < 60; ++i) Step();
    const engine::Vec2 play =
        FieldOf<engine::Handle<engine::RectTransform>>(*engine::FindObjectOfType<UIManager>(), "m_PlayButton")
            ->GetScreenRect()
            .Center();
    WeaponManager* group = Sling().m_WeaponManager.Get();
    ASSERT_TRUE(group);
    // From the left edge to the right edge over eight frames, and up.
    std::ostringstream script;
    script << "0 " << play.x << " " << play.y << " began\n1 " << play.x << " " << play.y << " ended\n3 0 300 began\n";
    for (int i = 1; i <= 8; ++i) script << 3 + i << " " << 540 * i / 8 << " 300 moved\n";
    script << "12 540 300 ended\n";
    Script(script.str());
    for (int i = 0; i < 12; ++i) Step();

    // The preview's widest point stays inside the side gates' outer posts.
    const engine::LineRenderer& line = *Sling().GetComponent<DrawProjectile>()->m_Line;
    float widest = 0.0f;
    for (int i = 0; i < line.GetPositionCount(); ++i) widest = std::max(widest, line.GetPosition(i).x);
    EXPECT_GT(widest, 4.0f);
    EXPECT_LT(widest, 6.5f);
    // The whole flight, out past the enemy to its end, stays over the ground (20 to each side).
    Step();
    const engine::Handle<WeaponManager> flying(group);
    float furthest = 0.0f;
    for (int i = 0; i < 600 && flying; ++i) {
        furthest = std::max(furthest, std::abs(flying->GetTransform()->GetPosition().x));
        Step();
    }
    EXPECT_FALSE(flying) << "the flight did not end";
    EXPECT_GT(furthest, 4.0f);
    EXPECT_LT(furthest, 20.0f);
}

}  // namespace
