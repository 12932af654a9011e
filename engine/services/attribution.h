// The mobile attribution service: a configuration and a start, once per run.
//
// The app token is a build setting (the CMake cache variable SLINGSWARM_ATTRIBUTION_TOKEN),
// never part of the source. It is checked before the start and never shown in the clear:
// messages leave it out and the record carries it masked.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/analytics_sink.h"

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

std::string_view ToString(AttributionEnvironment environment);
std::string_view ToString(AttributionLogLevel level);

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool isSendingInBackground = false;
};

class Attribution : public AnalyticsService {
public:
    static constexpr std::string_view kServiceName = "attribution";
    static constexpr std::size_t kAppTokenLength = 12;

    explicit Attribution(std::shared_ptr<AnalyticsSink> sink = FileAnalyticsSink::Shared());

    static Attribution& Instance();

    // The token this build was configured with.
    static std::string_view BuildAppToken();
    // 12 characters, each a lower-case letter or a digit.
    static bool IsValidAppToken(std::string_view token);
    // "****" and the token's last two characters, for logs.
    static std::string MaskAppToken(std::string_view token);

    // Starts the service with `config`. Refuses, with a message on standard error, a token
    // that is not valid; a second start is ignored. True when this call started it.
    bool Start(const AttributionConfig& config);
    bool IsStarted() const { return m_IsStarted; }

private:
    bool m_IsStarted = false;
};

}  // namespace engine
