/*
 * Runs once at boot as a straight line from the save file to the first level scene: load, optional
 * override, scene number, scene load. The save component is fetched from the same object first,
 * since both loading and saving go through it.
 */
#include "game/flow/main_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/progress_analytics.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/scene_data_base.h"
#include "game/save/save_load_manager.h"

ENGINE_REGISTER_COMPONENT(MainScene, engine::Component)

void MainScene::Reflect(engine::TypeBuilder<MainScene>& t) {
    t.NeedsOnObject<SaveLoadManager>()
        .Field("m_SetLevel", &MainScene::m_SetLevel)
        .Field("m_SetCoin", &MainScene::m_SetCoin)
        .Field("m_IsSetLevel", &MainScene::m_IsSetLevel)
        .Field("m_SceneDataBase", &MainScene::m_SceneDataBase, engine::kRequired)
        .Field("m_Level", &MainScene::m_Level)
        .Field("m_LoadLevel", &MainScene::m_LoadLevel)
        .Field("m_GameManagerParameters", &MainScene::m_GameManagerParameters, engine::kRequired)
        .Operation("SetLevel", &MainScene::SetLevel)
        .Operation("Save", &MainScene::Save)
        .Operation("LoadGameData", &MainScene::LoadGameData);
}

void MainScene::Start() {
    engine::ProgressAnalytics::Instance().Initialize();
    m_SaveLoadManager = GetComponent<SaveLoadManager>();
    LoadGameData();
    // Comes after the load, so that the save below keeps the stored haptics flag, and before
    // SetLoadLevel, so that the scene follows the overridden level.
    if (m_IsSetLevel) {
        // Below 1 no scene has the level: the game would stay on the boot scene.
        m_Level = std::max(m_SetLevel, 1);
        m_Coin = m_SetCoin;
        Save();
    }
    SetLoadLevel();
    StartNextLevel();
}

// Writes the haptics flag as last loaded, through the save component that Start fetches;
// m_LoadLevel is left as it was.
void MainScene::SetLevel() {
    m_Level = std::max(m_SetLevel, 1);
    m_Coin = m_SetCoin;
    Save();
}

void MainScene::Save() { m_SaveLoadManager->SaveGameData({m_Level, m_Coin, m_Haptics}); }

void MainScene::LoadGameData() {
    const GameData data = m_SaveLoadManager->LoadGameData();
    m_Level = data.level;
    m_Coin = data.coin;
    m_Haptics = data.haptics;
}

void MainScene::SetLoadLevel() { m_LoadLevel = m_GameManagerParameters->LoadLevelOf(m_Level); }

void MainScene::StartNextLevel() { m_SceneDataBase->StartLevel(m_LoadLevel); }
