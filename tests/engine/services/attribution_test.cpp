/*
 * Checks how an attribution service starts, through its return values, its messages on stderr and
 * the records that reach its sink. A table drives the static token check by itself. Two further
 * tests hand a whole configuration to Start, one with a sink kept in memory and one with a sink
 * that writes a file, and both look for the token in what comes out.
 */
#include "engine/services/attribution.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "case_name.h"
#include "temp_folder.h"

namespace {

using engine::Attribution;
using engine::AttributionConfig;
using engine::AttributionEnvironment;
using engine::AttributionLogLevel;

struct TokenCase {
    const char* name;
    const char* token;
    bool isValid;
};

class AttributionToken : public testing::TestWithParam<TokenCase> {};

TEST_P(AttributionToken, IsTwelveLowerCaseLettersAndDigits) {
    EXPECT_EQ(Attribution::IsValidAppToken(GetParam().token), GetParam().isValid);
}

// The upper-case, dash and space rows are twelve characters long, so they are refused for a
// character and not for their length. Eleven and thirteen pin the length from both sides.
const TokenCase kTokens[] = {
    {"LettersAndDigits", "k3m9x2p7q1w5", true},
    {"DigitsOnly", "123456789012", true},
    {"UpperCase", "K3m9x2p7q1w5", false},
    {"ElevenCharacters", "k3m9x2p7q1w", false},
    {"ThirteenCharacters", "k3m9x2p7q1w55", false},
    {"Dash", "k3m9-2p7q1w5", false},
    {"Space", "k3m9x2p7q1w ", false},
    {"NonAscii", "k3m9x2p7q\xc3\xa9", false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Tokens, AttributionToken, testing::ValuesIn(kTokens), CaseName());

AttributionConfig LiveConfig(std::string token) {
    AttributionConfig config;
    config.appToken = std::move(token);
    config.environment = AttributionEnvironment::Production;
    config.logLevel = AttributionLogLevel::Info;
    config.isSendingInBackground = true;
    return config;
}

TEST(Attribution, RefusesAnInvalidTokenWithoutShowingIt) {
    auto sink = std::make_shared<engine::MemoryAnalyticsSink>();
    Attribution attribution(sink);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(attribution.Start(LiveConfig("Secret-Token-X")));
    const std::string message = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_TRUE(sink->GetRecords().empty());
    EXPECT_NE(message.find("[analytics] attribution not started"), std::string::npos) << message;
    // Searching for a piece of the token also catches a message that shows only its beginning.
    EXPECT_EQ(message.find("Secret"), std::string::npos) << message;
}

TEST(Attribution, StartsOnceAndWritesTheTokenOnlyMasked) {
    TempFolder temp;
    auto sink = std::make_shared<engine::FileAnalyticsSink>(temp.Path());
    Attribution attribution(sink);

    EXPECT_TRUE(attribution.Start(LiveConfig("k3m9x2p7q1w5")));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(attribution.Start(LiveConfig("k3m9x2p7q1w5")));
    testing::internal::GetCapturedStderr();

    // The service and its sink are still alive here, so the record must reach the file without
    // waiting for a destructor.
    std::ifstream in(temp.Path() / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    // The whole file is compared, so key order and the final newline count, and a line added by
    // the refused second Start would fail. The mask keeps two characters: k3m9x2p7q1w5 becomes
    // ****w5.
    const std::string expected =
        R"({"args":{"app_token":"****w5","environment":"production","log_level":"info",)"
        R"("send_in_background":true},"call":"start","service":"attribution"})"
        "\n";
    EXPECT_EQ(text.str(), expected);
}

}  // namespace
