// The public operations of the game's components that take no argument or one that an
// event list can carry: a scene can bind each of them to a button or an animation event.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event_list.h"
#include "engine/core/scene_manager.h"
#include "engine/rx/contact_observers.h"
#include "engine/core/type_registry.h"
#include "engine/services/case_name.h"
#include "engine/services/haptics.h"
#include "game/aiming/slingshot_controller.h"
#include "game/devtools/test_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/ui/camera_manager.h"
#include "play/real_scenes.h"

namespace {

using Kind = engine::EventArgument::Kind;

// `name` is put together at run time and so is owned here, while `type` and `operation` point at
// string literals.
struct BindableCase {
    std::string name;
    const char* type;
    const char* operation;
    Kind argument;
};

class BindableOperation : public ::testing::TestWithParam<BindableCase> {};

TEST_P(BindableOperation, IsListedWithTheArgumentItTakes) {
    const BindableCase& c = GetParam();
    // Looked up by text, so a class or method renamed in code but not in this table shows up as a
    // failure that names the missing pair.
    const engine::ObjectType* type = engine::TypeRegistry::Get().Find(c.type);
    // Fatal, as is the check on `op`, because the pointer is dereferenced right after it.
    ASSERT_NE(type, nullptr) << c.type;
    const engine::Operation* op = type->FindOperation(c.operation);
    ASSERT_NE(op, nullptr) << c.type << "." << c.operation;
    // Being listed is not enough: the kind tells which value of a binding the operation is given,
    // so a changed parameter type has to be changed in the table as well.
    EXPECT_EQ(op->argument, c.argument);
}

// Joins type and operation, since many types share an operation name and gtest refuses duplicate
// test names: Op("LevelManager", "Save") is called LevelManager_Save. The underscore is used
// because a dot is not allowed there. Leaving out the kind means that the operation takes no
// argument.
BindableCase Op(const char* type, const char* operation, Kind argument = Kind::None) {
    return {std::string(type) + "_" + operation, type, operation, argument};
}

// The same operation name can take different arguments on different types, so each row states its
// own: Initialize takes nothing on LevelManager, an Int on HealthBarUI and a Bool on TestManager,
// and StartShooting takes an Object on GameManager but nothing on GatesManager. Weapon kinds are
// passed as Int, as in ChangeWeapon.
INSTANTIATE_TEST_SUITE_P(
    Game, BindableOperation,
    ::testing::Values(
        Op("GameManager", "Initialize"), Op("GameManager", "WeaponGroupInstantiated"),
        Op("GameManager", "StartShooting", Kind::Object), Op("GameManager", "ChangeWeapon", Kind::Int),
        Op("GameManager", "WeaponInstantiated", Kind::Object), Op("LevelManager", "Initialize"),
        Op("LevelManager", "LoadGameData"), Op("LevelManager", "LevelStart"), Op("LevelManager", "LevelFinish"),
        Op("LevelManager", "WinLevel"), Op("LevelManager", "StartNextLevel"),
        Op("LevelManager", "OnHapticSet", Kind::Bool), Op("LevelManager", "FailLevel"),
        Op("LevelManager", "RestartLevel"), Op("LevelManager", "SetMoneyChange", Kind::Int),
        Op("LevelManager", "Save"), Op("MainScene", "SetLevel"), Op("MainScene", "Save"),
        Op("MainScene", "LoadGameData"), Op("SaveLoadManager", "LoadGameData"), Op("SaveLoadManager", "ClearData"),
        Op("PoolScript", "GetPooledObject", Kind::String), Op("SlingshotController", "InitializeWeaponGroup"),
        Op("SlingshotController", "StartAiming"), Op("SlingshotController", "Shoot"),
        Op("DrawProjectile", "ResetLine"), Op("DrawProjectile", "IndicatorReset"), Op("Knife", "Initialize"),
        Op("Arrow", "OnMove"), Op("Bullet", "Shoot"), Op("Balloon", "Recycle"), Op("Chicken", "Shoot"),
        Op("WeaponManager", "RemoveWeapon", Kind::Int), Op("WeaponManager", "DivideWeapon", Kind::Int),
        Op("WeaponManager", "RemoveHitWeapon", Kind::Object), Op("WeaponManager", "RemoveObstacleWeapon", Kind::Object),
        Op("WeaponManager", "ReachedTarget"), Op("AmmoMevementObserverManager", "Initialize"),
        Op("AmmoMevementObserverManager", "StartObserve", Kind::Object),
        Op("AmmoMevementObserverManager", "StopObserve", Kind::Object),
        Op("AmmoCollisionObserverManager", "Initialize"),
        Op("AmmoCollisionObserverManager", "StartObserve", Kind::Object),
        Op("AmmoCollisionObserverManager", "StopObserve", Kind::Object), Op("MultiplierGate", "Initialize"),
        Op("ObstacleGate", "PauseMoving"), Op("ObstacleGate", "ResumeMoving"), Op("GatesManager", "Initialize"),
        Op("GatesManager", "StartShooting"), Op("GatesManager", "StopShooting"),
        Op("Enemy1", "GetBoneByName", Kind::String), Op("Enemy1", "EnemyDied"), Op("Enemy1", "ShowSlicedObject"),
        Op("Enemy1", "EnableRagdollCollider"), Op("Enemy1", "DisableRagdollCollider", Kind::Object),
        Op("Enemy1", "GetHitWeapons"), Op("Enemy1", "RemoveWeapons"), Op("Enemy1", "DisableAnimator"),
        Op("Enemy1", "SetEndCameraTarget", Kind::Object), Op("EnemyManager", "Initialize"),
        Op("EnemyManager", "InitializeEnemy", Kind::Int), Op("EyesController", "LookAtTarget", Kind::Object),
        Op("EyesController", "AddEyeTarget", Kind::Object), Op("EyesController", "OnHitEyes"),
        Op("EyesController", "DeadEyes"), Op("HealthBarUI", "Initialize", Kind::Int),
        Op("HealthBarUI", "DecreaseValue", Kind::Int), Op("CameraManager", "StartShooting", Kind::Object),
        Op("CameraManager", "FocusOnSlingShot"), Op("CameraManager", "FocusOnWeapon"),
        Op("CameraManager", "FocusOnDeadEnemy", Kind::Object), Op("CameraManager", "Initialize"),
        Op("UIManager", "InitializeLevelText", Kind::Int), Op("UIManager", "InitializeMainMenu"),
        Op("UIManager", "StartLevel"), Op("UIManager", "StartNextLevel"), Op("UIManager", "RestartLevel"),
        Op("UIManager", "InitializeEndUI"), Op("UIManager", "InitializeWinText"),
        Op("UIManager", "InitializeContinueButton"), Op("UIManager", "InitializeLoseText"),
        Op("UIManager", "InitializeRestartButton"), Op("UIManager", "SetMoney", Kind::Int),
        Op("UIManager", "EarnedMoney", Kind::Int), Op("UIManager", "OpenURL", Kind::String),
        Op("UIManager", "ButtonInit", Kind::Object), Op("UIManager", "ButtonDisable", Kind::Object),
        Op("UIManager", "Initialize"), Op("UIManager", "ShowGDPR"), Op("UIManager", "OpenSettingsMenu"),
        Op("UIManager", "SetVibration"), Op("UIManager", "TurnHapticsOn"), Op("UIManager", "TurnHapticsOff"),
        Op("UIManager", "SetHapticStatus", Kind::Bool), Op("UIManager", "ButtonPress", Kind::Object),
        Op("UIManager", "ButtonRelease", Kind::Object), Op("UIPulseAnimation", "InitiatePulse"),
        Op("UIPulseAnimation", "StopPulse"), Op("UIPulseAnimation", "ResumePulse"),
        Op("SDKEventManager", "LevelStarted", Kind::Int), Op("SDKEventManager", "LevelFailed", Kind::Int),
        Op("SDKEventManager", "LevelRestarted", Kind::Int),
        Op("SDKEventManager", "SetExperimentBucket1", Kind::String),
        Op("SDKEventManager", "SetExperimentBucket2", Kind::String),
        Op("AnalyticsEvents", "LogLevelStartedEvent", Kind::String),
        Op("AnalyticsEvents", "LogLevelFailedEvent", Kind::String),
        Op("AnalyticsEvents", "LogLevelResetEvent", Kind::String),
        Op("AnalyticsEvents", "LogLowSimilarityEvent", Kind::Int), Op("AnalyticsEvents", "GemRV", Kind::Int),
        Op("AnalyticsEvents", "GemRVMarket", Kind::Int), Op("AnalyticsEvents", "GemThreeX", Kind::Int),
        Op("AnalyticsEvents", "FakeVIPUpgrade", Kind::Int), Op("AnalyticsEvents", "DollVIPUpgrade", Kind::Int),
        Op("AnalyticsEvents", "IslandSceneEnter", Kind::Int), Op("AnalyticsEvents", "IslandSceneExit", Kind::Int),
        Op("AnalyticsEvents", "SetExperimentBucket1", Kind::String),
        Op("AnalyticsEvents", "SetExperimentBucket2", Kind::String), Op("TestManager", "Initialize", Kind::Bool),
        Op("TestManager", "ChangeWeapon", Kind::Int)),
    CaseName());

// Bindings as a scene file writes them, run in the shipped first level.
class BoundInTheShippedLevel : public RealScenesTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no binding is made against the
    // objects of some other scene.
    void SetUp() override {
        Launch();
        ASSERT_EQ(ActiveScene(), "Level1");
    }
    // Binds an operation to the T found in the loaded scene. The argument's kind comes from the
    // type registry and its value is left for the caller to fill in. The operation must be
    // registered for T, because the result of the lookup is dereferenced at once; a T must also be
    // present in the scene for the binding to have a target.
    template <class T>
    static engine::EventBinding Bind(const char* operation) {
        engine::EventBinding b;
        b.target = engine::FindObjectOfType<T>();
        b.operation = operation;
        // Taking the kind from the registry keeps the binding in step with the operation's real
        // parameter, which the table above checks separately.
        b.argument.kind = engine::TypeRegistry::Get().Of<T>().FindOperation(operation)->argument;
        return b;
    }
};

TEST_F(BoundInTheShippedLevel, OperationsRunWithTheirArgumentAndDropTheirResult) {
    engine::EventList list;
    list.bindings.push_back(Bind<UIManager>("TurnHapticsOff"));
    // A kind travels as its number: 2 is Arrow.
    engine::EventBinding arrow = Bind<TestManager>("ChangeWeapon");
    // TestManager's ChangeWeapon is listed with an Int argument, so the value goes into
    // `intValue`. It has to be set before the next line, which puts a copy of the binding into the
    // list.
    arrow.argument.intValue = static_cast<int>(::WeaponType::Arrow);
    list.bindings.push_back(arrow);
    list.bindings.push_back(Bind<CameraManager>("Initialize"));
    // One call runs three bindings on three different components: one without an argument, one
    // with a number and another without. The checks below look at what the first two changed.
    list.Invoke();
    // The message is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
    EXPECT_FALSE(engine::Haptics::Instance().IsEnabled());
    // The operation was called on TestManager, but its effect is read from the slingshot
    // controller, which shows that the number arrived and was turned back into the kind.
    EXPECT_EQ(engine::FindObjectOfType<SlingshotController>()->m_WeaponType, ::WeaponType::Arrow);

    // This second list depends on the first one having run: the slingshot must already be set to
    // Arrow when the new group is made.
    engine::EventList on;
    on.bindings.push_back(Bind<UIManager>("TurnHapticsOn"));
    // The group it makes is the slingshot's new one; the result goes nowhere.
    on.bindings.push_back(Bind<SlingshotController>("InitializeWeaponGroup"));
    on.Invoke();
    // Haptics were off after the first list, so this shows a real change and not a starting value.
    EXPECT_TRUE(engine::Haptics::Instance().IsEnabled());
    // Goes a step further than the check after the first list: there the controller's own kind was
    // read, here the kind of the group it made from that setting.
    EXPECT_EQ(engine::FindObjectOfType<SlingshotController>()->m_WeaponManager->m_WeaponType, ::WeaponType::Arrow);
}

// Stored with the scene although nothing reads it: a scene file can fill it.
TEST_F(BoundInTheShippedLevel, TheEnemyManagerKeepsTheHittingAreaObserversItsSceneLists) {
    // Registers a scene whose loader reads the text below instead of a file. The id "area" names
    // the observer component, and the entry in the manager's list refers to it by that id. The
    // file name passed along with the text is only a label, as there is no such file to open.
    engine::SceneManager::Register("Observed", [](engine::Scene& scene, std::string& error) {
        return engine::AssetLibrary::LoadSceneText(
            R"({ "objects": [
                   { "name": "Area", "components": [ { "type": "TriggerObserver", "id": "area" } ] },
                   { "name": "Enemies", "components": [ { "type": "EnemyManager",
                       "fields": { "m_hittingAreaObserverList": [ { "ref": "area" } ] } } ] } ] })",
            "observed.scene.json", scene, error);
    });
    // Loading by name runs the loader registered above, so a mistake in the scene text would
    // surface here or in the checks that follow.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Observed"));
    auto* manager = engine::FindObjectOfType<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    // The field is fetched by the same name that the scene text uses under "fields".
    const auto& list = FieldOf<std::vector<engine::Handle<engine::TriggerObserver>>>(*manager, "m_hittingAreaObserverList");
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(list.size(), 1u);
    // The scene text holds a single TriggerObserver, so comparing pointers proves that the
    // reference became that very component and not an empty handle.
    EXPECT_EQ(list[0].Get(), engine::FindObjectOfType<engine::TriggerObserver>());
}

}  // namespace
