/*
 * Connects the level's managers, which mostly do not know each other, by listening to their events
 * and calling the next one in turn. Initialize finds them, attaches the handlers, loads the saved
 * data and builds the first weapon group. From then on touches drive the slingshot, weapon events
 * drive cameras, eyes and observers, and the last death leads to the level's finish. The shared
 * m_GameState decides which of these events still count.
 */
#include "game/flow/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/services/haptics.h"
#include "game/aiming/slide_controller.h"
#include "game/aiming/slingshot_controller.h"
#include "game/analytics/sdk_event_manager.h"
#include "game/devtools/test_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/eyes_controller.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/level_manager.h"
#include "game/gates/gates_manager.h"
#include "game/save/save_load_manager.h"
#include "game/ui/camera_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/pool_script.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/ammo_mevement_observer_manager.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_manager.h"

ENGINE_REGISTER_COMPONENT(GameManager, engine::Component)

namespace {
constexpr float kFinishDelaySeconds = 1.0f;
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    // The hub finds the level's managers by search when it wakes and uses them all.
    t.Field("m_isTestMode", &GameManager::m_isTestMode)
        .Field("m_GameManagerParameters", &GameManager::m_GameManagerParameters)
        .Operation("Initialize", &GameManager::Initialize)
        .Operation("WeaponGroupInstantiated", &GameManager::WeaponGroupInstantiated)
        .Operation("StartShooting", &GameManager::StartShooting)
        .Operation("ChangeWeapon", &GameManager::ChangeWeapon)
        .Operation("WeaponInstantiated", &GameManager::WeaponInstantiated)
        .NeedsInScene<LevelManager>()
        .NeedsInScene<PoolScript>()
        .NeedsInScene<SlingshotController>()
        .NeedsInScene<AmmoMevementObserverManager>()
        .NeedsInScene<AmmoCollisionObserverManager>()
        .NeedsInScene<EnemyManager>()
        .NeedsInScene<GatesManager>()
        .NeedsInScene<CameraManager>()
        .NeedsInScene<TestManager>()
        .NeedsInScene<UIManager>()
        .NeedsInScene<SaveLoadManager>()
        .NeedsInScene<SDKEventManager>()
        .NeedsInScene<SlideController>();
}

GameManager* GameManager::Instance() {
    // The search runs only while the cached handle is empty, so later calls reuse the hub found
    // first.
    if (!instance) instance = engine::FindObjectOfType<GameManager>();
    return instance.Get();
}

void GameManager::Awake() { Initialize(); }

// Nearly all the events wired here are static and outlive this object, so handlers left attached
// would still point to it after its scene is gone.
void GameManager::OnDisable() { DetachHandlers(); }

void GameManager::Initialize() {
    // The references come first because the wiring and every call below go through them. The
    // handlers are attached before the first weapon group is built, so that weapons announced
    // while it is made are put under observation.
    FindReferences();
    AttachHandlers();
    m_LevelManager->LoadGameData();
    m_enemyManager->Initialize();
    m_ammoMevementObserverManager->Initialize();
    m_ammoCollisionObserverManager->Initialize();
    m_gateManager->Initialize();
    // The level number and the coins are read from m_LevelManager, so LoadGameData must have run
    // by now.
    m_UIManager->InitializeLevelText(m_LevelManager->m_Level);
    // The money label holds the saved total from the start.
    m_UIManager->SetMoney(m_LevelManager->m_Coin);
    m_UIManager->InitializeMainMenu();
    m_TestManager->Initialize(m_isTestMode);
    // The group is built before the enemies are set up, because its weapon kind is what they are
    // set up for. InitializeEnemy in turn needs the list that m_enemyManager->Initialize filled
    // above.
    m_CurrentWeaponManager = m_SlingshotController->InitializeWeaponGroup();
    // A group template without its manager gives no group: the enemy still gets set up.
    m_enemyManager->InitializeEnemy(m_CurrentWeaponManager ? m_CurrentWeaponManager->m_WeaponType
                                                           : m_SlingshotController->m_WeaponType);
    PointEyesAt(m_cameraManager->m_Camera->GetTransform());
}

// Apart from the eyes, each type searched for here is also declared with NeedsInScene in Reflect,
// and the calls made later count on finding it. The weapon group is missing on purpose from this
// search: the slingshot hands it over.
void GameManager::FindReferences() {
    using engine::FindObjectOfType;
    m_LevelManager = FindObjectOfType<LevelManager>();
    m_PoolScript = FindObjectOfType<PoolScript>();
    m_SlingshotController = FindObjectOfType<SlingshotController>();
    m_ammoMevementObserverManager = FindObjectOfType<AmmoMevementObserverManager>();
    m_ammoCollisionObserverManager = FindObjectOfType<AmmoCollisionObserverManager>();
    m_enemyManager = FindObjectOfType<EnemyManager>();
    m_gateManager = FindObjectOfType<GatesManager>();
    m_cameraManager = FindObjectOfType<CameraManager>();
    m_TestManager = FindObjectOfType<TestManager>();
    // Emptied first, so that another run does not list the same eyes twice.
    m_EyesControllers.clear();
    for (EyesController* eyes : engine::FindObjectsOfType<EyesController>()) m_EyesControllers.emplace_back(eyes);
    m_UIManager = FindObjectOfType<UIManager>();
    m_SaveLoadManager = FindObjectOfType<SaveLoadManager>();
    m_SDKEventManager = FindObjectOfType<SDKEventManager>();
}

void GameManager::AttachHandlers() { WireHandlers(true); }

// Detaching uses the receivers held now; a slingshot that is gone took its OnShoot with it.
void GameManager::DetachHandlers() { WireHandlers(false); }

// One list for both directions, so that detaching undoes exactly what attaching did, in
// the same order.
void GameManager::WireHandlers(bool attach) {
    // Removal names the same receiver and method as the attachment did, so a new connection
    // belongs in this list and not in a separate call to Add.
    auto wire = [attach](auto& event, auto* receiver, auto handler) {
        if (attach)
            event.Add(receiver, handler);
        else
            event.Remove(receiver, handler);
    };
    wire(SlideController::OnStartTouch, this, &GameManager::StartTouch);
    wire(SlideController::OnFinishTouch, this, &GameManager::EndTouch);
    wire(SlideController::OnSlide, this, &GameManager::DragTouch);
    wire(WeaponManager::OnWeaponReachedEnemy, m_gateManager.Get(), &GatesManager::StopShooting);
    wire(WeaponManager::OnWeaponInstantiated, this, &GameManager::WeaponInstantiated);
    wire(WeaponManager::OnWeaponHitCompleted, this, &GameManager::WeaponHitCompleted);
    wire(WeaponManager::OnWeaponReachedEnemy, this, &GameManager::OnWeaponsReachedToEnemy);
    // OnShoot belongs to one slingshot object, unlike the static events around it, so it can be
    // reached only while that object exists.
    if (m_SlingshotController) wire(m_SlingshotController->OnShoot, m_gateManager.Get(), &GatesManager::StartShooting);
    wire(GatesManager::OnWeaponHitObstacle, this, &GameManager::WeaponHitObstacle);
    wire(UIManager::OnLevelStart, this, &GameManager::StartLevel);
    wire(UIManager::OnNextLevelStart, this, &GameManager::NextLevel);
    wire(AmmoCollisionObserverManager::OnHitEvent, this, &GameManager::onHit);
    wire(Weapon::OnHitEvent, this, &GameManager::RemoveHitWeapon);
    wire(EnemyManager::OnAllEnemyDead, this, &GameManager::FinishLevel);
}

// All eyes share the target: the camera while the player aims, the weapon group once it flies.
// Eyes in a chicken round keep it only until their next turn.
void GameManager::PointEyesAt(engine::Transform* target) {
    for (const auto& eyes : m_EyesControllers) eyes->LookAtTarget(target);
}

void GameManager::ChangeWeaponNumber(std::int32_t number, OperationSign operationSign) {
    WeaponManager* group = WeaponManager::Instance();
    switch (operationSign) {
    // Sum and Multiply both go through AddWeapon, and the flag tells them apart; Min and Divide
    // have methods of their own. A sign outside these four changes nothing.
    case OperationSign::Sum:
        group->AddWeapon(number, false);
        break;
    case OperationSign::Min:
        group->RemoveWeapon(number);
        break;
    case OperationSign::Multiply:
        group->AddWeapon(number, true);
        break;
    case OperationSign::Divide:
        group->DivideWeapon(number);
        break;
    }
}

void GameManager::EnemyHitReaction(Enemy* enemy, const engine::Collision& collision, std::int32_t force) {
    m_enemyManager->HitReaction(enemy, collision, force);
}

void GameManager::WeaponGroupInstantiated() {
    // By the endgame FinishLevel has turned the camera to the dead enemy, and a new group must not
    // pull it back to the slingshot.
    if (m_LevelManager->m_GameState == LevelManager::GameState::Endgame) return;
    m_cameraManager->FocusOnSlingShot();
}

void GameManager::StartShooting(engine::Transform* weaponGroupTransform) {
    m_cameraManager->StartShooting(weaponGroupTransform);
    // There may be no current group, as when its template lacks a manager; the eyes then keep
    // their old target.
    if (m_CurrentWeaponManager) PointEyesAt(m_CurrentWeaponManager->GetTransform());
}

// Only the slingshot's stored kind changes; the group already in play is not touched here.
void GameManager::ChangeWeapon(::WeaponType weaponType) { m_SlingshotController->m_WeaponType = weaponType; }

// Both observers take up the weapon here, and RemoveHitWeapon later releases it from both; the two
// methods must stay a pair.
void GameManager::WeaponInstantiated(Weapon* weapon) {
    m_ammoMevementObserverManager->StartObserve(weapon);
    m_ammoCollisionObserverManager->StartObserve(weapon);
}

void GameManager::StartTouch() {
    // The three touch handlers share this test, so touches in the menu, during the endgame or
    // after a win neither aim nor shoot.
    if (m_LevelManager->m_GameState != LevelManager::GameState::Started) return;
    m_SlingshotController->StartAiming();
}

void GameManager::EndTouch() {
    if (m_LevelManager->m_GameState != LevelManager::GameState::Started) return;
    m_SlingshotController->Shoot();
}

void GameManager::DragTouch(engine::Vec2 _Displacement) {
    if (m_LevelManager->m_GameState != LevelManager::GameState::Started) return;
    m_SlingshotController->DragAim(_Displacement);
}

void GameManager::WeaponHitCompleted() {
    // The next group is built before aiming is allowed again, so that a touch finds weapons to aim
    // with. This also runs during the endgame, where the state tests in the touch handlers still
    // block a shot.
    m_CurrentWeaponManager = m_SlingshotController->InitializeWeaponGroup();
    m_SlingshotController->m_CanAim = true;
    PointEyesAt(m_cameraManager->m_Camera->GetTransform());
}

void GameManager::OnWeaponsReachedToEnemy() { m_cameraManager->FocusOnWeapon(); }

void GameManager::WeaponHitObstacle(Weapon* _Weapon) {
    // The obstacle may be hit while no group is held, and there is then nothing to take the weapon
    // out of.
    if (m_CurrentWeaponManager) m_CurrentWeaponManager->RemoveObstacleWeapon(_Weapon);
}

void GameManager::StartLevel() {
    m_LevelManager->LevelStart();
    m_SlingshotController->m_CanAim = true;
    // Android gets the light impact; every other platform gets the rigid one.
    const bool isPhone = engine::Application::Platform() == engine::RuntimePlatform::Android;
    engine::Haptics::Instance().Play(isPhone ? engine::HapticKind::LightImpact : engine::HapticKind::RigidImpact);
}

void GameManager::NextLevel() {
    // A second press before the next scene replaces this one would win the level twice:
    // two level-ups, the money added twice, two reports and two saves.
    if (m_LevelManager->m_GameState == LevelManager::GameState::Win) return;
    m_LevelManager->WinLevel();
    m_LevelManager->StartNextLevel();
}

void GameManager::onHit(Enemy* enemy, Weapon*) {
    // An enemy built without eyes still takes its death.
    EyesController* eyes = enemy->m_EyesController.Get();
    // The hit points are read and not lowered here, so the damage must be taken off before this
    // event arrives. Exactly 0 counts as dead.
    if (enemy->HP() > 0) {
        if (eyes) eyes->OnHitEyes();
        return;
    }
    if (eyes) eyes->DeadEyes();
    // Enemy1::OnHit also calls EnemyDied at 0 or less, so one death can be announced twice. The
    // second time EnemyManager has nothing left to erase, and FinishLevel drops a repeated "all
    // dead" through its state test.
    enemy->EnemyDied();
}

void GameManager::RemoveHitWeapon(Weapon* _Weapon) {
    // Bullets are not taken out of their group here, but the observers below let go of weapons of
    // every kind.
    if (_Weapon->WeaponType != ::WeaponType::Bullet) WeaponManager::Instance()->RemoveHitWeapon(_Weapon);
    m_ammoMevementObserverManager->StopObserve(_Weapon);
    m_ammoCollisionObserverManager->StopObserve(_Weapon);
}

void GameManager::FinishLevel(engine::Transform* _Enemy) {
    // Lets only the first "all dead" of a started level through; later ones find Endgame and
    // return.
    if (m_LevelManager->m_GameState != LevelManager::GameState::Started) return;
    // Set before the camera moves and the delay begins, so that touches and new weapon groups in
    // that second no longer take effect. The look point passed on may be null if the enemy has
    // none.
    m_LevelManager->m_GameState = LevelManager::GameState::Endgame;
    m_cameraManager->FocusOnDeadEnemy(_Enemy);
    StartRoutine(FinishDelay());
}

engine::Routine GameManager::FinishDelay() {
    // The routine gives control back for one second, which leaves the dead enemy in view, and only
    // then finishes the level.
    co_await engine::WaitForSeconds{kFinishDelaySeconds};
    m_LevelManager->LevelFinish();
}
