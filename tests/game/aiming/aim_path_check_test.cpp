/*
 * Builds slingshots with good and broken aim setups and compares the problems reported for them
 * with the expected ones. The parameterized test turns each table row into live objects and passes
 * the active scene straight to CheckSceneAimPaths. The last test writes a small asset folder
 * instead and runs the engine's asset checks over it, which shows that the same rule reaches level
 * files and names the right one. Problems are matched by a fixed prefix plus a fragment, so the
 * rest of the wording can change freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_checks.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/case_name.h"
#include "engine/services/temp_folder.h"
#include "game/aiming/aim_path_check.h"
#include "game/aiming/slingshot_controller.h"
#include "game/game_test.h"

namespace {

struct PathEnds {
    std::string name;
    bool hasStart, hasTarget;
    // World z of each end. targetZ has no effect when hasTarget is false, while startZ still
    // places the slingshot.
    float startZ, targetZ;
    // Pieces of the expected problems, one per problem.
    std::vector<std::string> problems;
    // Rows that leave this out get a usable speed, so their problems come from the ends alone.
    float shootSpeed = SlingshotController::kFallbackShootSpeed;
};

// Expected fragments stand in the order the check reports them, since they are compared by index.
// NoTarget has both z values at 0 yet expects one problem, so a missing end must not also trigger
// the z rules. NAN fails every ordered comparison, so a plain "speed <= 0" test would let that row
// through.
const PathEnds kPathEnds[] = {
    {"TargetAheadOfAStartAtZero", true, true, 0.0f, 30.0f, {}},
    {"TargetAheadOfAStartBehindZero", true, true, -4.0f, 30.0f, {}},
    {"ZSumZero", true, true, -20.0f, 20.0f, {"add up to 0"}},
    {"TargetBehindTheStart", true, true, 0.0f, -10.0f, {"not ahead"}},
    {"TargetLevelWithTheStart", true, true, 5.0f, 5.0f, {"not ahead"}},
    {"TargetBehindAndZSumZero", true, true, 10.0f, -10.0f, {"add up to 0", "not ahead"}},
    {"NoTarget", true, false, 0.0f, 0.0f, {"m_TargetPosition is not set"}},
    {"NoAimStart", false, true, 0.0f, 30.0f, {"m_SlingshotAimStart is not set"}},
    // A group that never moves forward never reaches the target either.
    {"ZeroShootSpeed", true, true, 0.0f, 30.0f, {"m_ShootSpeed is 0"}, 0.0f},
    {"NegativeShootSpeed", true, true, 0.0f, 30.0f, {"m_ShootSpeed is -3"}, -3.0f},
    {"NotANumberShootSpeed", true, true, 0.0f, 30.0f, {"m_ShootSpeed is"}, NAN},
};

class AimPathCheck : public GameTest, public ::testing::WithParamInterface<PathEnds> {};

TEST_P(AimPathCheck, RefusesASlingshotWhoseEndsGiveNoFlight) {
    const PathEnds& c = GetParam();
    engine::GameObject* slingshot = engine::GameObject::Create("Slingshot");
    slingshot->GetTransform()->SetPosition({0.0f, 1.0f, c.startZ - 1.0f});
    auto* controller = slingshot->AddComponent<SlingshotController>();
    FieldOf<float>(*controller, "m_ShootSpeed") = c.shootSpeed;
    if (c.hasStart) {
        engine::GameObject* start = engine::GameObject::Create("Aim Start");
        start->GetTransform()->SetParent(slingshot->GetTransform(), false);
        // The parent stands at startZ - 1, so local z 1 puts the start at world startZ: for -4, -5
        // + 1. Reading the local z by mistake would give 1 in each row, and ZSumZero would then
        // add up to 21.
        start->GetTransform()->SetLocalPosition({0.0f, 1.0f, 1.0f});
        FieldOf<engine::Handle<engine::Transform>>(*controller, "m_SlingshotAimStart") = start->GetTransform();
    }
    if (c.hasTarget) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->GetTransform()->SetPosition({0.0f, 1.0f, c.targetZ});
        FieldOf<engine::Handle<engine::Transform>>(*controller, "m_TargetPosition") = target->GetTransform();
    }

    const std::vector<std::string> messages = CheckSceneAimPaths(*m_Runtime.ActiveScene());
    // Must stop the test on a mismatch, because the loop indexes c.problems by message. Rows with
    // no problems end here with an empty loop.
    ASSERT_EQ(messages.size(), c.problems.size()) << ::testing::PrintToString(messages);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].rfind("the SlingshotController on \"Slingshot\": ", 0), 0u) << messages[i];
        EXPECT_NE(messages[i].find(c.problems[i]), std::string::npos) << messages[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, AimPathCheck, ::testing::ValuesIn(kPathEnds), CaseName{});

// The stream is a temporary, so the file is flushed and closed before the call returns and can be
// read at once.
void Write(const std::filesystem::path& root, const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
}

// The aim start sits at local z 0 under a slingshot with no transform of its own, so the sign of z
// alone decides whether the target is ahead.
std::string LevelWithTargetAt(float z) {
    return R"({ "objects": [
  { "name": "Slingshot",
    "components": [ { "type": "SlingshotController",
                      "fields": { "m_SlingshotAimStart": { "ref": "start" }, "m_TargetPosition": { "ref": "target" },
                                  "m_WeaponManagerObject": { "ref": "group" } } } ],
    "children": [ { "name": "Aim Start", "id": "start", "transform": { "position": [0, 2, 0] } },
                  { "name": "Group", "id": "group", "components": [ { "type": "Rigidbody" }, { "type": "WeaponManager" } ] } ] },
  { "name": "Target", "id": "target", "transform": { "position": [0, 2, )" +
           std::to_string(z) + R"(] } } ] })";
}

TEST(AimPathAssetCheck, NamesTheLevelFileWhoseTargetIsNotAhead) {
    engine::Runtime rt;
    TempFolder folder;
    const std::filesystem::path root = folder.Path();
    Write(root, "game.json", R"({ "bootScene": "Boot",
        "scenes": { "Boot": "scenes/boot.scene.json", "Level1": "scenes/level1.scene.json",
                    "Level2": "scenes/level2.scene.json" } })");
    Write(root, "scenes/boot.scene.json", R"({ "objects": [ { "name": "Boot" } ] })");
    Write(root, "scenes/level1.scene.json", LevelWithTargetAt(30.0f));
    // With -5 the z values add up to -5, not 0, so this level breaks just the "not ahead" rule.
    Write(root, "scenes/level2.scene.json", LevelWithTargetAt(-5.0f));

    std::vector<std::string> problems = engine::AssetChecks::Run(root);
    // Only this rule's lines: the bare levels lack what other rules look for.
    std::erase_if(problems, [](const std::string& p) { return p.find("SlingshotController") == std::string::npos; });
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("scenes/level2.scene.json: the SlingshotController on \"Slingshot\": ", 0), 0u)
        << problems[0];
    EXPECT_NE(problems[0].find("not ahead"), std::string::npos) << problems[0];
}

}  // namespace
