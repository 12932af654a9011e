// The game's front to the analytics services: passes each level report, up to level 300,
// to the game-analytics service and to the publisher's service.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class AnalyticsEvents;

class SDKEventManager : public engine::Component {
public:
    void Awake() override;

    void LevelStarted(std::int32_t _Level);
    void LevelCompleted(std::int32_t _Level, std::int32_t _Score);
    void LevelFailed(std::int32_t _Level);
    void LevelRestarted(std::int32_t _Level);

private:
    engine::Handle<::AnalyticsEvents> AnalyticsEvents;
};
