#include "game/analytics/sdk_event_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/services/publisher_analytics.h"
#include "game/analytics/analytics_events.h"

ENGINE_REGISTER_COMPONENT(SDKEventManager, engine::Component)

namespace {
constexpr std::int32_t kLastReportedLevel = 300;
// Attempts are not counted: every report is the first attempt.
constexpr std::int32_t kAttempt = 1;

std::string LevelName(std::int32_t level) { return "level" + std::to_string(level); }
}  // namespace

void SDKEventManager::Awake() { AnalyticsEvents = GetComponent<::AnalyticsEvents>(); }

void SDKEventManager::LevelStarted(std::int32_t _Level) {
    if (_Level > kLastReportedLevel) return;
    AnalyticsEvents->LogLevelStartedEvent(LevelName(_Level));
    engine::PublisherAnalytics::Instance().LevelStart(_Level, kAttempt);
}

void SDKEventManager::LevelCompleted(std::int32_t _Level, std::int32_t _Score) {
    if (_Level > kLastReportedLevel) return;
    AnalyticsEvents->LogLevelCompleteEvent(LevelName(_Level), _Score);
    engine::PublisherAnalytics::Instance().LevelComplete(_Level, kAttempt, _Score);
}

void SDKEventManager::LevelFailed(std::int32_t _Level) {
    if (_Level > kLastReportedLevel) return;
    AnalyticsEvents->LogLevelFailedEvent(LevelName(_Level));
    engine::PublisherAnalytics::Instance().LevelFail(_Level, kAttempt);
}

void SDKEventManager::LevelRestarted(std::int32_t _Level) {
    if (_Level > kLastReportedLevel) return;
    AnalyticsEvents->LogLevelResetEvent(LevelName(_Level));
    engine::PublisherAnalytics::Instance().LevelRestart(_Level, kAttempt);
}
