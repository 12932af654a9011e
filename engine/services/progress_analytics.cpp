/*
 * Sends progression, design and dimension events to the sink, holding them back until the service
 * is initialised. The public event methods pack their arguments into JSON and go through Call,
 * which sends at once or queues. Initialize sends its own record first and then replays the queue,
 * so the sink gets the events in the order they were reported.
 */
#include "engine/services/progress_analytics.h"

#include "engine/services/detail/warn.h"

namespace engine {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

ProgressAnalytics::ProgressAnalytics(std::shared_ptr<AnalyticsSink> sink)
    : AnalyticsService(kServiceName, std::move(sink)) {}

ProgressAnalytics& ProgressAnalytics::Instance() {
    static ProgressAnalytics instance;
    return instance;
}

void ProgressAnalytics::Initialize() {
    if (m_IsInitialized) {
        return;
    }
    // Set before the replay, so that an event reported from inside a sink is sent at once and not
    // added to m_Pending while the loop walks it.
    m_IsInitialized = true;
    Send("initialize");
    for (auto& [call, args] : m_Pending) {
        Send(call, std::move(args));
    }
    m_Pending.clear();
}

void ProgressAnalytics::AddProgressionEvent(ProgressionStatus status,
                                            std::string_view progression01,
                                            std::string_view progression02,
                                            std::optional<std::int32_t> score) {
    nlohmann::json args = {{"status", ToString(status)},
                           {"progression01", progression01},
                           {"progression02", progression02}};
    // Without a score the key is left out, not written as null.
    if (score) {
        args["score"] = *score;
    }
    Call("progression", std::move(args));
}

void ProgressAnalytics::AddDesignEvent(std::string_view eventName, float value) {
    Call("design", {{"event", eventName}, {"value", value}});
}

void ProgressAnalytics::SetCustomDimension01(std::string_view dimension) {
    // Queued like the events, so a dimension set early keeps its place ahead of the events
    // reported after it.
    Call("custom_dimension_01", {{"dimension", dimension}});
}

void ProgressAnalytics::SetCustomDimension02(std::string_view dimension) {
    Call("custom_dimension_02", {{"dimension", dimension}});
}

void ProgressAnalytics::Call(std::string_view call, nlohmann::json args) {
    if (m_IsInitialized) {
        Send(call, std::move(args));
        return;
    }
    // A full queue keeps the oldest 256 calls and drops the new one. The drop flag is not cleared
    // again, so an instance warns once.
    if (m_Pending.size() < kMaxPending) {
        m_Pending.emplace_back(call, std::move(args));
    } else if (!m_HasDropped) {
        detail::Warn("[analytics]",
                     "the progress service was never initialised: later calls "
                     "are dropped (forgot to call Initialize?)");
        m_HasDropped = true;
    }
}

}  // namespace engine
