#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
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
    ScoreDictionary m_Scores;
    void OnBeforeSerialize() override { m_Scores.OnBeforeSerialize(); }
    void OnAfterDeserialize() override { m_Scores.OnAfterDeserialize(); }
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
    keeper->m_Scores[inner] = 4;
    keeper->m_Scores[outer] = 7;

    GameObject* copy = engine::Instantiate(root);
    const auto& scores = copy->GetComponent<ScoreKeeper>()->m_Scores;
    GameObject* copiedInner = copy->GetTransform()->GetChild(0)->GetGameObject();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores.at(copiedInner), 4);
    EXPECT_EQ(scores.at(outer), 7);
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
    d.OnBeforeSerialize();
    ASSERT_EQ(d.keyData.size(), 2u);
    ASSERT_EQ(d.valueData.size(), 2u);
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
    engine::Destroy(doomed);

    GameObject* copy = engine::Instantiate(root);
    const auto& scores = copy->GetComponent<ScoreKeeper>()->m_Scores;
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.at(kept), 1);
    EXPECT_FALSE(scores.contains(Handle<GameObject>()));
}
