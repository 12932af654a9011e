// Boot and level scenes built in code, holding what the scene files hold, with data assets
// made in code: tests pick the scene order and the parameters they need.
#pragma once

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/aiming/slide_controller.h"
#include "game/aiming/slingshot_controller.h"
#include "game/analytics/analytics_events.h"
#include "game/analytics/sdk_event_manager.h"
#include "game/devtools/test_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/level_manager.h"
#include "game/flow/main_scene.h"
#include "game/flow/scene_data_base.h"
#include "game/gates/gates_manager.h"
#include "game/game_test.h"
#include "game/save/save_load_manager.h"
#include "game/ui/camera_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/pool_script.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/ammo_mevement_observer_manager.h"
#include "game/weapons/weapon_manager.h"

// Gathers what the boot and level builders share. It owns nothing and is copied into each
// registered builder, so the objects it points to have to live for as long as those scenes can be
// loaded.
struct FlowAssets {
    GameManagerParameters* parameters = nullptr;
    SceneDataBase* scenes = nullptr;
    // The weapon group template, in the prefab scene.
    engine::GameObject* group = nullptr;
};

// Makes the assets once, so that a boot scene and a level scene registered with the same result
// read the same scene order and parameters. It needs a current runtime, whose asset scene receives
// the group template.
inline FlowAssets MakeFlowAssets(std::vector<std::string> order, int maxLevel = 15, int randomStartLevel = 2) {
    FlowAssets a;
    a.parameters = engine::CreateDataAsset<GameManagerParameters>();
    a.parameters->m_MaxLevel = maxLevel;
    a.parameters->m_RandomStartLevel = randomStartLevel;
    a.scenes = engine::CreateDataAsset<SceneDataBase>();
    a.scenes->m_ScenesOrder = std::move(order);
    // The template is created outside the level's scene because each level built later points its
    // slingshot at this one object.
    a.group = engine::Runtime::Current().AssetScene().CreateObject("WeaponGroup");
    a.group->AddComponent<WeaponManager>();
    return a;
}

// Copied onto MainScene at every load of the boot scene, so changing the caller's struct after
// registering has no effect.
struct BootSetup {
    bool isSetLevel = false;
    int setLevel = 1;
    int setCoin = 0;
};

inline void RegisterBootScene(const std::string& name, const FlowAssets& a, BootSetup setup = {}) {
    // Registering stores the builder and creates no object; the objects come when the scene is
    // loaded. The captures are copies because the lambda outlives this call.
    engine::SceneManager::Register(name, [a, setup](engine::Scene&, std::string&) {
        engine::GameObject* boot = engine::GameObject::Create("Main Scene");
        auto* main = boot->AddComponent<MainScene>();
        boot->AddComponent<SaveLoadManager>();
        main->m_SceneDataBase = a.scenes;
        main->m_IsSetLevel = setup.isSetLevel;
        main->m_SetLevel = setup.setLevel;
        main->m_SetCoin = setup.setCoin;
        FieldOf<engine::Handle<GameManagerParameters>>(*main, "m_GameManagerParameters") = a.parameters;
        return true;
    });
}

// A scene with nothing in it, standing for a level the boot scene may load.
inline void RegisterEmptyScene(const std::string& name) {
    engine::SceneManager::Register(name, [](engine::Scene&, std::string&) { return true; });
}

struct LevelSetup {
    int levelCoin = 0;
    int loadLevel = 1;
};

namespace detail {
// Creates one interface object under the given parent, which need not be the canvas: the level and
// money-earned texts hang under another element. With false, the element keeps its local placement
// instead of its world one. The name matters, since UIElement and the lookups below find elements
// by it.
inline engine::RectTransform* Element(engine::Transform* canvas, const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(canvas, false);
    go->SetActive(active);
    return go->AddComponent<engine::RectTransform>();
}
// Puts the label on the element's own object, so one object can serve as both element and text, as
// m_Money does.
inline engine::TextLabel* Label(engine::RectTransform* element) {
    return element->GetGameObject()->AddComponent<engine::TextLabel>();
}
}  // namespace detail

// Every manager the hub looks for, each once, with the interface's starting states.
inline void RegisterLevelScene(const std::string& name, const FlowAssets& a, LevelSetup setup = {}) {
    engine::SceneManager::Register(name, [a, setup](engine::Scene&, std::string&) {
        using detail::Element;
        engine::GameObject* flow = engine::GameObject::Create("Game Flow");
        flow->AddComponent<GameManager>();
        auto* level = flow->AddComponent<LevelManager>();
        level->m_GameManagerParameters = a.parameters;
        level->m_SceneDataBase = a.scenes;
        level->m_LevelCoin = setup.levelCoin;
        level->m_LoadLevel = setup.loadLevel;
        flow->AddComponent<SaveLoadManager>();
        flow->AddComponent<PoolScript>();
        flow->AddComponent<AmmoMevementObserverManager>();
        flow->AddComponent<AmmoCollisionObserverManager>();
        flow->AddComponent<EnemyManager>();
        flow->AddComponent<GatesManager>();
        flow->AddComponent<TestManager>();

        engine::GameObject* sdk = engine::GameObject::Create("SDK");
        sdk->AddComponent<SDKEventManager>();
        sdk->AddComponent<AnalyticsEvents>();

        engine::GameObject::Create("Input")->AddComponent<SlideController>();

        engine::GameObject* slingshot = engine::GameObject::Create("Slingshot");
        auto* sling = slingshot->AddComponent<SlingshotController>();
        engine::GameObject* weaponPosition = engine::GameObject::Create("Weapon Position");
        weaponPosition->GetTransform()->SetParent(slingshot->GetTransform(), false);
        sling->m_WeaponManagerObject = a.group;
        FieldOf<engine::Handle<engine::Transform>>(*sling, "m_WeaponPosition") = weaponPosition->GetTransform();

        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
        cameras->m_Camera = camera;
        // One string serves as field name and object name. FieldOf finds the field by it, so it
        // has to match the member's spelling exactly.
        for (const char* field : {"slingShotVirtualCamera", "followWeaponVirtualCamera", "m_EnemyVirtualCamera"})
            FieldOf<engine::Handle<engine::VirtualCamera>>(*cameras, field) =
                engine::GameObject::Create(field)->AddComponent<engine::VirtualCamera>();

        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        engine::Transform* canvas = canvasObject->GetTransform();
        auto* ui = canvasObject->AddComponent<UIManager>();
        // The two helpers differ in the handle type, which has to be that of the field:
        // RectTransform for elements, TextLabel for texts.
        auto set = [ui](const char* field, engine::RectTransform* element) {
            FieldOf<engine::Handle<engine::RectTransform>>(*ui, field) = element;
        };
        auto setText = [ui](const char* field, engine::TextLabel* label) {
            FieldOf<engine::Handle<engine::TextLabel>>(*ui, field) = label;
        };
        // The main menu waits at scale 0 for its reveal; the end screen waits hidden.
        for (const char* field : {"m_SettingsButton", "m_PlayButton", "m_Level"}) {
            engine::RectTransform* e = Element(canvas, field, true);
            // The element stays active and is hidden by its scale alone, unlike the end screen,
            // whose elements are inactive.
            e->GetTransform()->SetLocalScale(engine::Vec3(0.0f));
            set(field, e);
        }
        // Find needs the m_Level element made in the loop above, so this line cannot move before
        // it. UIManager sits on the canvas object, which makes its transform the parent of the
        // elements.
        setText("m_LevelText", detail::Label(Element(ui->GetTransform()->Find("m_Level"), "Level Text", true)));
        engine::RectTransform* money = Element(canvas, "m_Money", true);
        set("m_Money", money);
        setText("m_MoneyText", detail::Label(money));
        for (const char* field : {"m_WinText", "m_FailText", "m_ContinueButton", "m_RestartButton", "m_MoneyEarned",
                                  "m_SettingsMenu", "m_SettingsBackground"})
            set(field, Element(canvas, field, false));
        // The text is active itself but lies under an inactive parent, so switching m_MoneyEarned
        // on is enough to show it.
        setText("m_MoneyEarnedText", detail::Label(Element(ui->GetTransform()->Find("m_MoneyEarned"), "Text", true)));
        // This field holds a GameObject, not a RectTransform, so the set helper does not fit.
        FieldOf<engine::Handle<engine::GameObject>>(*ui, "m_DarkBackground") =
            Element(canvas, "m_DarkBackground", false)->GetGameObject();
        return true;
    });
}

// The three accessors take the search result as present, so a scene holding the object has to be
// loaded first. They search on every call and so follow a scene change.
inline UIManager& UI() { return *engine::FindObjectOfType<UIManager>(); }
inline LevelManager& Level() { return *engine::FindObjectOfType<LevelManager>(); }
inline SlingshotController& Slingshot() { return *engine::FindObjectOfType<SlingshotController>(); }
// An element of the interface by its field name (the elements of the scene built here are
// named after their fields).
inline engine::GameObject* UIElement(const std::string& field) {
    // Unlike the accessors above, an unknown name gives null, so a caller can ask whether an
    // element exists.
    engine::Transform* t = UI().GetTransform()->Find(field);
    return t ? t->GetGameObject() : nullptr;
}
