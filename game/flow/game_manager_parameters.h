// The two numbers that map level numbers past the last listed level back onto the scene
// order list, beside two values nothing reads.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"

class GameManagerParameters : public engine::DataAsset {
public:
    std::int32_t m_MaxLevel = 15;
    std::int32_t m_RandomStartLevel = 2;
    float m_CollectGemButtonDelay = 1.5f;
    std::int32_t m_UniversalRVCoin = 200;

    static void Reflect(engine::TypeBuilder<GameManagerParameters>& t);

    // A loaded asset whose parameters do not validate says so, and its cycle is never used.
    void OnEnable() override;

    // False, with the reason, unless 1 <= m_RandomStartLevel <= m_MaxLevel: outside that
    // range the cycle past the last level has no length, or a negative one.
    bool Validate(std::string& error) const;
    // The scene number of `_Level`: the level itself up to m_MaxLevel, past it a cycle
    // through the scenes m_RandomStartLevel to m_MaxLevel. With parameters that do not
    // validate, the level itself (which the scene load then refuses when it is past the list).
    std::int32_t LoadLevelOf(std::int32_t _Level) const;
};
