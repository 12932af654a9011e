// The level scene's keeper of progress: the level state, the level number, the money and
// the haptics flag; it loads and saves them, reports the level, and loads the next scene.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

class GameManagerParameters;
class SceneDataBase;
class SaveLoadManager;
class UIManager;
class SDKEventManager;

class LevelManager : public engine::Component {
public:
    enum class GameState : std::int32_t { PreStart = 0, Started = 1, Fail = 2, Win = 3, Endgame = 4 };
    // Remote values would go here; nothing fills or reads it.
    struct PlayerConfig {};

    PlayerConfig m_PlayerConfig;
    engine::Handle<GameManagerParameters> m_GameManagerParameters;
    engine::Handle<SceneDataBase> m_SceneDataBase;
    std::int32_t m_ShowAds = 1;
    std::int32_t m_Level = 1;
    // The scene number the next scene load uses; computed only by a win or a level up.
    std::int32_t m_LoadLevel = 1;
    std::int32_t m_Coin = 0;
    // The money earned in this level; added to m_Coin at a win.
    std::int32_t m_LevelCoin = 0;
    bool m_Haptics = true;
    GameState m_GameState = GameState::PreStart;

    static void Reflect(engine::TypeBuilder<LevelManager>& t);

    // Does nothing.
    void Initialize();
    void LoadGameData();
    virtual void LevelStart();
    // Shows the end screen.
    virtual void LevelFinish();
    // Counts the level as won, adds its money, reports it, counts the level up and saves.
    void WinLevel();
    // Loads the scene of m_LoadLevel.
    void StartNextLevel();
    void OnHapticSet(bool _IsActive);
    void FailLevel();
    void RestartLevel();
    void SetMoneyChange(std::int32_t _MoneyDiff);
    void Save();

private:
    // The components the hub found, read through it.
    SaveLoadManager* m_SaveLoadManager() const;
    UIManager* m_UIManager() const;
    SDKEventManager* m_SDKEventManager() const;

    void SetRemoteConfigValues();
    void TryShowInterstitial();
    void LevelUp();
    void InterPassed();
    void SetLoadLevel();
};

ENGINE_ENUM_NAMES(LevelManager::GameState, {"PreStart", 0}, {"Started", 1}, {"Fail", 2}, {"Win", 3},
                  {"Endgame", 4})
