/*
 * Validates the two level numbers that define the repeating scene cycle and uses them to turn a
 * level number into a scene number. The same Validate backs the message at load time and the
 * mapping itself, so both apply one rule.
 */
#include "game/flow/game_manager_parameters.h"

#include "engine/core/application.h"

ENGINE_REGISTER_DATA_ASSET(GameManagerParameters, engine::DataAsset)

void GameManagerParameters::Reflect(engine::TypeBuilder<GameManagerParameters>& t) {
    t.Field("m_MaxLevel", &GameManagerParameters::m_MaxLevel)
        .Field("m_RandomStartLevel", &GameManagerParameters::m_RandomStartLevel)
        .Field("m_CollectGemButtonDelay", &GameManagerParameters::m_CollectGemButtonDelay)
        .Field("m_UniversalRVCoin", &GameManagerParameters::m_UniversalRVCoin);
}

void GameManagerParameters::OnEnable() {
    std::string error;
    if (!Validate(error)) engine::Debug::LogError(GetAssetPath() + ": refused: " + error);
}

bool GameManagerParameters::Validate(std::string& error) const {
    // Equal values are allowed and give a cycle of a single scene.
    if (m_RandomStartLevel >= 1 && m_RandomStartLevel <= m_MaxLevel) return true;
    error = "m_RandomStartLevel is " + std::to_string(m_RandomStartLevel) + " and m_MaxLevel " +
            std::to_string(m_MaxLevel) + ": expected 1 <= m_RandomStartLevel <= m_MaxLevel";
    return false;
}

// With m_MaxLevel 15 and m_RandomStartLevel 2 the cycle is 14 scenes long: level 15 stays 15,
// level 16 gives 2 + 14 % 14 = 2, level 29 gives 2 + 27 % 14 = 15, and level 30 starts again at 2.
std::int32_t GameManagerParameters::LoadLevelOf(std::int32_t _Level) const {
    if (_Level <= m_MaxLevel) return _Level;
    std::string error;
    // Keeps the divisor below at 1 or more; a start of 16 with a maximum of 15 would make it 0.
    if (!Validate(error)) {
        engine::Debug::LogError("GameManagerParameters " + GetAssetPath() + ": " + error);
        return _Level;
    }
    // C++'s % truncates toward zero, as the cycle asks; the dividend is positive here.
    return m_RandomStartLevel + (_Level - m_RandomStartLevel) % (m_MaxLevel - m_RandomStartLevel + 1);
}
