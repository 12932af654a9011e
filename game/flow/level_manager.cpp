/*
 * Carries progress from the save file through a level to the next scene load. LoadGameData fills
 * the level, money and haptics flag, SetMoneyChange gathers the level's earnings apart from the
 * banked money, and WinLevel banks them, counts the level up and picks the next scene number. Each
 * save writes the whole record, so LoadGameData must run before anything that saves, or the
 * defaults replace the stored progress.
 */
#include "game/flow/level_manager.h"

#include <algorithm>

#include "game/analytics/sdk_event_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/scene_data_base.h"
#include "game/save/save_load_manager.h"
#include "game/ui/ui_manager.h"
#include "game/util/saturating.h"

ENGINE_REGISTER_COMPONENT(LevelManager, engine::Component)

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    t.NeedsInScene<GameManager>()
        .Field("m_GameManagerParameters", &LevelManager::m_GameManagerParameters, engine::kRequired)
        .Field("m_SceneDataBase", &LevelManager::m_SceneDataBase, engine::kRequired)
        .Field("m_ShowAds", &LevelManager::m_ShowAds)
        .Field("m_Level", &LevelManager::m_Level)
        .Field("m_LoadLevel", &LevelManager::m_LoadLevel)
        .Field("m_Coin", &LevelManager::m_Coin)
        .Field("m_LevelCoin", &LevelManager::m_LevelCoin)
        .Field("m_Haptics", &LevelManager::m_Haptics)
        .Field("m_GameState", &LevelManager::m_GameState)
        .Operation("Initialize", &LevelManager::Initialize)
        .Operation("OnHapticSet", &LevelManager::OnHapticSet)
        .Operation("FailLevel", &LevelManager::FailLevel)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("SetMoneyChange", &LevelManager::SetMoneyChange)
        .Operation("Save", &LevelManager::Save)
        .Operation("LoadGameData", &LevelManager::LoadGameData)
        .Operation("LevelStart", &LevelManager::LevelStart)
        .Operation("LevelFinish", &LevelManager::LevelFinish)
        .Operation("WinLevel", &LevelManager::WinLevel)
        .Operation("StartNextLevel", &LevelManager::StartNextLevel);
}

// Looked up through the hub at each call without a null test, so these three helpers work only
// while a hub exists and has filled its handles.
SaveLoadManager* LevelManager::m_SaveLoadManager() const { return GameManager::Instance()->m_SaveLoadManager.Get(); }

UIManager* LevelManager::m_UIManager() const { return GameManager::Instance()->m_UIManager.Get(); }

SDKEventManager* LevelManager::m_SDKEventManager() const { return GameManager::Instance()->m_SDKEventManager.Get(); }

void LevelManager::Initialize() {}

void LevelManager::LoadGameData() {
    const GameData data = m_SaveLoadManager()->LoadGameData();
    m_Level = data.level;
    m_Coin = data.coin;
    m_Haptics = data.haptics;
}

void LevelManager::LevelStart() {
    m_GameState = GameState::Started;
    m_SDKEventManager()->LevelStarted(m_Level);
}

void LevelManager::LevelFinish() { m_UIManager()->InitializeEndUI(); }

// The report goes out before the level is counted up: winning level 4 with 100 banked and 30
// earned reports 4 and 30, then saves level 5 and 130.
void LevelManager::WinLevel() {
    m_GameState = GameState::Win;
    m_Coin = SaturatingAdd(m_Coin, m_LevelCoin);
    m_SDKEventManager()->LevelCompleted(m_Level, m_LevelCoin);
    // The last level of the range is played again and again.
    m_Level = SaturatingAdd(m_Level, 1);
    SetLoadLevel();
    Save();
    m_UIManager()->SetMoney(m_Coin);
}

void LevelManager::StartNextLevel() { InterPassed(); }

void LevelManager::OnHapticSet(bool _IsActive) {
    m_Haptics = _IsActive;
    Save();
}

void LevelManager::FailLevel() { m_GameState = GameState::Fail; }

void LevelManager::RestartLevel() {
    m_SDKEventManager()->LevelRestarted(m_Level);
    InterPassed();
}

// Earnings stop at zero, so a loss never eats into m_Coin: with 100 banked and 30 earned, a change
// of -50 leaves 0 earned, and the UI gets the total 100 beside the unclamped -50.
void LevelManager::SetMoneyChange(std::int32_t _MoneyDiff) {
    m_LevelCoin = std::max(0, SaturatingAdd(m_LevelCoin, _MoneyDiff));
    m_UIManager()->SetMoneyChange(SaturatingAdd(m_Coin, m_LevelCoin), _MoneyDiff);
}

// m_LevelCoin is not part of the record, so earnings are stored only once a win has banked them.
void LevelManager::Save() { m_SaveLoadManager()->SaveGameData({m_Level, m_Coin, m_Haptics}); }

void LevelManager::SetRemoteConfigValues() { m_PlayerConfig = PlayerConfig{}; }

void LevelManager::TryShowInterstitial() { InterPassed(); }

void LevelManager::LevelUp() {
    m_Level = SaturatingAdd(m_Level, 1);
    SetLoadLevel();
    Save();
}

void LevelManager::InterPassed() { m_SceneDataBase->StartLevel(m_LoadLevel); }

// Only the scene number is folded back, m_Level keeps growing: under the default parameters level
// 7 gives scene 7, level 16 one of the scenes 2 to 15.
void LevelManager::SetLoadLevel() { m_LoadLevel = m_GameManagerParameters->LoadLevelOf(m_Level); }
