// The game as it ships: the real game file, scenes, prefabs and data assets of assets/,
// registered the way the application registers them, on a 540x960 screen with a finger
// the test moves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/find.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/game_test.h"
#include "game/ui/ui_manager.h"

class RealScenesTest : public GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RealScenesTest() {
        engine::AssetLibrary::SetRoot(AssetsRoot());
        std::string error;
        EXPECT_TRUE(engine::LoadGameSettings(AssetsRoot(), m_Settings, error)) << error;
        engine::ApplyGameSettings(m_Settings);
        engine::Screen::SetSize(540, 960);
        engine::Input::AddSource(m_Finger);
    }
    ~RealScenesTest() override { engine::AssetLibrary::Forget(); }

    static std::filesystem::path AssetsRoot() { return std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets"; }

    // Loads the boot scene and runs the frame whose end loads the level scene.
    void Launch() {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(m_Settings.bootScene, &error)) << error;
        m_Runtime.Step(kFrame);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->GetName(); }

    // The centre of an interface element as drawn, in screen pixels.
    static engine::Vec2 CentreOf(const engine::Handle<engine::RectTransform>& element) {
        return element->GetScreenRect().Center();
    }
    // A finger down in one frame and up in the next, at one place.
    void Tap(engine::Vec2 at) {
        m_Finger->Push(engine::RawPointerEvent::Type::Down, at);
        m_Runtime.Step(kFrame);
        m_Finger->Push(engine::RawPointerEvent::Type::Up, at);
        m_Runtime.Step(kFrame);
    }
    // A finger that goes down, slides by `by` over a few frames, and lifts.
    void Drag(engine::Vec2 from, engine::Vec2 by) {
        m_Finger->Push(engine::RawPointerEvent::Type::Down, from);
        m_Runtime.Step(kFrame);
        for (int i = 1; i <= 4; ++i) {
            m_Finger->Push(engine::RawPointerEvent::Type::Move, from + by * (static_cast<float>(i) / 4.0f));
            m_Runtime.Step(kFrame);
        }
        m_Finger->Push(engine::RawPointerEvent::Type::Up, from + by);
        m_Runtime.Step(kFrame);
    }

    static UIManager& UI() { return *engine::FindObjectOfType<UIManager>(); }
    static LevelManager& Level() { return *engine::FindObjectOfType<LevelManager>(); }
    static engine::Handle<engine::RectTransform> Element(const char* field) {
        return FieldOf<engine::Handle<engine::RectTransform>>(UI(), field);
    }

    engine::GameSettings m_Settings;
    std::shared_ptr<engine::test::Finger> m_Finger = std::make_shared<engine::test::Finger>();
};
