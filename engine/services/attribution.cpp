/*
 * Starts the attribution service at most once per instance and records that start through the
 * sink. Start checks the started flag, then the form of the token, and only then sets the flag and
 * sends one record, so a refused token leaves the service free to be started later. The token is
 * masked before it goes into the record, and the enum values are written as lower-case words.
 */
#include "engine/services/attribution.h"

#include <algorithm>

#include "engine/services/detail/warn.h"

#ifndef SLINGSWARM_ATTRIBUTION_TOKEN
#error "SLINGSWARM_ATTRIBUTION_TOKEN must be defined by the build (a CMake cache variable)"
#endif

namespace engine {

namespace {
constexpr std::string_view kPrefix = "[analytics]";
}

std::string_view ToString(AttributionEnvironment environment) {
    switch (environment) {
        case AttributionEnvironment::Sandbox:
            return "sandbox";
        case AttributionEnvironment::Production:
            return "production";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

std::string_view ToString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    return "unknown";
}

Attribution::Attribution(std::shared_ptr<AnalyticsSink> sink)
    : AnalyticsService(kServiceName, std::move(sink)) {}

Attribution& Attribution::Instance() {
    static Attribution instance;
    return instance;
}

std::string_view Attribution::BuildAppToken() {
    return SLINGSWARM_ATTRIBUTION_TOKEN;
}

bool Attribution::IsValidAppToken(std::string_view token) {
    // The length test is what refuses an empty token, since all_of is true for an empty range.
    // Plain character ranges keep the result independent of the locale.
    return token.size() == kAppTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string Attribution::MaskAppToken(std::string_view token) {
    // A token shorter than two characters uses its own size as the start, giving an empty tail
    // where size minus 2 would wrap round and make substr throw: "a" becomes "****", while "abcd"
    // becomes "****cd".
    return "****" + std::string(token.substr(token.size() < 2 ? token.size() : token.size() - 2));
}

bool Attribution::Start(const AttributionConfig& config) {
    if (m_IsStarted) {
        detail::Warn(kPrefix, "attribution is already started; the second start is ignored");
        return false;
    }
    if (!IsValidAppToken(config.appToken)) {
        detail::Warn(kPrefix, "attribution not started: the app token (" +
                                  std::to_string(config.appToken.size()) +
                                  " characters) must be 12 lower-case letters and digits; "
                                  "set SLINGSWARM_ATTRIBUTION_TOKEN when configuring the build");
        return false;
    }
    // Set before sending, so that a sink calling back into Start would meet the refusal above.
    m_IsStarted = true;
    Send("start", {{"app_token", MaskAppToken(config.appToken)},
                   {"environment", ToString(config.environment)},
                   {"log_level", ToString(config.logLevel)},
                   {"send_in_background", config.isSendingInBackground}});
    return true;
}

}  // namespace engine
