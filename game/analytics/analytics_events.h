// Turns the game's reports into calls of the game-analytics service: level progression,
// fixed design events and two custom dimensions. Keeps no state.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

class AnalyticsEvents : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AnalyticsEvents>& t);

    // Progression events in "world01"; `_Level` is the level's name ("level7").
    void LogLevelStartedEvent(std::string _Level);
    // The score is sent also when it is 0.
    void LogLevelCompleteEvent(std::string _Level, std::int32_t _Score);
    void LogLevelFailedEvent(std::string _Level);
    // Sends nothing: the service has no reset report.
    void LogLevelResetEvent(std::string _Level);

    // Design events, each with the value 1.0 and the level number at the end of its name
    // (the island events put "_Enter" or "_Exit" after the number).
    void LogLowSimilarityEvent(std::int32_t _Level);
    void GemRV(std::int32_t _Level);
    void GemRVMarket(std::int32_t _Level);
    void GemThreeX(std::int32_t _Level);
    void FakeVIPUpgrade(std::int32_t _Level);
    void DollVIPUpgrade(std::int32_t _Level);
    void IslandSceneEnter(std::int32_t _Level);
    void IslandSceneExit(std::int32_t _Level);

    // The service's custom dimensions 01 and 02.
    void SetExperimentBucket1(std::string _BucketName);
    void SetExperimentBucket2(std::string _BucketName);
};
