// The game-analytics service: level progression, design events and two custom dimensions.
//
// Calls before Initialize are kept, in order, and delivered right after the "initialize"
// record when Initialize runs (up to kMaxPending; later ones are dropped with one warning).
// Nothing is lost when a report comes before the boot scene has initialised the service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/analytics_sink.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view ToString(ProgressionStatus status);

class ProgressAnalytics : public AnalyticsService {
public:
    static constexpr std::string_view kServiceName = "progress";
    static constexpr std::size_t kMaxPending = 256;

    explicit ProgressAnalytics(std::shared_ptr<AnalyticsSink> sink = FileAnalyticsSink::Shared());

    static ProgressAnalytics& Instance();

    // Once per run; a second call is ignored.
    void Initialize();
    bool IsInitialized() const { return m_IsInitialized; }

    // A score, when given, is sent even when it is 0.
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02,
                             std::optional<std::int32_t> score = std::nullopt);
    void AddDesignEvent(std::string_view eventName, float value);
    void SetCustomDimension01(std::string_view dimension);
    void SetCustomDimension02(std::string_view dimension);

private:
    void Call(std::string_view call, nlohmann::json args);

    bool m_IsInitialized = false;
    bool m_HasDropped = false;
    std::vector<std::pair<std::string, nlohmann::json>> m_Pending;
};

}  // namespace engine
