/*
 * Checks what the game's level, experiment and design reports write to the analytics record, and
 * that start-up work is not repeated when scenes change. Each test loads a small scene built in
 * code that holds just the two reporting components, calls them and compares the complete list of
 * records, so order and unwanted extras count as well. Loading a scene writes records of its own,
 * which is why tests of single reports clear the list after Load and before the first call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services/attribution.h"
#include "engine/services/case_name.h"
#include "game/analytics/analytics_events.h"
#include "game/analytics/attribution_host.h"
#include "game/analytics/sdk_event_manager.h"
#include "game/game_test.h"

namespace {

using engine::AnalyticsRecord;
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// Builds the record expected on the game-analytics side, where the level's name goes into the
// second progression field and the first stays fixed. A score is not included; the caller adds it,
// as only the Complete report carries one.
AnalyticsRecord Progression(const char* status, const std::string& level) {
    return {"progress",
            "progression",
            {{"status", status}, {"progression01", "world01"}, {"progression02", level}}};
}
// The default is an empty object and not null, because the two are different values when json is
// compared.
AnalyticsRecord Publisher(const char* call, json args = json::object()) {
    return {"publisher", call, std::move(args)};
}

// A level scene's analytics object, alone in its scene.
void RegisterAnalyticsScene(const std::string& name) {
    // The function is run on every load of the scene, so loading LevelA a second time builds new
    // components and does not bring back the earlier ones.
    engine::SceneManager::Register(name, [](engine::Scene&, std::string&) {
        engine::GameObject* sdk = engine::GameObject::Create("SDK");
        sdk->AddComponent<SDKEventManager>();
        sdk->AddComponent<AnalyticsEvents>();
        return true;
    });
}

class SDKEventManagerTest : public GameTest {
protected:
    void SetUp() override {
        // The boot scene would have started the service before any level report.
        engine::ProgressAnalytics::Instance().Initialize();
        // Initialize leaves a record too. It has to go, because the start-up test compares the
        // calls from here on without clearing the list itself.
        m_Analytics->Clear();
        RegisterAnalyticsScene("LevelA");
        RegisterAnalyticsScene("LevelB");
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        // The components start in the first frame after the load, so what they report at their
        // start is on record only once this step has run.
        m_Runtime.Step(kFrame);
    }
    // Found anew on each call, since a load brings another component and a kept reference would
    // point at the one from the earlier scene.
    SDKEventManager& Reports() { return *engine::FindObjectOfType<SDKEventManager>(); }
    AnalyticsEvents& Events() { return *engine::FindObjectOfType<AnalyticsEvents>(); }
    std::vector<AnalyticsRecord> Records() const { return m_Analytics->GetRecords(); }
};

struct FilterCase {
    std::string name;
    std::int32_t level;
    std::int32_t score;
    bool isReported;
};

class LevelReports : public SDKEventManagerTest,
                     public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LevelReports, GoToGameAnalyticsFirstThenThePublisherUpToLevel300) {
    const FilterCase& c = GetParam();
    Load("LevelA");
    m_Analytics->Clear();

    // All four reports expect attempt 1: neither the failure nor the restart has raised the number
    // by the time the restart is reported.
    Reports().LevelStarted(c.level);
    Reports().LevelCompleted(c.level, c.score);
    Reports().LevelFailed(c.level);
    Reports().LevelRestarted(c.level);

    // Stays empty for a level above 300, which then demands that neither the game-analytics side
    // nor the publisher receives anything.
    std::vector<AnalyticsRecord> expected;
    if (c.isReported) {
        const std::string name = "level" + std::to_string(c.level);
        AnalyticsRecord complete = Progression("Complete", name);
        // Added even when it is 0, so a score of zero must be written out and not dropped as if
        // there were none.
        complete.args["score"] = c.score;
        expected = {
            Progression("Start", name),
            Publisher("level_start", {{"level", c.level}, {"attempt", 1}}),
            complete,
            Publisher("level_complete", {{"level", c.level}, {"attempt", 1}, {"score", c.score}}),
            Progression("Fail", name),
            Publisher("level_fail", {{"level", c.level}, {"attempt", 1}}),
            // The game-analytics side has no reset report.
            Publisher("level_restart", {{"level", c.level}, {"attempt", 1}}),
        };
    }
    EXPECT_EQ(Records(), expected);
}

// 300 and 301 stand on either side of the limit, which shows that the limit itself is still
// reported.
const FilterCase kFilterCases[] = {
    {"FirstLevelWithAScoreOfZero", 1, 0, true},
    {"Level300IsTheLastReported", 300, 25, true},
    {"Level301IsNotReported", 301, 5, false},
};
INSTANTIATE_TEST_SUITE_P(Levels, LevelReports, ::testing::ValuesIn(kFilterCases), CaseName());

// LevelA is loaded twice, so both a new scene and a return to a known one are covered. Three loads
// must give one game start but three requests to hide the overlay.
TEST_F(SDKEventManagerTest, StartUpHookRunsOnceAcrossSceneLoadsAndEachLevelSceneHidesTheOverlay) {
    Load("LevelA");
    Load("LevelB");
    Load("LevelA");

    const std::vector<AttributionHost*> hosts = engine::FindObjectsOfType<AttributionHost>();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0]->GetObjectName(), "Attribution");
    // Being in the persistent scene is what lets the host outlive the loads; in a level scene it
    // would go away with that scene.
    EXPECT_EQ(hosts[0]->GetGameObject()->GetScene(), &m_Runtime.PersistentScene());
    EXPECT_TRUE(engine::Attribution::Instance().IsStarted());
    EXPECT_EQ(
        AnalyticsCalls(),
        (std::vector<std::string>{"publisher.game_start", "publisher.hide_debug_overlay",
                                  "publisher.hide_debug_overlay", "publisher.hide_debug_overlay"}));
}

TEST_F(SDKEventManagerTest, ExperimentBucketsSetTheTwoCustomDimensions) {
    Load("LevelA");
    m_Analytics->Clear();
    Reports().SetExperimentBucket1("bucket-a");
    Reports().SetExperimentBucket2("bucket-b");
    EXPECT_EQ(Records(), (std::vector<AnalyticsRecord>{
                             {"progress", "custom_dimension_01", {{"dimension", "bucket-a"}}},
                             {"progress", "custom_dimension_02", {{"dimension", "bucket-b"}}},
                         }));
}

// The report to call is held as a pointer to a member function, so one test body serves all the
// events. The event field is the full name expected, with the level already in it.
struct DesignCase {
    std::string name;
    void (AnalyticsEvents::*send)(std::int32_t);
    std::int32_t level;
    std::string event;
};

class DesignEvents : public SDKEventManagerTest,
                     public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignEvents, CarryTheLevelInTheNameAndTheValueOne) {
    Load("LevelA");
    m_Analytics->Clear();
    (Events().*GetParam().send)(GetParam().level);
    EXPECT_EQ(Records(),
              (std::vector<AnalyticsRecord>{
                  {"progress", "design", {{"event", GetParam().event}, {"value", 1.0}}}}));
}

// The names are written out because they follow no common pattern: the level appears as Level_3,
// Level7 or Level12_Enter. Level 301 is here on purpose: design events are recorded beyond the
// limit of 300 that holds for the level reports.
const DesignCase kDesignCases[] = {
    {"LowSimilarity", &AnalyticsEvents::LogLowSimilarityEvent, 3,
     "Success_Events:Low_Similarity_Finish_25:Low_Similarity_Level_3"},
    {"GemRV", &AnalyticsEvents::GemRV, 1, "RV:Island_Bonus_Gem_RV:Island_RV_Level1"},
    {"GemRVMarket", &AnalyticsEvents::GemRVMarket, 40, "RV:Island_Bonus_Gem_RV:Market_RV_Level40"},
    {"GemThreeX", &AnalyticsEvents::GemThreeX, 7, "RV:3X_Claimed:3X_Level7"},
    {"FakeVIPUpgrade", &AnalyticsEvents::FakeVIPUpgrade, 301,
     "RV:VIP_Fake_Claimed:VIP_Fake_Level301"},
    {"DollVIPUpgrade", &AnalyticsEvents::DollVIPUpgrade, 9, "RV:VIP_Doll_Claimed:VIP_Doll_Level9"},
    {"IslandSceneEnter", &AnalyticsEvents::IslandSceneEnter, 12, "Islands:Islands_Level12_Enter"},
    {"IslandSceneExit", &AnalyticsEvents::IslandSceneExit, 12, "Islands:Islands_Level12_Exit"},
};
INSTANTIATE_TEST_SUITE_P(Names, DesignEvents, ::testing::ValuesIn(kDesignCases), CaseName());

}  // namespace
