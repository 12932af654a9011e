// The hub of a level scene: finds the scene's managers, wires their events, starts the
// level up, and answers the events while the level runs. Other components reach it through
// Instance().
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/gates/operation_sign.h"
#include "game/weapons/weapon_type.h"

namespace engine {
struct Collision;
}
class AmmoCollisionObserverManager;
class AmmoMevementObserverManager;
class CameraManager;
class Enemy;
class EnemyManager;
class EyesController;
class GameManagerParameters;
class GatesManager;
class LevelManager;
class PoolScript;
class SaveLoadManager;
class SDKEventManager;
class SlingshotController;
class TestManager;
class UIManager;
class Weapon;
class WeaponManager;

class GameManager : public engine::Component {
public:
    engine::Handle<LevelManager> m_LevelManager;
    engine::Handle<PoolScript> m_PoolScript;
    engine::Handle<SlingshotController> m_SlingshotController;
    engine::Handle<UIManager> m_UIManager;
    engine::Handle<SaveLoadManager> m_SaveLoadManager;
    engine::Handle<SDKEventManager> m_SDKEventManager;

    static void Reflect(engine::TypeBuilder<GameManager>& t);
    // The hub of the loaded level scene, found again once the cached one is gone; null when
    // there is none.
    static GameManager* Instance();

    void Awake() override;
    // Detaches the fourteen handlers; they are never attached again.
    void OnDisable() override;

    // The start-up: finds the managers, attaches the handlers, loads the progress and sets
    // the managers up in a fixed order, ending with the first weapon group.
    void Initialize();
    // A multiplier gate's change of the flying group's weapon count.
    void ChangeWeaponNumber(std::int32_t number, OperationSign operationSign);
    // A push on the struck body part, as the weapon kind asks for it.
    void EnemyHitReaction(Enemy* enemy, const engine::Collision& collision, std::int32_t force);
    // A new weapon group, before its first frame: the slingshot camera takes the view,
    // unless the level has ended.
    void WeaponGroupInstantiated();
    // A launched group: the follow camera takes it and the eyes turn to it.
    void StartShooting(engine::Transform* weaponGroupTransform);
    // The kind of the groups made from now on.
    void ChangeWeapon(::WeaponType weaponType);
    void WeaponInstantiated(Weapon* weapon);

private:
    void FindReferences();
    void AttachHandlers();
    void DetachHandlers();
    void WireHandlers(bool attach);
    void PointEyesAt(engine::Transform* target);

    void StartTouch();
    void EndTouch();
    void DragTouch(engine::Vec2 _Displacement);
    void WeaponHitCompleted();
    void OnWeaponsReachedToEnemy();
    void WeaponHitObstacle(Weapon* _Weapon);
    void StartLevel();
    void NextLevel();
    void onHit(Enemy* enemy, Weapon* weapon);
    void RemoveHitWeapon(Weapon* _Weapon);
    void FinishLevel(engine::Transform* _Enemy);
    engine::Routine FinishDelay();

    static inline engine::Handle<GameManager> instance;

    bool m_AimTutorialChecked = false;
    bool m_isTestMode = false;
    engine::Handle<GameManagerParameters> m_GameManagerParameters;
    engine::Handle<AmmoMevementObserverManager> m_ammoMevementObserverManager;
    engine::Handle<AmmoCollisionObserverManager> m_ammoCollisionObserverManager;
    engine::Handle<EnemyManager> m_enemyManager;
    engine::Handle<GatesManager> m_gateManager;
    engine::Handle<CameraManager> m_cameraManager;
    engine::Handle<TestManager> m_TestManager;
    std::vector<engine::Handle<EyesController>> m_EyesControllers;
    engine::Handle<WeaponManager> m_CurrentWeaponManager;
};
