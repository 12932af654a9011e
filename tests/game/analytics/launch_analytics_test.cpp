// The shipped game run as its own process, so that the services start from nothing: what
// one launch writes to the analytics file of its data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/attribution.h"
#include "engine/services/temp_folder.h"
#include "support/run_app.h"

namespace {

using nlohmann::json;

TEST(Launch, StartsAttributionAndReportsTheGameStartOnceBeforeTheBootSceneWithTheTokenNeverShown) {
    TempFolder data;
    const AppRun run = RunApp("--headless --frames 10 --data-dir '" + data.Path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::ifstream in(data.Path() / "analytics.jsonl");
    std::vector<json> lines;
    std::string text;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
        text += line + "\n";
    }
    ASSERT_GE(lines.size(), 4u) << text;
    // The boot scene loads the level at the end of its first frame; the level scene's
    // components start in the next one.
    EXPECT_EQ(lines[0], (json{{"service", "attribution"},
                              {"call", "start"},
                              {"args",
                               {{"app_token", engine::Attribution::MaskAppToken(
                                                  engine::Attribution::BuildAppToken())},
                                {"environment", "production"},
                                {"log_level", "info"},
                                {"send_in_background", true}}}}));
    EXPECT_EQ(lines[1],
              (json{{"service", "publisher"}, {"call", "game_start"}, {"args", json::object()}}));
    EXPECT_EQ(lines[2],
              (json{{"service", "progress"}, {"call", "initialize"}, {"args", json::object()}}));
    EXPECT_EQ(
        lines[3],
        (json{{"service", "publisher"}, {"call", "hide_debug_overlay"}, {"args", json::object()}}));
    // The boot scene and the level scene have loaded: neither start came again.
    const auto count = [&](const char* service, const char* call) {
        return std::count_if(lines.begin(), lines.end(), [&](const json& l) {
            return l["service"] == service && l["call"] == call;
        });
    };
    EXPECT_EQ(count("attribution", "start"), 1) << text;
    EXPECT_EQ(count("publisher", "game_start"), 1) << text;

    const std::string token(engine::Attribution::BuildAppToken());
    EXPECT_EQ(text.find(token), std::string::npos) << text;
    EXPECT_EQ(run.output.find(token), std::string::npos) << run.output;
}

}  // namespace
