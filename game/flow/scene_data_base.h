// The ordered list of level scene names that every level scene load goes through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"

class SceneDataBase : public engine::DataAsset {
public:
    // Entry k - 1 names the scene of scene number k.
    std::vector<std::string> m_ScenesOrder;

    static void Reflect(engine::TypeBuilder<SceneDataBase>& t);

    void OnEnable() override {}
    // Asks for the scene of scene number `_LoadLevelNumber` (1-based) to replace the current
    // one at the end of the frame. A number outside the list is an error, logged, and the
    // current scene stays.
    void StartLevel(std::int32_t _LoadLevelNumber);
};
