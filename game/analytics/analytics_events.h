// Turns the game's level reports into progression events of the game-analytics service.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

class AnalyticsEvents : public engine::Component {
public:
    void LogLevelStartedEvent(std::string _Level);
    void LogLevelCompleteEvent(std::string _Level, std::int32_t _Score);
    void LogLevelFailedEvent(std::string _Level);
    // Sends nothing.
    void LogLevelResetEvent(std::string _Level);
};
