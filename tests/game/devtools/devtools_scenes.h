// The shipped first level with what a developer adds to it: the test-mode flag set on the
// hub, or a development script placed in the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/flow/game_manager.h"
#include "play/real_scenes.h"

// Keys that go down in the next frame the runtime polls.
class Keys : public engine::InputSource {
public:
    void Poll(int, std::vector<engine::RawPointerEvent>&,
              std::vector<engine::Key>& keysDown) override {
        keysDown.insert(keysDown.end(), m_Pending.begin(), m_Pending.end());
        m_Pending.clear();
    }
    void Press(std::vector<engine::Key> keys) { m_Pending = std::move(keys); }

private:
    std::vector<engine::Key> m_Pending;
};

class DevtoolsTest : public RealScenesTest {
protected:
    DevtoolsTest() { engine::Input::AddSource(m_Keys); }
    ~DevtoolsTest() override { engine::Input::RemoveSource(m_Keys); }

    // Registers `name` as the first level's file, changed by `edit` before anything wakes.
    static void RegisterFirstLevel(const std::string& name,
                                   std::function<void(engine::Scene&)> edit) {
        engine::SceneManager::Register(name, [edit](engine::Scene& scene, std::string& error) {
            if (!engine::AssetLibrary::LoadScene("scenes/level01.scene.json", scene, error))
                return false;
            edit(scene);
            return true;
        });
    }
    template <class T>
    static T* InScene(engine::Scene& scene) {
        for (const auto& go : scene.GetObjects())
            if (T* t = go ? go->GetComponent<T>() : nullptr)
                return t;
        return nullptr;
    }
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name, &error)) << error;
        m_Runtime.Step(kFrame);
    }
    void PressKeys(std::vector<engine::Key> keys) {
        m_Keys->Press(std::move(keys));
        m_Runtime.Step(kFrame);
    }

    std::shared_ptr<Keys> m_Keys = std::make_shared<Keys>();
};
