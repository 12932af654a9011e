/*
 * Checks how PoolScript fills, hands out and grows its lists of inactive template copies, and how
 * DisableInTime frees a copy by switching it off. PoolTest builds the entries, MakePool installs
 * them on an inactive object and then wakes it, and Copies reads back what the pool holds. No call
 * returns a copy to the pool: its active state alone marks it busy or free, so the tests steer the
 * pool with SetActive. Later tests cover exact name matching, the logging of unknown names and the
 * check of a scene's pool against PoolNames::kAll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/util/disable_in_time.h"
#include "game/util/pool_name_check.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"

using engine::GameObject;
using Details = PoolScript::SpawnDetails;

namespace {

constexpr float kFrame = 0.1f;

// A tiny level: templates live in the asset scene, as loaded prefabs do, so that they
// never wake; the pool is filled the way a scene load fills it, before it wakes.
class PoolTest : public ::testing::Test {
protected:
    // Declared before m_Parent because members initialise in declaration order: the runtime has to
    // exist when the next initialiser creates an object.
    engine::Runtime rt;
    GameObject* m_Parent = GameObject::Create("Pooled");

    GameObject* Template(const std::string& name) { return rt.AssetScene().CreateObject(name); }

    // PooledObjects stays empty here, so whatever a test later finds in it came from the pre-fill
    // or from a request.
    Details Entry(GameObject* tmpl, int count) {
        Details d;
        d.Template = tmpl;
        d.Count = count;
        d.Parent = m_Parent->GetTransform();
        return d;
    }

    // With `awake` false the pool's object stays inactive, so its pre-fill has not run.
    PoolScript* MakePool(std::vector<Details> list, bool awake = true) {
        GameObject* go = GameObject::Create("Pool");
        // The object has to be inactive before the component is added; otherwise the pool would
        // wake with an empty list and have nothing to pre-fill.
        go->SetActive(false);
        auto* pool = go->AddComponent<PoolScript>();
        // The entries go in through reflection, so this string has to match the field name that
        // PoolScript registers.
        const engine::FieldInfo* field = pool->GetType()->FindField("SpawnDetailsList");
        *static_cast<std::vector<Details>*>(field->Get(static_cast<engine::Object*>(pool))) = std::move(list);
        if (awake) go->SetActive(true);
        return pool;
    }

    // Resolves the handles into a new vector, in list order. The result is a snapshot that does
    // not follow later growth: tests call this again for the current size, or keep an old result
    // to compare against. `entry` is the position in the list given to MakePool.
    static std::vector<GameObject*> Copies(const PoolScript* pool, std::size_t entry = 0) {
        std::vector<GameObject*> out;
        for (const auto& h : pool->GetSpawnDetailsList()[entry].PooledObjects) out.push_back(h.Get());
        return out;
    }
};

}  // namespace

TEST_F(PoolTest, PrefillsEachEntryWithInactiveCopiesUnderItsParent) {
    GameObject* tmpl = Template("HitIndicator");
    PoolScript* pool = MakePool({Entry(tmpl, 3), Entry(Template("HitParticle1"), 0)});
    const auto copies = Copies(pool);
    ASSERT_EQ(copies.size(), 3u);
    for (GameObject* c : copies) {
        EXPECT_FALSE(c->IsActiveSelf());
        EXPECT_EQ(c->GetName(), "HitIndicator");
        EXPECT_EQ(c->GetTransform()->GetParent(), m_Parent->GetTransform());
        EXPECT_NE(c, tmpl);
    }
    EXPECT_TRUE(Copies(pool, 1).empty());
}

TEST_F(PoolTest, PoolOfCountZeroMakesItsFirstCopyOnRequestInactive) {
    PoolScript* pool = MakePool({Entry(Template("HitParticle1"), 0)});
    GameObject* copy = pool->GetPooledObject("HitParticle1");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(Copies(pool), std::vector<GameObject*>{copy});
}

// A request does not reserve what it returns. The copy stays free until the caller activates it,
// so a caller that needs two copies has to activate the first before asking for the second.
TEST_F(PoolTest, TwoRequestsWithoutAnActivationReturnTheSameCopy) {
    PoolScript* pool = MakePool({Entry(Template("HitIndicator"), 2)});
    GameObject* first = pool->GetPooledObject("HitIndicator");
    EXPECT_EQ(pool->GetPooledObject("HitIndicator"), first);
    EXPECT_EQ(first, Copies(pool)[0]);
    EXPECT_EQ(Copies(pool).size(), 2u);
}

TEST_F(PoolTest, GrowsByOneWhenEveryCopyIsBusy) {
    PoolScript* pool = MakePool({Entry(Template("HitIndicator"), 2)});
    for (GameObject* c : Copies(pool)) c->SetActive(true);

    GameObject* grown = pool->GetPooledObject("HitIndicator");
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(grown->IsActiveSelf());
    EXPECT_EQ(grown->GetTransform()->GetParent(), m_Parent->GetTransform());
    ASSERT_EQ(Copies(pool).size(), 3u);
    // Growth appends, so earlier copies keep their index and their place in the search order.
    EXPECT_EQ(Copies(pool).back(), grown);

    // Until it is activated it is the free one; then the next request grows again.
    EXPECT_EQ(pool->GetPooledObject("HitIndicator"), grown);
    grown->SetActive(true);
    GameObject* again = pool->GetPooledObject("HitIndicator");
    EXPECT_NE(again, grown);
    EXPECT_EQ(Copies(pool).size(), 4u);
}

// The search runs from the front of the list and takes the first free copy, here index 1 of 0 to
// 2, and does not grow while one is free.
TEST_F(PoolTest, ACopyFreedByDeactivationIsHandedOutBeforeLaterOnes) {
    PoolScript* pool = MakePool({Entry(Template("HitIndicator"), 3)});
    const auto copies = Copies(pool);
    for (GameObject* c : copies) c->SetActive(true);
    copies[1]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject("HitIndicator"), copies[1]);
}

// Busy means active in the hierarchy, not just active by its own flag. A copy hidden by an
// inactive ancestor is therefore handed out again although IsActiveSelf still says true.
TEST_F(PoolTest, ACopySetActiveUnderAnInactiveParentCountsAsFree) {
    PoolScript* pool = MakePool({Entry(Template("WeaponBase_Knife Variant"), 1)});
    GameObject* copy = pool->GetPooledObject("WeaponBase_Knife Variant");
    copy->SetActive(true);
    GameObject* hiddenGroup = GameObject::Create("Group");
    hiddenGroup->SetActive(false);
    copy->GetTransform()->SetParent(hiddenGroup->GetTransform());
    ASSERT_TRUE(copy->IsActiveSelf());

    EXPECT_EQ(pool->GetPooledObject("WeaponBase_Knife Variant"), copy);
    EXPECT_EQ(Copies(pool).size(), 1u);
}

TEST_F(PoolTest, OfTwoEntriesWithTheSameTemplateNameOnlyTheFirstServes) {
    PoolScript* pool = MakePool({Entry(Template("HitParticle1"), 1), Entry(Template("HitParticle1"), 2)});
    const auto second = Copies(pool, 1);
    // The first entry starts with one copy. Request 1 takes it, and requests 2 and 3 each find
    // every copy busy and grow the list, which gives the 3 copies expected below.
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = pool->GetPooledObject("HitParticle1");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::count(second.begin(), second.end(), copy), 0);
        copy->SetActive(true);
    }
    // The first pool grew instead; the second's copies were never touched.
    EXPECT_EQ(Copies(pool, 0).size(), 3u);
    EXPECT_EQ(Copies(pool, 1), second);
    for (GameObject* c : second) EXPECT_FALSE(c->IsActiveSelf());
}

// The pre-fill adds its full count to whatever is already there instead of topping up to it: one
// early copy plus a count of 2 makes 3, with the early one still at index 0.
TEST_F(PoolTest, ARequestBeforeThePrefillComesFirstAndThePrefillFollows) {
    PoolScript* pool = MakePool({Entry(Template("WeaponBase_Bullet Variant"), 2)}, /*awake=*/false);
    GameObject* early = pool->GetPooledObject("WeaponBase_Bullet Variant");
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->IsActiveSelf());
    ASSERT_EQ(Copies(pool).size(), 1u);

    pool->GetGameObject()->SetActive(true);
    const auto copies = Copies(pool);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0], early);
    EXPECT_NE(copies[1], early);
    EXPECT_NE(copies[2], early);
}

TEST_F(PoolTest, ADisableInTimeEffectFreesItselfAndIsHandedOutAgain) {
    GameObject* tmpl = Template("HitParticle1");
    tmpl->AddComponent<DisableInTime>()->disableTime = 0.5f;
    PoolScript* pool = MakePool({Entry(tmpl, 1)});
    GameObject* effect = pool->GetPooledObject("HitParticle1");
    effect->SetActive(true);

    // Four frames reach 0.4 s of the 0.5 s delay, so the effect is still on. The two frames
    // further down reach 0.6 s, one frame past the deadline, so the result does not hang on
    // rounding at exactly 0.5 s.
    rt.RunFrames(4, kFrame);
    EXPECT_TRUE(effect->IsActiveSelf());
    // Busy meanwhile: a request now makes a second copy.
    GameObject* other = pool->GetPooledObject("HitParticle1");
    EXPECT_NE(other, effect);

    rt.RunFrames(2, kFrame);
    EXPECT_FALSE(effect->IsActiveSelf());
    // Both copies are inactive by now, as the second was never activated; the effect wins because
    // it comes first in the list.
    EXPECT_EQ(pool->GetPooledObject("HitParticle1"), effect);
}

TEST_F(PoolTest, ADisableInTimeReenabledEarlyGetsItsFullTimeAgain) {
    GameObject* tmpl = Template("HitParticleObstacle");
    tmpl->AddComponent<DisableInTime>()->disableTime = 0.5f;
    PoolScript* pool = MakePool({Entry(tmpl, 1)});
    GameObject* effect = pool->GetPooledObject("HitParticleObstacle");
    effect->SetActive(true);
    // The second enabling comes at 0.3 s, which moves the deadline from 0.5 s to 0.8 s. The checks
    // below fall at 0.7 s, still on, and at 0.9 s, off.
    rt.RunFrames(3, kFrame);
    effect->SetActive(false);
    effect->SetActive(true);

    // The call of the first enabling would have come at 0.5 s.
    rt.RunFrames(4, kFrame);
    EXPECT_TRUE(effect->IsActiveSelf());
    rt.RunFrames(2, kFrame);
    EXPECT_FALSE(effect->IsActiveSelf());
}

namespace {
struct NameCase {
    // Becomes the suffix of the generated test name, so it has to be unique and free of blanks and
    // punctuation.
    const char* label;
    std::string requested;
    // Decides the log as well: a name that is found must log nothing, and one that is not must log
    // something.
    bool found;
};

// PoolTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PoolNameTest : public PoolTest, public ::testing::WithParamInterface<NameCase> {};

const NameCase kNameCases[] = {
    {"Exact", "WeaponBase_Arrow Variant", true},
    {"OtherLetterCase", "weaponbase_arrow variant", false},
    {"TrailingBlank", "WeaponBase_Arrow Variant ", false},
    {"LeadingBlank", " WeaponBase_Arrow Variant", false},
    {"Prefix", "WeaponBase_Arrow", false},
    {"Empty", "", false},
};
}  // namespace

TEST_P(PoolNameTest, NamesAreComparedExactly) {
    PoolScript* pool = MakePool({Entry(Template("WeaponBase_Arrow Variant"), 1)});
    std::vector<std::string> log;
    engine::Debug::SetSink([&](int, std::string_view m) { log.emplace_back(m); });
    GameObject* copy = pool->GetPooledObject(GetParam().requested);
    // The sink holds a reference to the local log, so it has to be removed before the test
    // returns.
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(copy != nullptr, GetParam().found);
    EXPECT_EQ(log.empty(), GetParam().found);
    // The size stays 1 in each case: the exact name gets the pre-filled copy, and a name that
    // matches nothing creates none.
    EXPECT_EQ(Copies(pool).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pool, PoolNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(PoolTest, AnUnknownNameYieldsNothingAndIsLoggedOncePerName) {
    // An entry that lost its template serves no name and breaks neither the pre-fill nor
    // the search past it.
    Details broken;
    broken.Count = 2;
    std::vector<std::string> log;
    engine::Debug::SetSink([&](int, std::string_view m) { log.emplace_back(m); });
    PoolScript* pool = MakePool({broken, Entry(Template("HitIndicator"), 1)});
    // Drops whatever was logged while the pool woke, so that the count below covers the requests
    // alone.
    log.clear();

    EXPECT_EQ(pool->GetPooledObject("HitParticle1"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("HitParticle1"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("HitParticleObstacle"), nullptr);
    EXPECT_NE(pool->GetPooledObject("HitIndicator"), nullptr);
    engine::Debug::SetSink(nullptr);

    // Three requests failed but only two names were unknown: the repeated one adds no second
    // message.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"HitParticle1\""), std::string::npos);
    EXPECT_NE(log[1].find("\"HitParticleObstacle\""), std::string::npos);
    EXPECT_TRUE(Copies(pool, 0).empty());
}

TEST_F(PoolTest, TheAssetCheckNamesEveryPoolTheSceneLacks) {
    std::vector<Details> list;
    for (std::string_view name : PoolNames::kAll) {
        if (name == PoolNames::kHitParticle) continue;
        // A trailing blank makes a different name.
        std::string templateName(name);
        if (name == PoolNames::kChickenWeapon) templateName += ' ';
        // A count of 0 is enough, because the check looks at template names and not at copies.
        list.push_back(Entry(Template(templateName), 0));
    }
    PoolScript* pool = MakePool(list);

    const auto missing = MissingPoolNames(*pool);
    EXPECT_EQ(missing, (std::vector<std::string_view>{PoolNames::kHitParticle, PoolNames::kChickenWeapon}));
    const auto messages = CheckScenePoolNames(*rt.ActiveScene(), "level.scene.json");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("\"HitParticle1\""), std::string::npos);
    EXPECT_NE(messages[1].find("\"WeaponBase_Chicken Variant\""), std::string::npos);

    pool->GetGameObject()->SetActive(false);
    // With the pool's object inactive the scene gives a single message instead of one for each
    // missing name.
    EXPECT_EQ(CheckScenePoolNames(*rt.ActiveScene(), "level.scene.json").size(), 1u);
}
