/*
 * Tests how prefab files turn into objects: as instances in a scene with overrides, as prefabs
 * nested in prefabs, as shared originals in the asset scene, and as copies made at run time. The
 * fixture writes an enemy that refers to its own parts and a squad that holds and overrides that
 * enemy. Much of the checking is on references, which must lead into the instance or copy they
 * belong to, while those to data assets keep leading to the shared object.
 */
#include "asset_fixture.h"
#include "engine/core/find.h"

using namespace engine;
using namespace assets_test;

namespace {

// The two prefabs give the same fields different values at each level, so a result shows which
// level it came from: "m_Int" is 1 in the enemy and 5 in the squad.
class Prefabs : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Write("data/settings.asset.json", R"({ "type": "Settings", "fields": { "m_MaxLevel": 9 } })");
        // An enemy whose component points at its own head, at a data asset and at itself.
        Write("prefabs/enemy.prefab.json", R"({ "root": {
            "name": "Enemy", "id": "root", "layer": "Enemy",
            "components": [ { "type": "Everything", "fields": {
                "m_Int": 1, "m_Float": 1.5,
                "m_Transform": { "ref": "head" }, "m_Object": { "ref": "root" },
                "m_Settings": { "asset": "data/settings.asset.json" },
                "m_Door": { "MoveDuration": 3, "Ease": "Angry" },
                "m_OnClick": [ { "target": { "ref": "head" }, "operation": "Hit" } ] } } ],
            "children": [ { "name": "Head", "id": "head", "transform": { "position": [0, 2, 0] },
                            "components": [ { "type": "Receiver" } ] } ] } })");
        // A squad holding one enemy, with its own overrides of it.
        Write("prefabs/squad.prefab.json", R"({ "root": {
            "name": "Squad",
            "children": [ { "prefab": "prefabs/enemy.prefab.json", "id": "e1",
                            "overrides": [ { "component": "Everything", "fields": { "m_Int": 5, "m_Float": 5.5 } },
                                           { "target": "head", "transform": { "position": [0, 3, 0] } } ] } ] } })");
    }
};

}  // namespace

TEST_F(Prefabs, InstanceTakesFieldAndTransformOverridesAndKeepsTheRest) {
    // The instance's own id comes first in a path to an inner object, so "boss/head" means the
    // object with id "head" inside the instance "boss".
    auto scene = LoadText(R"({ "objects": [
        { "prefab": "prefabs/enemy.prefab.json", "id": "boss", "name": "Boss",
          "transform": { "position": [0, 0, 30] },
          "overrides": [
            { "component": "Everything", "fields": { "m_Int": 40, "m_Door": { "MoveDuration": 9 } } },
            { "target": "head", "transform": { "scale": [2, 2, 2] }, "active": false } ] },
        { "name": "Watcher", "components": [ { "type": "Everything", "fields": { "m_Transform": { "ref": "boss/head" } } } ] }
    ] })");
    GameObject* boss = Named(*scene, "Boss");
    ASSERT_TRUE(boss);
    auto* e = boss->GetComponent<Everything>();
    Transform* head = boss->GetTransform()->Find("Head");
    ASSERT_TRUE(e && head);

    // The prefab says 1 and the override 40, while "m_Float" is not overridden and keeps the
    // prefab's 1.5.
    EXPECT_EQ(e->m_Int, 40);
    EXPECT_EQ(e->m_Float, 1.5f);
    // A record overridden by one key keeps the prefab's other keys.
    EXPECT_EQ(e->m_Door.MoveDuration, 9.0f);
    EXPECT_EQ(e->m_Door.Ease, Mood::Angry);
    EXPECT_EQ(boss->GetTransform()->GetLocalPosition(), Vec3(0, 0, 30));
    // Layer 9 is the fixture's number for "Enemy", taken from the prefab's root because the
    // instance names no layer.
    EXPECT_EQ(boss->GetLayer(), 9);
    // The override of the head gives only a scale, so the prefab's position has to survive it.
    EXPECT_EQ(head->GetLocalPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(head->GetLocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(head->GetGameObject()->IsActiveSelf());
    // Inner references point into this instance, not into the prefab.
    EXPECT_EQ(e->m_Transform.Get(), head);
    EXPECT_EQ(e->m_Object.Get(), boss);
    // The file names only the object "head" as target, and the handle ends up at its Receiver, the
    // component that has the operation "Hit".
    EXPECT_EQ(e->m_OnClick.bindings[0].target.Get(), head->GetComponent<Receiver>());
    EXPECT_EQ(Named(*scene, "Watcher")->GetComponent<Everything>()->m_Transform.Get(), head);
}

// "m_Float" goes from 1.5 in the enemy to 5.5 in the squad and 9.5 in the scene, and the outermost
// value must win. "m_Int" is not touched by the scene, so it stops at the squad's 5.
TEST_F(Prefabs, NestedOverridesApplyFromTheInnermostOut) {
    // The target "e1" is the id the squad gives its enemy. A reference from outside adds one id
    // per level, hence "squad/e1/head".
    auto scene = LoadText(R"({ "objects": [
        { "prefab": "prefabs/squad.prefab.json", "id": "squad",
          "overrides": [ { "target": "e1", "component": "Everything", "fields": { "m_Float": 9.5 } } ] },
        { "name": "Watcher", "components": [ { "type": "Everything", "fields": { "m_Transform": { "ref": "squad/e1/head" } } } ] }
    ] })");
    // Neither the squad nor the scene renames the instance, so it still has the name of the enemy
    // prefab's root.
    GameObject* enemy = Named(*scene, "Enemy");
    ASSERT_TRUE(enemy);
    auto* e = enemy->GetComponent<Everything>();
    EXPECT_EQ(enemy->GetTransform()->GetParent()->GetGameObject()->GetName(), "Squad");
    EXPECT_EQ(e->m_Int, 5);        // the squad's override of the enemy
    EXPECT_EQ(e->m_Float, 9.5f);   // the scene's override wins over the squad's
    Transform* head = enemy->GetTransform()->Find("Head");
    // The height of 3 comes from the squad's override and replaces the prefab's 2.
    EXPECT_EQ(head->GetLocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(e->m_Transform.Get(), head);
    EXPECT_EQ(Named(*scene, "Watcher")->GetComponent<Everything>()->m_Transform.Get(), head);
}

TEST_F(Prefabs, LoadOnceIntoTheAssetSceneWhereNothingWakes) {
    std::string error;
    GameObject* a = AssetLibrary::LoadPrefab("prefabs/enemy.prefab.json", error);
    // A different spelling of the same path must give the same object, so paths have to be brought
    // to one form before the lookup.
    GameObject* b = AssetLibrary::LoadPrefab("./prefabs//enemy.prefab.json", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetScene(), &m_Runtime.AssetScene());
    // The field starts at -1 and Awake would have set it to the prefab's "m_Int" of 1.
    EXPECT_EQ(a->GetComponent<Everything>()->m_AwakeSawInt, -1);
    // A search for live objects must not find prefabs, though one with this component is loaded.
    EXPECT_EQ(FindObjectOfType<Everything>(), nullptr);
    // The data asset is one object for everyone who refers to it.
    EXPECT_EQ(a->GetComponent<Everything>()->m_Settings.Get(),
              AssetLibrary::LoadDataAsset<Settings>("data/settings.asset.json", error));
}

TEST_F(Prefabs, InstantiatedCopyPointsIntoItselfAndKeepsOuterReferences) {
    std::string error;
    GameObject* prefab = AssetLibrary::LoadPrefab("prefabs/enemy.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    // Kept so that the copy can be compared with the prefab, and the prefab checked for changes,
    // after the copying.
    auto* original = prefab->GetComponent<Everything>();

    GameObject* copy = Instantiate(prefab);
    ASSERT_TRUE(copy);
    auto* e = copy->GetComponent<Everything>();
    Transform* head = copy->GetTransform()->Find("Head");
    EXPECT_EQ(copy->GetScene(), m_Runtime.ActiveScene());
    EXPECT_EQ(e->m_AwakeSawInt, 1);  // fields were copied before the copy woke
    EXPECT_EQ(e->m_Transform.Get(), head);
    EXPECT_EQ(e->m_Object.Get(), copy);
    EXPECT_EQ(e->m_OnClick.bindings[0].target.Get(), head->GetComponent<Receiver>());
    // The data asset lies outside the copied tree, so the copy shares it and does not get one of
    // its own.
    EXPECT_EQ(e->m_Settings.Get(), original->m_Settings.Get());
    // The prefab itself is untouched.
    EXPECT_EQ(original->m_Transform->GetGameObject()->GetScene(), &m_Runtime.AssetScene());
    // One and not two: the copy is counted, and the prefab in the asset scene is not.
    EXPECT_EQ(FindObjectsOfType<Everything>().size(), 1u);
}

// A field that points to a prefab does not build an instance of it, so a prefab may name itself
// here. Using itself as a child or root would never end, and is refused as a cycle.
TEST_F(Prefabs, APrefabMayReferToItselfAsATemplate) {
    Write("prefabs/self.prefab.json", R"({ "root": { "name": "Self", "components": [
        { "type": "Everything", "fields": { "m_Prefab": { "prefab": "prefabs/self.prefab.json" } } } ] } })");
    std::string error;
    GameObject* self = AssetLibrary::LoadPrefab("prefabs/self.prefab.json", error);
    ASSERT_TRUE(self) << error;
    // The handle must lead to the object being loaded, not to a second one read from the same
    // file.
    EXPECT_EQ(self->GetComponent<Everything>()->m_Prefab.Get(), self);
}
