/*
 * Checks that the two analytics services turn their calls into records of service, call name and
 * JSON arguments, and that the sinks keep them in order. Most tests use a memory sink and compare
 * the whole list, so an extra, missing or reordered record fails. The last one shares a file sink
 * between both services and reads the file back. ProgressAnalytics holds its calls until
 * Initialize, while the file sink holds them until it knows its folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/analytics_sink.h"
#include "engine/services/progress_analytics.h"
#include "engine/services/publisher_analytics.h"
#include "temp_folder.h"

namespace {

using engine::AnalyticsRecord;
using engine::ProgressionStatus;
using nlohmann::json;

// The arguments default to an empty object, not to JSON null, which would compare unequal to the
// record of a call without arguments.
AnalyticsRecord Progress(std::string call, json args = json::object()) {
    return {"progress", std::move(call), std::move(args)};
}

AnalyticsRecord Publisher(std::string call, json args = json::object()) {
    return {"publisher", std::move(call), std::move(args)};
}

TEST(ProgressAnalytics, SendsEachCallInOrderWithItsArguments) {
    // The test keeps its own shared pointer, so it can read the records after handing the sink to
    // the service.
    auto sink = std::make_shared<engine::MemoryAnalyticsSink>();
    engine::ProgressAnalytics analytics(sink);

    analytics.Initialize();
    analytics.AddProgressionEvent(ProgressionStatus::Start, "world01", "level7");
    // A score of 0 is still a score and must appear in the record; the calls without one have no
    // score key at all.
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "world01", "level7", 0);
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "world01", "level8");
    // 1.0 is exact both as float and as double, so the strict comparison below holds. A value such
    // as 0.1f would not equal 0.1 once widened.
    analytics.AddDesignEvent("RV:3X_Claimed:3X_Level7", 1.0f);
    analytics.SetCustomDimension01("bucket-a");
    analytics.SetCustomDimension02("bucket-b");

    const std::vector<AnalyticsRecord> expected = {
        Progress("initialize"),
        Progress("progression",
                 {{"status", "Start"}, {"progression01", "world01"}, {"progression02", "level7"}}),
        Progress("progression", {{"status", "Complete"},
                                 {"progression01", "world01"},
                                 {"progression02", "level7"},
                                 {"score", 0}}),
        Progress("progression",
                 {{"status", "Fail"}, {"progression01", "world01"}, {"progression02", "level8"}}),
        Progress("design", {{"event", "RV:3X_Claimed:3X_Level7"}, {"value", 1.0}}),
        Progress("custom_dimension_01", {{"dimension", "bucket-a"}}),
        Progress("custom_dimension_02", {{"dimension", "bucket-b"}}),
    };
    EXPECT_EQ(sink->GetRecords(), expected);
}

TEST(ProgressAnalytics, KeepsCallsBeforeInitialiseAndDeliversThemRightAfterIt) {
    auto sink = std::make_shared<engine::MemoryAnalyticsSink>();
    engine::ProgressAnalytics analytics(sink);

    analytics.AddProgressionEvent(ProgressionStatus::Start, "world01", "level1");
    analytics.SetCustomDimension01("early");
    EXPECT_TRUE(sink->GetRecords().empty());

    // The initialize record goes out first, then the two held calls in the order they were made,
    // so the backend never sees an event before its start.
    analytics.Initialize();
    analytics.AddDesignEvent("late", 1.0f);
    // A second call must add nothing: neither another initialize record nor the held calls again.
    analytics.Initialize();

    const std::vector<AnalyticsRecord> expected = {
        Progress("initialize"),
        Progress("progression",
                 {{"status", "Start"}, {"progression01", "world01"}, {"progression02", "level1"}}),
        Progress("custom_dimension_01", {{"dimension", "early"}}),
        Progress("design", {{"event", "late"}, {"value", 1.0}}),
    };
    EXPECT_EQ(sink->GetRecords(), expected);
}

TEST(PublisherAnalytics, SendsEachCallInOrderWithItsArguments) {
    auto sink = std::make_shared<engine::MemoryAnalyticsSink>();
    engine::PublisherAnalytics analytics(sink);

    // Unlike the progress service, this one needs no Initialize: its calls reach the sink straight
    // away.
    analytics.GameStart();
    analytics.HideDebugOverlay();
    analytics.LevelStart(7, 1);
    analytics.LevelComplete(7, 1, 0);
    analytics.LevelFail(8, 1);
    analytics.LevelRestart(8, 2, 15);

    const std::vector<AnalyticsRecord> expected = {
        Publisher("game_start"),
        Publisher("hide_debug_overlay"),
        Publisher("level_start", {{"level", 7}, {"attempt", 1}}),
        Publisher("level_complete", {{"level", 7}, {"attempt", 1}, {"score", 0}}),
        Publisher("level_fail", {{"level", 8}, {"attempt", 1}}),
        Publisher("level_restart", {{"level", 8}, {"attempt", 2}, {"score", 15}}),
    };
    EXPECT_EQ(sink->GetRecords(), expected);
}

// Parses each line as a JSON document of its own. A line that isn't valid JSON throws and fails
// the test, while a file that can't be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

TEST(FileAnalyticsSink, WritesOneLinePerCallOnceTheDataFolderIsKnown) {
    TempFolder temp;
    // One sink serves both services, so their lines share one file in the order of the calls.
    auto sink = std::make_shared<engine::FileAnalyticsSink>();
    engine::PublisherAnalytics publisher(sink);
    engine::ProgressAnalytics progress(sink);

    // Made before the folder is known, so the sink has to hold this record and write it ahead of
    // later ones.
    publisher.GameStart();
    // The data folder doesn't exist yet; only its parent does, so the sink has to create it.
    sink->SetDataFolder(temp.Path() / "data");
    progress.Initialize();
    publisher.LevelComplete(3, 1, 40);

    const auto path = temp.Path() / "data" / "analytics.jsonl";
    const std::vector<json> expected = {
        {{"service", "publisher"}, {"call", "game_start"}, {"args", json::object()}},
        {{"service", "progress"}, {"call", "initialize"}, {"args", json::object()}},
        {{"service", "publisher"},
         {"call", "level_complete"},
         {"args", {{"level", 3}, {"attempt", 1}, {"score", 40}}}},
    };
    // The sink is still alive while the file is read, so each line must have reached the file by
    // the end of its call, not when the sink closes.
    EXPECT_EQ(ReadLines(path), expected);

    // The folder may be cleared under the sink: the next call starts the file again.
    std::filesystem::remove_all(temp.Path() / "data");
    publisher.HideDebugOverlay();
    // Only the new call is in the file: the three earlier lines are gone and aren't written again.
    EXPECT_EQ(ReadLines(path).size(), 1u);
}

}  // namespace
