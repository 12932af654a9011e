// The boot scene's loader: before its first frame it starts the game-analytics service,
// loads the progress, applies the designer's override, and loads the saved level's scene.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

class SaveLoadManager;
class SceneDataBase;
class GameManagerParameters;

class MainScene : public engine::Component {
public:
    std::int32_t m_SetLevel = 1;
    std::int32_t m_SetCoin = 0;
    // While on, every launch writes m_SetLevel and m_SetCoin into the save file.
    bool m_IsSetLevel = false;
    engine::Handle<SceneDataBase> m_SceneDataBase;
    engine::Handle<SaveLoadManager> m_SaveLoadManager;

    static void Reflect(engine::TypeBuilder<MainScene>& t);

    void Start() override;

    const GameManagerParameters* GetGameManagerParameters() const { return m_GameManagerParameters.Get(); }

    // The override on demand: stores it without testing m_IsSetLevel and loads nothing.
    void SetLevel();
    void Save();
    void LoadGameData();

private:
    void SetLoadLevel();
    void StartNextLevel();

    bool m_Haptics = true;
    std::int32_t m_Level = 1;
    std::int32_t m_LoadLevel = 1;
    std::int32_t m_Coin = 0;
    engine::Handle<GameManagerParameters> m_GameManagerParameters;
};
