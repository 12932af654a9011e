/*
 * Each report is turned into at most one call on the shared game-analytics service, made at once
 * inside the method. Level starts, completions and failures become progression events under one
 * fixed world, with the level's name passed on as given. The numbered reports all go through
 * SendDesignEvent, which joins a fixed prefix, the level number and, for the island events, a
 * suffix into the event's name. The two bucket setters hand their text on unchanged as custom
 * dimensions.
 */
#include "game/analytics/analytics_events.h"

#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/services/progress_analytics.h"

ENGINE_REGISTER_COMPONENT(AnalyticsEvents, engine::Component)

void AnalyticsEvents::Reflect(engine::TypeBuilder<AnalyticsEvents>& t) {
    t.Operation("LogLevelStartedEvent", &AnalyticsEvents::LogLevelStartedEvent)
        .Operation("LogLevelFailedEvent", &AnalyticsEvents::LogLevelFailedEvent)
        .Operation("LogLevelResetEvent", &AnalyticsEvents::LogLevelResetEvent)
        .Operation("LogLowSimilarityEvent", &AnalyticsEvents::LogLowSimilarityEvent)
        .Operation("GemRV", &AnalyticsEvents::GemRV)
        .Operation("GemRVMarket", &AnalyticsEvents::GemRVMarket)
        .Operation("GemThreeX", &AnalyticsEvents::GemThreeX)
        .Operation("FakeVIPUpgrade", &AnalyticsEvents::FakeVIPUpgrade)
        .Operation("DollVIPUpgrade", &AnalyticsEvents::DollVIPUpgrade)
        .Operation("IslandSceneEnter", &AnalyticsEvents::IslandSceneEnter)
        .Operation("IslandSceneExit", &AnalyticsEvents::IslandSceneExit)
        .Operation("SetExperimentBucket1", &AnalyticsEvents::SetExperimentBucket1)
        .Operation("SetExperimentBucket2", &AnalyticsEvents::SetExperimentBucket2);
}

namespace {
// Shared by the start, complete and fail reports, so that the three reports of one level carry the
// same world and level pair.
constexpr std::string_view kWorld = "world01";
// The level travels in the event's name; the value never varies.
constexpr float kDesignEventValue = 1.0f;

engine::ProgressAnalytics& Service() {
    return engine::ProgressAnalytics::Instance();
}

// Level 7 with the prefix "RV:3X_Claimed:3X_Level" gives "RV:3X_Claimed:3X_Level7". The number is
// neither padded nor range-checked, and no separator is put in, so a prefix that wants one must
// end with it.
void SendDesignEvent(std::string_view prefix, std::int32_t level, std::string_view suffix = {}) {
    std::string name(prefix);
    name += std::to_string(level);
    name += suffix;
    Service().AddDesignEvent(name, kDesignEventValue);
}
}  // namespace

void AnalyticsEvents::LogLevelStartedEvent(std::string _Level) {
    Service().AddProgressionEvent(engine::ProgressionStatus::Start, kWorld, _Level);
}

// The score goes as a fourth argument, which the start and fail reports leave out.
void AnalyticsEvents::LogLevelCompleteEvent(std::string _Level, std::int32_t _Score) {
    Service().AddProgressionEvent(engine::ProgressionStatus::Complete, kWorld, _Level, _Score);
}

void AnalyticsEvents::LogLevelFailedEvent(std::string _Level) {
    Service().AddProgressionEvent(engine::ProgressionStatus::Fail, kWorld, _Level);
}

void AnalyticsEvents::LogLevelResetEvent(std::string) {}

void AnalyticsEvents::LogLowSimilarityEvent(std::int32_t _Level) {
    SendDesignEvent("Success_Events:Low_Similarity_Finish_25:Low_Similarity_Level_", _Level);
}

void AnalyticsEvents::GemRV(std::int32_t _Level) {
    SendDesignEvent("RV:Island_Bonus_Gem_RV:Island_RV_Level", _Level);
}

void AnalyticsEvents::GemRVMarket(std::int32_t _Level) {
    SendDesignEvent("RV:Island_Bonus_Gem_RV:Market_RV_Level", _Level);
}

void AnalyticsEvents::GemThreeX(std::int32_t _Level) {
    SendDesignEvent("RV:3X_Claimed:3X_Level", _Level);
}

void AnalyticsEvents::FakeVIPUpgrade(std::int32_t _Level) {
    SendDesignEvent("RV:VIP_Fake_Claimed:VIP_Fake_Level", _Level);
}

void AnalyticsEvents::DollVIPUpgrade(std::int32_t _Level) {
    SendDesignEvent("RV:VIP_Doll_Claimed:VIP_Doll_Level", _Level);
}

// Level 3 gives "Islands:Islands_Level3_Enter"; the exit event differs only in its suffix.
void AnalyticsEvents::IslandSceneEnter(std::int32_t _Level) {
    SendDesignEvent("Islands:Islands_Level", _Level, "_Enter");
}

void AnalyticsEvents::IslandSceneExit(std::int32_t _Level) {
    SendDesignEvent("Islands:Islands_Level", _Level, "_Exit");
}

void AnalyticsEvents::SetExperimentBucket1(std::string _BucketName) {
    Service().SetCustomDimension01(_BucketName);
}

void AnalyticsEvents::SetExperimentBucket2(std::string _BucketName) {
    Service().SetCustomDimension02(_BucketName);
}
