#include "game/analytics/analytics_events.h"

#include "engine/core/type_registry.h"
#include "engine/services/progress_analytics.h"

ENGINE_REGISTER_COMPONENT(AnalyticsEvents, engine::Component)

namespace {
constexpr std::string_view kWorld = "world01";
}

void AnalyticsEvents::LogLevelStartedEvent(std::string _Level) {
    engine::ProgressAnalytics::Instance().AddProgressionEvent(engine::ProgressionStatus::Start, kWorld, _Level);
}

void AnalyticsEvents::LogLevelCompleteEvent(std::string _Level, std::int32_t _Score) {
    engine::ProgressAnalytics::Instance().AddProgressionEvent(engine::ProgressionStatus::Complete, kWorld, _Level,
                                                              _Score);
}

void AnalyticsEvents::LogLevelFailedEvent(std::string _Level) {
    engine::ProgressAnalytics::Instance().AddProgressionEvent(engine::ProgressionStatus::Fail, kWorld, _Level);
}

void AnalyticsEvents::LogLevelResetEvent(std::string) {}
