/*
 * Checks a map that is stored as two parallel lists, keyData and valueData, with object handles as
 * keys. OnBeforeSerialize fills the lists from the map and OnAfterDeserialize rebuilds the map
 * from the lists. ScoreKeeper takes such a map along two routes: a copy made by Instantiate, and
 * scene text that is loaded, saved and loaded again. The tests start an engine::Runtime before
 * they make or load objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/assets/asset_writer.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "game/util/observer_dictionaries.h"
#include "game/util/serialized_dictionary.h"

using engine::GameObject;
using engine::Handle;

// The named forms build with their key and value types only declared.
static_assert(std::is_default_constructible_v<AmmoMovementObserverDictionary>);
static_assert(std::is_default_constructible_v<AmmoCollisionObserverDictionary>);
static_assert(std::is_default_constructible_v<SliceEnemyDictionary>);

namespace {
class ScoreDictionary : public SerializedDictionary<Handle<GameObject>, int> {};

// Holds a dictionary the way the weapon observers do, passing the notifications on.
class ScoreKeeper : public engine::Component {
public:
    // A pair set before any load, which a load must replace.
    ScoreKeeper() { m_Scores[Handle<GameObject>()] = -1; }
    ScoreDictionary m_Scores;
    // Without this call the lists would be stored as they were last filled, not as the map stands
    // now.
    void OnBeforeSerialize() override { m_Scores.OnBeforeSerialize(); }
    // Without this call the lists would arrive but the map would keep the constructor's pair.
    void OnAfterDeserialize() override { m_Scores.OnAfterDeserialize(); }
    // The name given here is the one the scene text uses under "fields".
    static void Reflect(engine::TypeBuilder<ScoreKeeper>& t) { t.Field("m_Scores", &ScoreKeeper::m_Scores); }
};
}  // namespace
ENGINE_REGISTER_COMPONENT(ScoreKeeper, engine::Component)

namespace {
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}
}  // namespace

TEST(SerializedDictionary, ACopyOfItsComponentCarriesThePairsWithKeysRemappedIntoTheCopy) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* inner = Child(root, "inner");
    GameObject* outer = GameObject::Create("outer");
    auto* keeper = root->AddComponent<ScoreKeeper>();
    // One key lies inside the copied tree and one outside it, so only the first has a counterpart
    // to be remapped to.
    keeper->m_Scores[inner] = 4;
    keeper->m_Scores[outer] = 7;

    GameObject* copy = engine::Instantiate(root);
    const auto& scores = copy->GetComponent<ScoreKeeper>()->m_Scores;
    // inner is the only child of root, so child 0 of the copy is its counterpart.
    GameObject* copiedInner = copy->GetTransform()->GetChild(0)->GetGameObject();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores.at(copiedInner), 4);
    EXPECT_EQ(scores.at(outer), 7);
    // The original must not remain as a key beside its copy.
    EXPECT_FALSE(scores.contains(inner));
}

TEST(SerializedDictionary, StoringMirrorsTheMapIndexForIndexAndForgetsRemovedPairs) {
    engine::Runtime rt;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    ScoreDictionary d;
    d[a] = 1;
    d[b] = 2;
    d[c] = 3;
    d.OnBeforeSerialize();
    ASSERT_EQ(d.keyData.size(), 3u);
    d.erase(b);
    // The lists have to be emptied before they are filled again; appending would leave 3 + 2 = 5
    // entries.
    d.OnBeforeSerialize();
    ASSERT_EQ(d.keyData.size(), 2u);
    ASSERT_EQ(d.valueData.size(), 2u);
    // No order is assumed: it is enough that index i of both lists belongs to the same pair.
    for (std::size_t i = 0; i < d.keyData.size(); ++i) {
        EXPECT_NE(d.keyData[i].Get(), b);
        EXPECT_EQ(d.at(d.keyData[i]), d.valueData[i]);
    }

    d.clear();
    d.OnBeforeSerialize();
    EXPECT_TRUE(d.keyData.empty());
    EXPECT_TRUE(d.valueData.empty());
}

TEST(SerializedDictionary, AKeyWhoseObjectIsGoneIsDroppedWhenACopyLoads) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* kept = GameObject::Create("kept");
    GameObject* doomed = GameObject::Create("doomed");
    auto* keeper = root->AddComponent<ScoreKeeper>();
    keeper->m_Scores[kept] = 1;
    keeper->m_Scores[doomed] = 2;
    // The keeper's own map still has both pairs after this; the dead key drops out on the way into
    // the copy.
    engine::Destroy(doomed);

    GameObject* copy = engine::Instantiate(root);
    const auto& scores = copy->GetComponent<ScoreKeeper>()->m_Scores;
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.at(kept), 1);
    // The dropped key must not come through as an empty handle either.
    EXPECT_FALSE(scores.contains(Handle<GameObject>()));
}

TEST(SerializedDictionary, APairWhoseKeyObjectIsGoneIsStillRemovedByThatKey) {
    engine::Runtime rt;
    ScoreDictionary scores;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    // The handles are made while the objects live, because they have to serve as keys after the
    // objects are gone.
    const Handle<GameObject> firstKey(first);
    const Handle<GameObject> secondKey(second);
    scores[firstKey] = 1;
    scores[secondKey] = 2;
    engine::Destroy(first);
    engine::Destroy(second);
    // Both keys are dead now; each still names its own pair and no other.
    ASSERT_FALSE(firstKey);
    EXPECT_EQ(scores.at(firstKey), 1);
    EXPECT_EQ(scores.at(secondKey), 2);
    // A dead handle and a default one both read false, yet they must not compare as the same key.
    EXPECT_FALSE(scores.contains(Handle<GameObject>()));
    EXPECT_EQ(scores.erase(firstKey), 1u);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores.contains(secondKey));
}

namespace {

// The map read back from a scene: each pair as (key object's name, value).
using Pairs = std::vector<std::pair<std::string, int>>;

Pairs Sorted(const ScoreDictionary& d) {
    Pairs out;
    for (const auto& [key, value] : d) out.emplace_back(key ? key->GetName() : "<none>", value);
    std::sort(out.begin(), out.end());
    return out;
}

// Both arguments are raw JSON lists, so a case can pass lists of unequal length or a null key.
std::string SceneWithScores(const std::string& keys, const std::string& values) {
    return R"({ "objects": [ { "name": "a", "id": "a" }, { "name": "b", "id": "b" }, { "name": "c", "id": "c" },
        { "name": "Keeper", "components": [ { "type": "ScoreKeeper", "fields": { "m_Scores": {
          "keyData": )" + keys + R"(, "valueData": )" + values + R"( } } } ] } ] })";
}

// Loads scene text as the scene manager loads a level, and returns its keeper.
ScoreKeeper* Load(const std::string& text) {
    // Gives each load a scene name of its own, dictionary1, dictionary2 and so on, so that a
    // second load in one test does not reuse the first one's registration.
    static int count = 0;
    const std::string name = "dictionary" + std::to_string(++count);
    engine::SceneManager::Register(name, [text, name](engine::Scene& into, std::string& error) {
        return engine::AssetLibrary::LoadSceneText(text, name + ".scene.json", into, error);
    });
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(name, &error)) << error;
    // Null when the scene has no keeper, which is why the callers assert on the result before
    // using it.
    return engine::FindObjectOfType<ScoreKeeper>();
}

// Stores the active scene, which in these tests is the one the latest Load brought in.
std::string Save() {
    std::string json, error;
    EXPECT_TRUE(engine::SaveScene(*engine::SceneManager::GetActiveScene(), json, error)) << error;
    return json;
}

struct ListCase {
    // Becomes part of the test name, so it must be unique and hold only letters and digits.
    const char* label;
    std::string keys, values;
    // Has to be written in sorted order, since it is compared with the result of Sorted.
    Pairs loaded;
};

// Pairs are formed index by index up to the end of the shorter list. Keys a, b, a with 1, 2, 3 set
// a to 1, b to 2 and then a to 3. A null key still uses up its index, so in the last case b gets 2
// and not 1.
const ListCase kListCases[] = {
    {"EmptyListsMakeAnEmptyMap", "[]", "[]", {}},
    {"PairsFollowTheirIndex", R"([{ "ref": "b" }, { "ref": "c" }])", "[5, 6]", {{"b", 5}, {"c", 6}}},
    {"ARepeatedKeyTakesTheLaterValue", R"([{ "ref": "a" }, { "ref": "b" }, { "ref": "a" }])", "[1, 2, 3]",
     {{"a", 3}, {"b", 2}}},
    {"AKeyWithoutAValueIsLeftOut", R"([{ "ref": "a" }, { "ref": "b" }, { "ref": "c" }])", "[1, 2]",
     {{"a", 1}, {"b", 2}}},
    {"AValueWithoutAKeyIsLeftOut", R"([{ "ref": "a" }])", "[1, 2]", {{"a", 1}}},
    {"AKeyThatResolvesToNothingIsSkipped", R"([null, { "ref": "b" }])", "[1, 2]", {{"b", 2}}},
};

class DictionaryFileTest : public ::testing::TestWithParam<ListCase> {};

}  // namespace

TEST_P(DictionaryFileTest, LoadsFromTheStoredListsAndStoresTheMapBack) {
    engine::Runtime rt;
    const ListCase& c = GetParam();
    ScoreKeeper* keeper = Load(SceneWithScores(c.keys, c.values));
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(Sorted(keeper->m_Scores), c.loaded);
    // The constructor's pair is gone: loading replaces the map.
    EXPECT_FALSE(keeper->m_Scores.contains(Handle<GameObject>()));

    // Storing writes the map as it is, so a second load gives the same pairs from lists
    // of the map's size.
    ScoreKeeper* again = Load(Save());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Sorted(again->m_Scores), c.loaded);
    // With the repeated key the first text had three entries, but the map of two is what gets
    // saved, so two come back.
    EXPECT_EQ(again->m_Scores.keyData.size(), c.loaded.size());
    EXPECT_EQ(again->m_Scores.valueData.size(), c.loaded.size());
}

INSTANTIATE_TEST_SUITE_P(SerializedDictionary, DictionaryFileTest, ::testing::ValuesIn(kListCases),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(SerializedDictionary, StoringAfterARemovalLeavesNoTraceOfThePair) {
    engine::Runtime rt;
    ScoreKeeper* keeper =
        Load(SceneWithScores(R"([{ "ref": "a" }, { "ref": "b" }, { "ref": "c" }])", "[1, 2, 3]"));
    ASSERT_NE(keeper, nullptr);
    // The first pair may be any of the three, so the test records what is left instead of naming
    // it.
    keeper->m_Scores.erase(keeper->m_Scores.begin());
    // Names and values are taken out before the next load, so the comparison no longer needs the
    // old keeper.
    const Pairs left = Sorted(keeper->m_Scores);

    ScoreKeeper* again = Load(Save());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Sorted(again->m_Scores), left);
    // The lists must have shrunk as well, 3 - 1 = 2, not just the map.
    EXPECT_EQ(again->m_Scores.keyData.size(), 2u);
}
