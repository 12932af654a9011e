/*
 * Registers a start-up hook while the program's static data is initialised; the hook sets up the
 * attribution service and reports the game start. In a level, the component finds its
 * AnalyticsEvents in Awake and then hands each level report on twice: first with the level as a
 * name, then to the publisher's service with the level as a number. Levels above the limit are
 * dropped before either call. The bucket setters skip that limit and reach the game-analytics side
 * only.
 */
#include "game/analytics/sdk_event_manager.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/services/attribution.h"
#include "engine/services/publisher_analytics.h"
#include "game/analytics/analytics_events.h"
#include "game/analytics/attribution_host.h"

ENGINE_REGISTER_COMPONENT(SDKEventManager, engine::Component)

// Every level report goes through the analytics events beside it.
void SDKEventManager::Reflect(engine::TypeBuilder<SDKEventManager>& t) {
    // The report methods use the AnalyticsEvents handle without a null check, so they rely on this
    // requirement.
    t.NeedsOnObject<::AnalyticsEvents>()
        .Operation("LevelStarted", &SDKEventManager::LevelStarted)
        .Operation("LevelFailed", &SDKEventManager::LevelFailed)
        .Operation("LevelRestarted", &SDKEventManager::LevelRestarted)
        .Operation("SetExperimentBucket1", &SDKEventManager::SetExperimentBucket1)
        .Operation("SetExperimentBucket2", &SDKEventManager::SetExperimentBucket2);
}

// The comma expression is there for its side effect: the hook is added during static
// initialisation, and the constant itself just becomes true. No instance is needed, as the hook is
// a static method.
const bool SDKEventManager::m_IsStartupHookAdded =
    (engine::Application::AddStartupHook(&SDKEventManager::OnGameStart), true);

namespace {
// Attempts are not counted: every report is the first attempt.
constexpr std::int32_t kAttempt = 1;

std::string LevelName(std::int32_t level) {
    return "level" + std::to_string(level);
}

// The limit is inclusive: 300 is reported, 301 is not. There is no lower bound, so 0 or a negative
// level passes.
bool IsReported(std::int32_t level) {
    return level <= SDKEventManager::kLastReportedLevel;
}

engine::PublisherAnalytics& Publisher() {
    return engine::PublisherAnalytics::Instance();
}
}  // namespace

void SDKEventManager::OnGameStart() {
    engine::AttributionConfig config;
    // The token comes from the build's configuration and goes nowhere but the service.
    config.appToken = std::string(engine::Attribution::BuildAppToken());
    config.environment = engine::AttributionEnvironment::Production;
    config.logLevel = engine::AttributionLogLevel::Info;
    config.isSendingInBackground = true;

    engine::GameObject* host = engine::GameObject::Create(AttributionHost::kObjectName);
    host->AddComponent<AttributionHost>();
    engine::DontDestroyOnLoad(host);

    // The service lives as long as the process, which may hold several runs of the engine
    // one after the other (tests do): it is started by the first of them.
    engine::Attribution& attribution = engine::Attribution::Instance();
    if (!attribution.IsStarted())
        attribution.Start(config);

    // Sent on each run of the hook, also when the attribution service was already started.
    Publisher().GameStart();
}

void SDKEventManager::LogAttributionEvent(const engine::AnalyticsRecord&) {}

// Has to run before any report, since the handle is empty until then. The leading :: picks the
// class, because the member of the same name hides it here.
void SDKEventManager::Awake() {
    AnalyticsEvents = GetComponent<::AnalyticsEvents>();
}

void SDKEventManager::Start() {
    Publisher().HideDebugOverlay();
}

void SDKEventManager::LevelStarted(std::int32_t _Level) {
    if (!IsReported(_Level))
        return;
    AnalyticsEvents->LogLevelStartedEvent(LevelName(_Level));
    Publisher().LevelStart(_Level, kAttempt);
}

void SDKEventManager::LevelCompleted(std::int32_t _Level, std::int32_t _Score) {
    if (!IsReported(_Level))
        return;
    AnalyticsEvents->LogLevelCompleteEvent(LevelName(_Level), _Score);
    Publisher().LevelComplete(_Level, kAttempt, _Score);
}

void SDKEventManager::LevelFailed(std::int32_t _Level) {
    if (!IsReported(_Level))
        return;
    AnalyticsEvents->LogLevelFailedEvent(LevelName(_Level));
    Publisher().LevelFail(_Level, kAttempt);
}

void SDKEventManager::LevelRestarted(std::int32_t _Level) {
    if (!IsReported(_Level))
        return;
    AnalyticsEvents->LogLevelResetEvent(LevelName(_Level));
    Publisher().LevelRestart(_Level, kAttempt);
}

void SDKEventManager::SetExperimentBucket1(std::string _BucketName) {
    AnalyticsEvents->SetExperimentBucket1(std::move(_BucketName));
}

void SDKEventManager::SetExperimentBucket2(std::string _BucketName) {
    AnalyticsEvents->SetExperimentBucket2(std::move(_BucketName));
}
