/*
 * Reports game and level events to the sink straight away, with no start-up step or queue of its
 * own. The four level methods differ only in the call name they hand to Level, which builds the
 * shared arguments and sends them. No order is enforced: the end of a level can be reported
 * without its start.
 */
#include "engine/services/publisher_analytics.h"

namespace engine {

PublisherAnalytics::PublisherAnalytics(std::shared_ptr<AnalyticsSink> sink)
    : AnalyticsService(kServiceName, std::move(sink)) {}

PublisherAnalytics& PublisherAnalytics::Instance() {
    static PublisherAnalytics instance;
    return instance;
}

void PublisherAnalytics::GameStart() {
    Send("game_start");
}

void PublisherAnalytics::LevelStart(std::int32_t level, std::int32_t attempt,
                                    std::optional<std::int32_t> score) {
    Level("level_start", level, attempt, score);
}

void PublisherAnalytics::LevelComplete(std::int32_t level, std::int32_t attempt,
                                       std::optional<std::int32_t> score) {
    Level("level_complete", level, attempt, score);
}

void PublisherAnalytics::LevelFail(std::int32_t level, std::int32_t attempt,
                                   std::optional<std::int32_t> score) {
    Level("level_fail", level, attempt, score);
}

void PublisherAnalytics::LevelRestart(std::int32_t level, std::int32_t attempt,
                                      std::optional<std::int32_t> score) {
    Level("level_restart", level, attempt, score);
}

void PublisherAnalytics::HideDebugOverlay() {
    Send("hide_debug_overlay");
}

void PublisherAnalytics::Level(std::string_view call, std::int32_t level, std::int32_t attempt,
                               std::optional<std::int32_t> score) {
    nlohmann::json args = {{"level", level}, {"attempt", attempt}};
    // LevelFail(3, 2, 0) sends level 3, attempt 2 and score 0; with no score the key is absent,
    // which keeps a score of 0 distinct from none.
    if (score) {
        args["score"] = *score;
    }
    Send(call, std::move(args));
}

}  // namespace engine
