// The publisher's analytics service: the game start, level reports and its debug overlay.
// It needs no initialisation: every call is delivered as it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/analytics_sink.h"

namespace engine {

class PublisherAnalytics : public AnalyticsService {
public:
    static constexpr std::string_view kServiceName = "publisher";

    explicit PublisherAnalytics(std::shared_ptr<AnalyticsSink> sink = FileAnalyticsSink::Shared());

    static PublisherAnalytics& Instance();

    void GameStart();
    // A score, when given, is sent even when it is 0.
    void LevelStart(std::int32_t level, std::int32_t attempt,
                    std::optional<std::int32_t> score = std::nullopt);
    void LevelComplete(std::int32_t level, std::int32_t attempt,
                       std::optional<std::int32_t> score = std::nullopt);
    void LevelFail(std::int32_t level, std::int32_t attempt,
                   std::optional<std::int32_t> score = std::nullopt);
    void LevelRestart(std::int32_t level, std::int32_t attempt,
                      std::optional<std::int32_t> score = std::nullopt);
    void HideDebugOverlay();

private:
    void Level(std::string_view call, std::int32_t level, std::int32_t attempt,
               std::optional<std::int32_t> score);
};

}  // namespace engine
