// The game's front to the three outside services. Once per launch, before the first scene,
// it starts the attribution service and reports the game start to the publisher's service.
// In each level scene it passes the level reports, up to level 300, to the game-analytics
// service (through the AnalyticsEvents beside it) and then to the publisher's service.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
struct AnalyticsRecord;
}
class AnalyticsEvents;

class SDKEventManager : public engine::Component {
public:
    // The highest level that is reported.
    static constexpr std::int32_t kLastReportedLevel = 300;

    static void Reflect(engine::TypeBuilder<SDKEventManager>& t);

    void Awake() override;
    // Hides the publisher's debug overlay, anew in each level scene.
    void Start() override;

    void LevelStarted(std::int32_t _Level);
    void LevelCompleted(std::int32_t _Level, std::int32_t _Score);
    void LevelFailed(std::int32_t _Level);
    // Reaches the publisher's service only: the game-analytics side sends nothing for it.
    void LevelRestarted(std::int32_t _Level);

    void SetExperimentBucket1(std::string _BucketName);
    void SetExperimentBucket2(std::string _BucketName);

private:
    // The start-up hook, run by the engine once per launch before the first scene loads.
    static void OnGameStart();
    // Takes one event of the publisher's service and does nothing with it.
    static void LogAttributionEvent(const engine::AnalyticsRecord& gameEvent);

    static const bool m_IsStartupHookAdded;

    engine::Handle<::AnalyticsEvents> AnalyticsEvents;
};
