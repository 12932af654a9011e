/*
 * Checks that assets survive being read, written and read again. One scene text with every field
 * kind is compared value by value after loading, then saved and reloaded to show that the scene
 * and its text stay equal. Further tests write back a prefab and a data asset, make a save fail on
 * a reference it cannot store, and follow the order of notifications around loading and saving.
 */
#include <cmath>

#include "asset_fixture.h"
#include "engine/assets/asset_writer.h"
#include "engine/core/scene_manager.h"

using namespace engine;
using namespace assets_test;

namespace {

// Every field kind, with values other than the defaults, and references that point
// forward, backward, into a child, to a prefab and to a data asset.
const char* kEveryKind = R"({
  "objects": [
    {
      "name": "Holder", "id": "holder", "layer": "Weapon", "tag": "Enemy",
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [
        { "type": "Everything", "fields": {
            "m_Bool": true, "m_Int": -7, "m_Float": 0.1, "m_String": "hello",
            "m_Mood": "Sleepy",
            "m_V2": [1, 2], "m_V3": [1, 2, 3], "m_V4": [1, 2, 3, 4],
            "m_Rotation": [10, 20, 30],
            "m_Colour": "#ff800040",
            "m_Mask": ["Enemy", "Ground"],
            "m_Object": { "ref": "target" },
            "m_Transform": { "ref": "child" },
            "m_Receiver": { "ref": "target" },
            "m_Settings": { "asset": "data/settings.asset.json" },
            "m_Prefab": { "prefab": "prefabs/thing.prefab.json" },
            "m_Curve": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": "Infinity" },
                         { "time": 1, "value": 5, "inTangent": -1 } ],
            "m_Gradient": { "mode": "Fixed",
                            "colourKeys": [ { "time": 0, "colour": "#ff0000" }, { "time": 1, "colour": [0, 1, 0] } ],
                            "alphaKeys": [ { "time": 0.5, "alpha": 0.25 } ] },
            "m_OnClick": [
              { "target": { "ref": "target" }, "operation": "Hit" },
              { "target": { "ref": "target", "component": "Receiver" }, "operation": "SetCount", "argument": 4 },
              { "target": { "ref": "second" }, "operation": "Say", "argument": "hi" },
              { "target": { "ref": "target" }, "operation": "Scale", "argument": 0.5 },
              { "target": { "ref": "target" }, "operation": "Toggle", "argument": true },
              { "target": { "ref": "target" }, "operation": "Point", "argument": { "ref": "holder" } }
            ],
            "m_Ints": [3, 1, 2],
            "m_Objects": [ { "ref": "child" }, null, { "ref": "holder" } ],
            "m_Door": { "MoveDuration": 2.5, "EndPosition": { "ref": "child" }, "Ease": "Angry" },
            "m_Doors": [ { "Ease": "Sleepy" }, { "MoveDuration": 4 } ]
        } }
      ],
      "children": [ { "name": "Child", "id": "child", "active": false } ]
    },
    {
      "name": "Target", "id": "target",
      "components": [
        { "type": "Receiver", "fields": { "m_Count": 1 } },
        { "type": "Receiver", "id": "second", "enabled": false }
      ]
    }
  ]
})";

class RoundTrip : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Both values differ from the defaults in Settings (15 and an empty list), so a field that
        // was skipped on reading cannot pass.
        Write("data/settings.asset.json", R"({ "type": "Settings", "fields": { "m_MaxLevel": 3, "m_Order": ["A", "B"] } })");
        Write("prefabs/thing.prefab.json", R"({ "root": { "name": "Thing", "components": [ { "type": "Receiver" } ] } })");
    }
};

}  // namespace

TEST_F(RoundTrip, ReadsEveryFieldKindAsWritten) {
    auto scene = LoadText(kEveryKind);
    GameObject* holder = Named(*scene, "Holder");
    ASSERT_TRUE(holder);
    auto* e = holder->GetComponent<Everything>();
    GameObject* target = Named(*scene, "Target");
    GameObject* child = Named(*scene, "Child");
    ASSERT_TRUE(e && target && child);

    EXPECT_EQ(holder->GetLayer(), 8);
    EXPECT_EQ(holder->GetTag(), "Enemy");
    EXPECT_FALSE(child->IsActiveSelf());
    // The angles are stored as a rotation and worked out again, so they are compared with a
    // tolerance.
    EXPECT_NEAR(glm::distance(holder->GetTransform()->GetLocalEulerAngles(), Vec3(0, 90, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(e->m_Int, -7);
    // Compared exactly, since reading "0.1" has to give the float nearest to it.
    EXPECT_EQ(e->m_Float, 0.1f);
    EXPECT_EQ(e->m_Mood, Mood::Sleepy);
    EXPECT_NEAR(glm::distance(QuatToEuler(e->m_Rotation), Vec3(10, 20, 30)), 0.0f, 1e-3f);
    // The text "#ff800040" holds red, green, blue and alpha in pairs of hex digits: 80 is 128 and
    // 40 is 64, each divided by 255.
    EXPECT_EQ(e->m_Colour, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
    // The mask has one bit for each named layer, here 9 for "Enemy" and 13 for "Ground", which
    // makes 512 + 8192 = 8704.
    EXPECT_EQ(e->m_Mask.value, (1u << 9) | (1u << 13));
    EXPECT_EQ(e->m_Object.Get(), target);
    EXPECT_EQ(e->m_Transform.Get(), child->GetTransform());
    // The file refers to the object, not to a component. Two Receivers sit on it, and the field
    // takes the first.
    EXPECT_EQ(e->m_Receiver.Get(), target->GetComponent<Receiver>());
    ASSERT_TRUE(e->m_Settings);
    EXPECT_EQ(e->m_Settings->m_MaxLevel, 3);
    ASSERT_TRUE(e->m_Prefab);
    EXPECT_EQ(e->m_Prefab->GetScene(), &m_Runtime.AssetScene());
    // JSON has no number for infinity, so the file writes it as the string "Infinity".
    EXPECT_TRUE(std::isinf(e->m_Curve.keys[0].outTangent));
    EXPECT_EQ(e->m_Curve.keys[1].inTangent, -1.0f);
    EXPECT_EQ(e->m_Gradient.mode, GradientMode::Fixed);
    EXPECT_EQ(e->m_Gradient.colourKeys[1].colour, glm::vec3(0, 1, 0));
    EXPECT_EQ(e->m_Gradient.alphaKeys[0].alpha, 0.25f);
    EXPECT_EQ(e->m_Objects[0].Get(), child);
    // A null in the list stays as an unset element, so the elements after it keep their positions.
    EXPECT_FALSE(e->m_Objects[1].IsSet());
    EXPECT_EQ(e->m_Door.EndPosition.Get(), child->GetTransform());
    EXPECT_EQ(e->m_Door.MoveDuration, 2.5f);
    // An element written without a field keeps that field's default.
    EXPECT_EQ(e->m_Doors[0].MoveDuration, 1.0f);
    EXPECT_EQ(e->m_Doors[1].Ease, Mood::Calm);
    std::vector<Receiver*> receivers = target->GetComponents<Receiver>();
    ASSERT_EQ(receivers.size(), 2u);
    // Components keep the order of the file, so index 1 is the one with the id "second", which is
    // written as disabled.
    EXPECT_FALSE(receivers[1]->IsEnabled());

    // The bindings call what they name, with their constants, in order.
    e->m_OnClick.Invoke();
    // The count starts at 1 from the file, "Hit" makes it 2 and "SetCount" then sets it to 4. In
    // the opposite order the result would be 5.
    EXPECT_EQ(receivers[0]->m_Count, 4);
    // This receiver is disabled, and the bound call reaches it all the same.
    EXPECT_EQ(receivers[1]->m_Said, "hi");
    EXPECT_EQ(receivers[0]->m_Pointed.GetObject(), holder);
}

// The saved text is not compared with the handwritten one, which may differ in layout and in
// defaults spelled out. The scenes are compared instead, and then the texts of two saves in a row.
TEST_F(RoundTrip, SavedSceneLoadsToAnEqualScene) {
    auto original = LoadText(kEveryKind);
    std::string saved, error;
    ASSERT_TRUE(SaveScene(*original, saved, error)) << error;

    auto reloaded = LoadText(saved);
    ExpectSameScene(*original, *reloaded);

    // The second generation writes the same text: nothing drifts.
    std::string again;
    ASSERT_TRUE(SaveScene(*reloaded, again, error)) << error;
    EXPECT_EQ(saved, again);
}

TEST_F(RoundTrip, PrefabAndDataAssetWriteBackToEqualFiles) {
    std::string error;
    GameObject* thing = AssetLibrary::LoadPrefab("prefabs/thing.prefab.json", error);
    ASSERT_TRUE(thing) << error;
    auto* settings = AssetLibrary::LoadDataAsset<Settings>("data/settings.asset.json", error);
    ASSERT_TRUE(settings) << error;
    // The file does not set this field. Setting it here puts a reference to a prefab into the data
    // asset that is about to be saved.
    settings->m_Template = Handle<GameObject>(thing);

    std::string prefabText, assetText;
    ASSERT_TRUE(SavePrefab(*thing, prefabText, error)) << error;
    ASSERT_TRUE(SaveDataAsset(*settings, assetText, error)) << error;
    // The library loads by path, so the texts must be files in the assets folder first. New names
    // make it read them instead of returning the objects already loaded.
    ASSERT_TRUE(WriteAssetFile("prefabs/copy.prefab.json", prefabText, error)) << error;
    ASSERT_TRUE(WriteAssetFile("data/copy.asset.json", assetText, error)) << error;

    GameObject* copy = AssetLibrary::LoadPrefab("prefabs/copy.prefab.json", error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(copy->GetName(), "Thing");
    EXPECT_TRUE(copy->GetComponent<Receiver>());
    auto* settingsCopy = AssetLibrary::LoadDataAsset<Settings>("data/copy.asset.json", error);
    ASSERT_TRUE(settingsCopy) << error;
    EXPECT_EQ(settingsCopy->m_Order, settings->m_Order);
    // The template must be stored as a reference to "thing" and lead back to that same loaded
    // prefab, not to the copy written beside it.
    EXPECT_EQ(settingsCopy->m_Template.Get(), thing);
}

TEST_F(RoundTrip, ARefusedReferenceFailsTheSaveInsteadOfVanishing) {
    auto scene = LoadText(R"({ "objects": [ { "name": "A", "components": [ { "type": "Everything" } ] } ] })");
    // Lives in the active scene, while the scene to be saved is a separate one, so the file being
    // written has no id that could stand for it.
    GameObject* outsider = m_Runtime.ActiveScene()->CreateObject("Outsider");
    Named(*scene, "A")->GetComponent<Everything>()->m_Object = Handle<GameObject>(outsider);
    std::string saved, error;
    EXPECT_FALSE(SaveScene(*scene, saved, error));
    // The message has to name both the object that cannot be stored and the field that refers to
    // it.
    EXPECT_NE(error.find("Outsider"), std::string::npos) << error;
    EXPECT_NE(error.find("m_Object"), std::string::npos) << error;
}

TEST_F(RoundTrip, NotificationsRunAfterFieldsAreFilledAndBeforeStoring) {
    // "First" refers to "Second", which comes later in the file, so its handle can only be filled
    // once both objects exist.
    Write("scenes/n.scene.json", R"({ "objects": [
        { "name": "First", "components": [ { "type": "Notified", "fields": { "m_Value": 7, "m_Other": { "ref": "second" } } } ] },
        { "name": "Second", "id": "second", "components": [ { "type": "Notified", "fields": { "m_Value": 8 } } ] }
    ] })");
    // Loaded through SceneManager because the fixture's own Load gives a scene that is not live,
    // and this test needs Awake to run.
    SceneManager::Register("N", [](Scene& into, std::string& error) {
        return AssetLibrary::LoadScene("scenes/n.scene.json", into, error);
    });
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("N", &error)) << error;
    // Every after-load sees its own fields and its forward references, before any Awake.
    EXPECT_EQ(Notified::s_Log, (std::vector<std::string>{"after First value=7 other=Second", "after Second value=8",
                                                          "awake First", "awake Second"}));

    // Emptied so that the next comparison sees only what saving adds.
    Notified::s_Log.clear();
    std::string saved;
    // Saving first lets each component fill "m_Stored" from "m_Value". For "First" the value 7
    // gives {7, 8}, and that list is looked for in the text below.
    ASSERT_TRUE(SaveScene(*SceneManager::GetActiveScene(), saved, error)) << error;
    EXPECT_EQ(Notified::s_Log, (std::vector<std::string>{"before First", "before Second"}));
    // What the before-storing notification filled is what got written.
    EXPECT_NE(saved.find("\"m_Stored\": [7, 8]"), std::string::npos) << saved;
    SceneManager::ClearRegistry();
}
