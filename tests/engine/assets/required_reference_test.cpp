/*
 * Tests when an empty required reference is a fault and where it is reported. A prefab loaded by
 * itself may leave Needy.m_Target open, and the scene that places it can fill it through an
 * override. Checking the whole folder reports a reference that stays empty, along with event
 * bindings that have no target.
 */
#include "asset_fixture.h"
#include "engine/assets/asset_checks.h"
#include "engine/core/scene_manager.h"

using namespace engine;
using namespace assets_test;

namespace {
// Leaves its target for whoever places it.
const char* kNeedyPrefab = R"({ "root": { "name": "T", "id": "t", "components": [ { "type": "Receiver" },
    { "type": "Needy", "fields": { "m_Parts": [ { "ref": "t" } ] } } ] } })";
}  // namespace

TEST_F(AssetsTest, APrefabMayLeaveARequiredReferenceForTheSceneThatPlacesIt) {
    Write("prefabs/t.prefab.json", kNeedyPrefab);
    std::string error;
    EXPECT_TRUE(AssetLibrary::LoadPrefab("prefabs/t.prefab.json", error)) << error;
    auto scene = LoadText(R"({ "objects": [ { "name": "Goal", "id": "goal" },
        { "prefab": "prefabs/t.prefab.json", "overrides": [ { "component": "Needy", "fields": { "m_Target": { "ref": "goal" } } } ] } ] })");
    ASSERT_TRUE(scene);
    // The override's ref is an id of the scene, so the prefab's component ends up pointing at an
    // object outside the prefab.
    EXPECT_EQ(Named(*scene, "T")->GetComponent<Needy>()->m_Target->GetObjectName(), "Goal");
}

TEST_F(AssetsTest, ANeededComponentMayLiveInThePersistentScene) {
    // The only Receiver is on this object, as A has none. It must exist before the scene is
    // loaded.
    GameObject* keeper = m_Runtime.PersistentScene().CreateObject("Keeper");
    keeper->AddComponent<Receiver>();
    auto scene = LoadText(R"({ "objects": [ { "name": "A", "id": "a", "components": [
        { "type": "Needy", "fields": { "m_Target": { "ref": "a" }, "m_Parts": [ { "ref": "a" } ] } } ] } ] })");
    EXPECT_TRUE(scene);
}

TEST_F(AssetsTest, CheckingTheFolderNamesEveryEmptyRequiredReferenceAndBindingWithoutATarget) {
    Write("game.json", R"({ "bootScene": "A", "scenes": { "A": "scenes/a.scene.json", "B": "scenes/b.scene.json" } })");
    Write("prefabs/t.prefab.json", kNeedyPrefab);
    // Places the prefab without an override, so nothing fills m_Target.
    Write("scenes/a.scene.json", R"({ "objects": [ { "prefab": "prefabs/t.prefab.json" } ] })");
    Write("scenes/b.scene.json", R"({ "objects": [ { "name": "B", "components": [ { "type": "Everything",
        "fields": { "m_OnClick": [ { "target": null, "operation": "Hit" } ] } } ] } ] })");
    const std::vector<std::string> problems = AssetChecks::Run(m_Root);
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    // The fault is told against the prefab, on the second line of its text where Needy stands, and
    // not against the scene that placed it.
    EXPECT_EQ(problems[0].rfind("prefabs/t.prefab.json:2:", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("Needy.m_Target is empty"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1], "scenes/b.scene.json: object \"B\": Everything.m_OnClick[0] calls Hit on no target");
}
