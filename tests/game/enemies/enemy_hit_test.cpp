/*
 * Delivers hits to copies of the enemy prefab and checks what follows in the health bar, animator,
 * ragdoll, rig, eyes and end camera point. Most tests go the same way: MakeEnemy sets the hit
 * points, StartLevel sets up the enemies already in the scene for a weapon kind, and Hit calls
 * OnHit directly with a made-up collision record, so no weapon has to fly. The order matters: an
 * enemy, and any field that set-up reads, must be in place before StartLevel. Effects that take
 * time, such as falls and weight tweens, are seen only after RunFrames. Private state is reached
 * by field name, so the tests depend on those names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/gradient.h"
#include "enemy_figure.h"
#include "engine/services/case_name.h"

namespace {

// One run of hits against a bar. The expected values describe the bar after the last hit, not
// after each one.
struct BarCase {
    std::string name;
    std::int32_t total;
    std::vector<std::int32_t> hits;
    // Share of the total that has been dealt, from 0 for an unhurt enemy to 1 for a dead one; the
    // bar fills up rather than draining.
    float level;
    std::string label;
    // A dead enemy's bar is expected to be switched off, while its level and label still hold
    // their final values.
    bool isDead;
};

class HealthBarFills : public EnemyFigureTest, public testing::WithParamInterface<BarCase> {};

TEST_P(HealthBarFills, WithTheDamageDealtOverTheTotal) {
    const BarCase& c = GetParam();
    Enemy1* enemy = MakeEnemy({0, 0, 30}, c.total);
    StartLevel(::WeaponType::Bullet);
    const float fullWidth = 224.0f;  // the prefab's mask
    // Checked before any hit, so a bar that started out full or kept the prefab's text would fail
    // here and not be hidden by the later checks.
    EXPECT_FLOAT_EQ(BarMask(*enemy).GetSizeDelta().x, 0.0f);
    EXPECT_EQ(BarLabel(*enemy), "0/" + std::to_string(c.total));
    for (std::int32_t damage : c.hits) Hit(*enemy, ::WeaponType::Bullet, damage);
    EXPECT_NEAR(Bar(*enemy).GetNormalizedBarLevel(), c.level, 1e-4f);
    // The mask's width carries the level: 30 of 100 dealt gives 224 * 0.3 = 67.2. The height must
    // stay at 44 whatever the level is.
    EXPECT_NEAR(BarMask(*enemy).GetSizeDelta().x, fullWidth * c.level, 1e-3f);
    EXPECT_FLOAT_EQ(BarMask(*enemy).GetSizeDelta().y, 44.0f);
    EXPECT_EQ(BarLabel(*enemy), c.label);
    const engine::Gradient& gradient = FieldOf<engine::Gradient>(Bar(*enemy), "m_BarColorGradient");
    // The expected colour comes from the bar's own gradient, so restyling the gradient does not
    // break the test. Only green and blue are compared.
    const glm::vec4 expected = gradient.Evaluate(c.level);
    const engine::Color colour = FieldOf<engine::Handle<engine::Image>>(Bar(*enemy), "m_Bar")->GetColor();
    EXPECT_NEAR(colour.g, expected.g, 1e-5f);
    EXPECT_NEAR(colour.b, expected.b, 1e-5f);
    EXPECT_EQ(Bar(*enemy).GetGameObject()->IsActiveSelf(), !c.isDead);
}

// Damage beyond the total is clamped in the bar: 30 + 80 = 110 on a total of 100 still reads
// 100/100 at level 1, and 10 on a total of 3 reads 3/3. A hit of 0 must leave the bar at 0/10 and
// visible.
INSTANTIATE_TEST_SUITE_P(
    Hits, HealthBarFills,
    testing::Values(BarCase{"ThirtyOfAHundred", 100, {30}, 0.3f, "30/100", false},
                    BarCase{"PastZeroCountsAsZero", 100, {30, 80}, 1.0f, "100/100", true},
                    BarCase{"OneOfThree", 3, {1}, 1.0f - 2.0f / 3.0f, "1/3", false},
                    BarCase{"NoDamageRefreshesTheSameValue", 10, {0}, 0.0f, "0/10", false},
                    BarCase{"FromThreeToMinusSeven", 3, {10}, 1.0f, "3/3", true}),
    CaseName());

// With a total of 0 the share dealt would be 0/0, which in floating point is NaN and would spoil
// the mask's width. The bar is expected to read level 1 and the full 224 instead, while the label
// still shows the plain numbers.
TEST_F(EnemyFigureTest, ABarWithNoTotalReadsFullInsteadOfDividingByZero) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 0);
    StartLevel(::WeaponType::Bullet);
    Bar(*enemy).DecreaseValue(0);
    EXPECT_FLOAT_EQ(Bar(*enemy).GetNormalizedBarLevel(), 1.0f);
    EXPECT_FLOAT_EQ(BarMask(*enemy).GetSizeDelta().x, 224.0f);
    EXPECT_EQ(BarLabel(*enemy), "0/0");
}

TEST_F(EnemyFigureTest, AnEnemyWithNoHitPointsIsReportedWhenItLoadsAndDiesAtItsFirstHit) {
    // Starts from an empty list so that the counts below cover only the enemies made in this test.
    m_Errors.clear();
    MakeEnemy({0, 0, 30}, 100);
    // Made in code, an enemy gets its hit points after it is made: nothing to report.
    engine::GameObject::Create("Bare")->AddComponent<Enemy1>();
    EXPECT_TRUE(m_Errors.empty());
    // The same component, this time read from scene text with its hit points stored as 0. Loading
    // is what triggers the report, in contrast to the enemy made in code above.
    engine::SceneManager::Register("Spent", [](engine::Scene& scene, std::string& error) {
        return engine::AssetLibrary::LoadSceneText(
            R"({ "objects": [ { "name": "Spent", "components": [ { "type": "Enemy1", "fields": { "m_hP": 0 } } ] } ] })",
            "spent.scene.json", scene, error);
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Spent"));
    // Exactly one report is expected, and it has to name the object, the field and its value so
    // that the faulty scene entry can be found.
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("\"Spent\": m_hP is 0"), std::string::npos) << m_Errors[0];
    EXPECT_NE(m_Errors[0].find("dies at its first hit"), std::string::npos) << m_Errors[0];
}

// A single knife hit and whether it should leave the enemy injured. None of the cases kills, so
// the animator must stay enabled throughout.
struct InjuredCase {
    std::string name;
    std::int32_t total;
    std::int32_t damage;
    bool isInjured;
};

class InjuredBelowHalf : public EnemyFigureTest, public testing::WithParamInterface<InjuredCase> {};

// The threshold is total / 2 in integers, and the hit points left must be strictly below it. For a
// total of 5 it is 2: a hit of 4 leaves 1, which is injured, and a hit of 3 leaves 2, which is
// not.
TEST_P(InjuredBelowHalf, ByIntegerHalfOfTheStartingHitPoints) {
    const InjuredCase& c = GetParam();
    Enemy1* enemy = MakeEnemy({0, 0, 30}, c.total);
    StartLevel(::WeaponType::Knife);
    Hit(*enemy, ::WeaponType::Knife, c.damage);
    EXPECT_EQ(AnimatorOf(*enemy).GetBool("Injured"), c.isInjured);
    EXPECT_TRUE(AnimatorOf(*enemy).IsEnabled());
}

// Both sides of the boundary are covered for an even and an odd total. With a total of 1 the half
// is 0, so no living enemy can be below it.
INSTANTIATE_TEST_SUITE_P(Thresholds, InjuredBelowHalf,
                         testing::Values(InjuredCase{"FortyNineOfAHundredLeft", 100, 51, true},
                                         InjuredCase{"FiftyOfAHundredLeft", 100, 50, false},
                                         InjuredCase{"OneOfFiveLeft", 5, 4, true},
                                         InjuredCase{"TwoOfFiveLeft", 5, 3, false},
                                         InjuredCase{"OneNeverInjuredOnlyDead", 1, 0, false}),
                         CaseName());

// The hit of 60 leaves 40 of 100, below the half of 50. The flag is set by the hit itself, but the
// state is read after two more frames because the animator needs to step before it changes state.
TEST_F(EnemyFigureTest, TheInjuredPoseShowsOnceTheAnimatorHasSwitched) {
    Enemy1* enemy = MakeEnemy();
    StartLevel(::WeaponType::Knife);
    m_Runtime.RunFrames(2, kFrame);
    EXPECT_EQ(AnimatorOf(*enemy).GetCurrentStateName(), "Idle");
    Hit(*enemy, ::WeaponType::Knife, 60);
    m_Runtime.RunFrames(2, kFrame);
    EXPECT_EQ(AnimatorOf(*enemy).GetCurrentStateName(), "Injured");
}

// Death is not a one-time event: each hit on an enemy at or below zero raises OnEnemyDead again,
// even one with 0 damage. Listeners must therefore cope with repeated calls. The hit points
// themselves are not clamped, so 3 - 10 gives -7 although the bar would show 3/3.
TEST_F(EnemyFigureTest, TheKillingHitRunsTheDeathAndEachLaterHitRunsItAgain) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 3);
    StartLevel(::WeaponType::Chicken);
    int deaths = 0;
    enemy->OnEnemyDead.Add([&] { ++deaths; });
    Hit(*enemy, ::WeaponType::Chicken, 10);
    EXPECT_EQ(enemy->HP(), -7);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(AnimatorOf(*enemy).IsEnabled());
    Hit(*enemy, ::WeaponType::Chicken, 0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(enemy->GetHitWeapons().size(), 2u);
}

// Damage equal to the hit points is enough to kill, as 5 - 5 = 0. The ragdoll bodies are kinematic
// while the enemy stands and must become dynamic on death, or gravity could not pull them down.
TEST_F(EnemyFigureTest, ABulletDeathDropsTheRagdollAndTheModelFallsWithIt) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 5);
    EnemyManager* manager = StartLevel(::WeaponType::Bullet);
    m_Runtime.RunFrames(5, kFrame);
    engine::Transform* head = Part(*enemy, "Head");
    const float standing = head->GetPosition().y;
    EXPECT_TRUE(head->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
    // StrikingWeapon has no behaviour of its own, so the push that a real bullet would request is
    // made by hand on the next statement.
    Hit(*enemy, ::WeaponType::Bullet, 5);
    // The bullet's own push on the chest, as its hit asks the hub for it.
    manager->HitReaction(enemy, StrikeOn(*enemy, "Body"), -1000);
    EXPECT_EQ(Mixer(*enemy).GetCurrentStateName(), "dead");
    EXPECT_FALSE(head->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
    // Two seconds of simulation, enough for the fall to finish. The head must drop by more than 1,
    // yet stay above -0.5, which rules out a body that sinks through the floor.
    m_Runtime.RunFrames(120, kFrame);
    // Down on the floor, and the head bone with the face went down with its body.
    EXPECT_LT(head->GetPosition().y, standing - 1.0f);
    EXPECT_GT(head->GetPosition().y, -0.5f);
    const engine::Transform* headBone = enemy->GetTransform()->Find("Hips")->Find("Head Bone");
    // The visible bone has to follow its physics body to within a millimetre-scale distance;
    // otherwise the ragdoll would fall while the drawn model stayed behind.
    EXPECT_LT(glm::distance(headBone->GetPosition(), head->GetPosition()), 1e-3f);
}

TEST_F(EnemyFigureTest, AnArrowDeathAsksTheMixerForItsOwnState) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 5);
    StartLevel(::WeaponType::Arrow);
    Hit(*enemy, ::WeaponType::Arrow, 15);
    EXPECT_EQ(Mixer(*enemy).GetCurrentStateName(), "ArrowDead");
}

// A knife death replaces the figure instead of letting it go limp. Only the model and ragdoll
// children are hidden; the enemy's own object must stay active, because the later part of the test
// still needs its frame step to move the camera point.
TEST_F(EnemyFigureTest, AKnifeDeathSwapsInThePreCutModelWhosePiecesFall) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 10);
    StartLevel(::WeaponType::Knife);
    engine::GameObject* sliced = Child(*enemy, "Sliced");
    EXPECT_FALSE(sliced->IsActiveSelf());
    Hit(*enemy, ::WeaponType::Knife, 10);
    // The intact model and its body go; the enemy itself lives on and keeps its frame step.
    EXPECT_FALSE(enemy->GetTransform()->Find("Hips")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(enemy->GetTransform()->Find("Ragdoll")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(enemy->GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(sliced->IsActiveSelf());
    engine::Transform* head = sliced->GetTransform()->Find("Piece Head");
    const float before = head->GetPosition().y;
    // The pieces are free bodies as soon as they appear, so they fall without any further push.
    // After 90 frames, or 1.5 seconds, the head piece must be more than 1 lower.
    EXPECT_FALSE(head->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
    m_Runtime.RunFrames(90, kFrame);
    EXPECT_LT(head->GetPosition().y, before - 1.0f);
    // The hub's second death run on the hidden figure still goes through.
    enemy->EnemyDied();
    // A balloon on the body afterwards still leads the end camera's look point.
    engine::GameObject* balloon = engine::GameObject::Create("Balloon");
    enemy->SetEndCameraTarget(balloon->GetTransform());
    balloon->GetTransform()->SetPosition({1, 14, 30});
    m_Runtime.Step(kFrame);
    // The look point sits 10 below its target: the balloon at height 14 puts it at 4, with x and z
    // unchanged.
    EXPECT_EQ(enemy->m_EndCameraLook->GetPosition(), engine::Vec3(1, 4, 30));
}

// Inputs come first (isSeparate to useRagdoll), then the state expected after set-up. With
// isSeparate true the enemy keeps its own kind; otherwise the level's kind overwrites it.
struct SetUpCase {
    std::string name;
    bool isSeparate;
    ::WeaponType own;
    ::WeaponType level;
    bool useRagdoll;
    bool ragdollActive;
    bool mixerEnabled;
    bool ikEnabled;
    // Used as a marker: 10 means set-up collected the colliders afresh, 3 means it left the
    // shortened list alone.
    std::size_t colliders;  // the prefab stores all ten
    ::WeaponType kind;
};

class SetUpForTheLevel : public EnemyFigureTest, public testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpForTheLevel, SwitchesRagdollMixerAndRigByKind) {
    const SetUpCase& c = GetParam();
    Enemy1* enemy = MakeEnemy();
    enemy->HaveSperatedWeaponType = c.isSeparate;
    Field<::WeaponType>(*enemy, "WeaponType") = c.own;
    // A stored list that set-up either keeps or replaces with what it collects.
    auto& colliders = Field<std::vector<engine::Handle<engine::Collider>>>(*enemy, "m_ragDollColliders");
    // Cut to 3 so that a kept list can be told from a collected one. The variable is a reference
    // to the enemy's own field, so the size read after StartLevel is the result of set-up.
    colliders.resize(3);
    StartLevel(c.level, c.useRagdoll);
    EXPECT_EQ(Field<engine::Handle<engine::GameObject>>(*enemy, "ragdollObject")->IsActiveSelf(), c.ragdollActive);
    EXPECT_EQ(Mixer(*enemy).IsEnabled(), c.mixerEnabled);
    EXPECT_EQ(IK(*enemy).IsEnabled(), c.ikEnabled);
    EXPECT_EQ(colliders.size(), c.colliders);
    EXPECT_EQ(Field<::WeaponType>(*enemy, "WeaponType"), c.kind);
    EXPECT_EQ(enemy->UseRagdoll, c.useRagdoll);
}

using W = ::WeaponType;
// A kind can act differently depending on where it comes from. An own arrow without ragdoll
// switches the ragdoll object off, but the level's arrow leaves it on. An own knife turns off
// ragdoll and mixer and keeps the rig, while the level's knife turns off only the rig and collects
// the colliders.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetUpForTheLevel,
    testing::Values(SetUpCase{"OwnArrowWithRagdoll", true, W::Arrow, W::Knife, true, true, true, true, 10, W::Arrow},
                    SetUpCase{"OwnArrowWithoutRagdoll", true, W::Arrow, W::Knife, false, false, true, true, 3, W::Arrow},
                    SetUpCase{"OwnKnifeEvenWithRagdoll", true, W::Knife, W::Chicken, true, false, false, true, 3, W::Knife},
                    SetUpCase{"OwnBalloonKeepsItsRig", true, W::Balloon, W::Knife, true, true, true, true, 3, W::Balloon},
                    SetUpCase{"LevelKnifeWithRagdoll", false, W::Bullet, W::Knife, true, true, true, false, 10, W::Knife},
                    SetUpCase{"LevelArrowWithoutRagdoll", false, W::Bullet, W::Arrow, false, true, true, true, 3, W::Arrow},
                    SetUpCase{"LevelBalloon", false, W::Bullet, W::Balloon, true, true, true, true, 3, W::Balloon},
                    SetUpCase{"LevelChicken", false, W::Knife, W::Chicken, true, true, true, true, 3, W::Chicken}),
    CaseName());

// A strike on the forearm drives the hand effector, since the rig has targets for limb ends. The
// weight must still be between 0.2 and 1 after 30 frames and be exactly 1 after 70, so it has to
// grow over time rather than jump.
TEST_F(EnemyFigureTest, ABalloonPinsTheStruckPartsEffectorAndTweensItsWeight) {
    Enemy1* enemy = MakeEnemy();
    StartLevel(::WeaponType::Balloon);
    Weapon* balloon = Hit(*enemy, ::WeaponType::Balloon, 1, "LeftForearm");
    engine::IKEffector& hand = IK(*enemy).GetEffector(engine::BipedEffector::LeftHand);
    EXPECT_EQ(hand.GetTarget(), balloon->GetTransform());
    m_Runtime.RunFrames(30, kFrame);
    EXPECT_GT(hand.GetPositionWeight(), 0.2f);
    EXPECT_LT(hand.GetPositionWeight(), 1.0f);
    m_Runtime.RunFrames(40, kFrame);
    EXPECT_FLOAT_EQ(hand.GetPositionWeight(), 1.0f);
    // The hand went to the balloon.
    const engine::Transform* handBone = enemy->GetTransform()->Find("Hips")->Find("L UpperArm")->Find("L Forearm")->Find("L Hand");
    EXPECT_LT(glm::distance(handBone->GetPosition(), balloon->GetTransform()->GetPosition()), 0.05f);
    // A balloon on a limb leaves the end camera without a target; only strikes that pin the body
    // hand one over.
    EXPECT_FALSE(enemy->m_EndCameraTarget);
}

// A strike on the head is pinned through the Body effector, and that also makes the balloon the
// end camera's target. Raised to 30, it puts the look point at 20.
TEST_F(EnemyFigureTest, ABalloonOnTheBodyCarriesTheEndCameraPointTenBelowIt) {
    Enemy1* enemy = MakeEnemy();
    StartLevel(::WeaponType::Balloon);
    Weapon* balloon = Hit(*enemy, ::WeaponType::Balloon, 1, "Head");
    EXPECT_EQ(IK(*enemy).GetEffector(engine::BipedEffector::Body).GetTarget(), balloon->GetTransform());
    balloon->GetTransform()->SetPosition({1, 30, 30});
    m_Runtime.RunFrames(1, kFrame);
    EXPECT_EQ(enemy->m_EndCameraLook->GetPosition(), engine::Vec3(1, 20, 30));
    // Gone with its balloon, the point stays where it was last put.
    engine::Destroy(balloon->GetGameObject());
    m_Runtime.RunFrames(1, kFrame);
    EXPECT_EQ(enemy->m_EndCameraLook->GetPosition(), engine::Vec3(1, 20, 30));
}

// One hit of 5 on 1 hit point kills. The balloon struck a shin, yet the body and both shoulders
// must reach full weight, so the whole figure is lifted and not just the leg.
TEST_F(EnemyFigureTest, ABalloonDeathDropsTheCollidersAndRaisesTheBody) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 1);
    StartLevel(::WeaponType::Balloon);
    Hit(*enemy, ::WeaponType::Balloon, 5, "RightShin");
    for (const auto& c : Field<std::vector<engine::Handle<engine::Collider>>>(*enemy, "m_ragDollColliders"))
        EXPECT_FALSE(c->IsEnabled());
    m_Runtime.RunFrames(70, kFrame);
    EXPECT_FLOAT_EQ(IK(*enemy).GetEffector(engine::BipedEffector::Body).GetPositionWeight(), 1.0f);
    EXPECT_FLOAT_EQ(IK(*enemy).GetEffector(engine::BipedEffector::LeftShoulder).GetPositionWeight(), 1.0f);
    EXPECT_FLOAT_EQ(IK(*enemy).GetEffector(engine::BipedEffector::RightShoulder).GetPositionWeight(), 1.0f);
}

// Pinning is optional but the hit is not: whether the struck part matches no entry or the rig is
// gone, the damage and the weapon list must still be updated. Two hits of 1 leave 98 of 100.
TEST_F(EnemyFigureTest, BalloonsWithNothingToPinStillCount) {
    Enemy1* enemy = MakeEnemy();
    StartLevel(::WeaponType::Balloon);
    // A part no entry lists, and then an enemy without a rig.
    Weapon* weapon = MakeWeapon(::WeaponType::Balloon, 1);
    engine::Collision loose;
    loose.transform = engine::Handle<engine::Transform>(engine::GameObject::Create("Stray")->GetTransform());
    enemy->OnHit(weapon, {}, loose);
    engine::Destroy(IK(*enemy).GetGameObject()->GetComponent<engine::FullBodyBipedIK>());
    Hit(*enemy, ::WeaponType::Balloon, 1, "LeftForearm");
    EXPECT_EQ(enemy->HP(), 98);
    EXPECT_EQ(enemy->GetHitWeapons().size(), 2u);
}

// The reaction depends on both sides: a chicken disturbs only an enemy whose own kind is Chicken.
// The second enemy is given a separate Knife kind before set-up, so the same weapon neither
// disturbs it nor joins its loop.
TEST_F(EnemyFigureTest, AChickenDisturbsAChickenEnemyAndJoinsItsEyesRound) {
    Enemy1* chickenKind = MakeEnemy({-5, 0, 30});
    Enemy1* knifeKind = MakeEnemy({5, 0, 30});
    knifeKind->HaveSperatedWeaponType = true;
    Field<::WeaponType>(*knifeKind, "WeaponType") = ::WeaponType::Knife;
    StartLevel(::WeaponType::Chicken);
    Weapon* chicken = Hit(*chickenKind, ::WeaponType::Chicken, 1);
    Hit(*knifeKind, ::WeaponType::Chicken, 1);
    EXPECT_TRUE(AnimatorOf(*chickenKind).GetBool("Disturbed"));
    EXPECT_FALSE(AnimatorOf(*knifeKind).GetBool("Disturbed"));
    const auto& loop = FieldOf<std::vector<engine::Handle<Weapon>>>(*chickenKind->m_EyesController, "m_LoopWeapons");
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].Get(), chicken);
    EXPECT_TRUE(FieldOf<std::vector<engine::Handle<Weapon>>>(*knifeKind->m_EyesController, "m_LoopWeapons").empty());
    // A balloon on the chicken enemy pins instead of disturbing.
    Enemy1* other = MakeEnemy({0, 0, 40});
    // Set-up runs a second time because this enemy was made after the first and has not been
    // prepared yet.
    StartLevel(::WeaponType::Chicken);
    Hit(*other, ::WeaponType::Balloon, 1, "LeftArm");
    EXPECT_FALSE(AnimatorOf(*other).GetBool("Disturbed"));
}

TEST_F(EnemyFigureTest, AChickenEnemyWithoutEyesIsStillDisturbed) {
    Enemy1* enemy = MakeEnemy();
    // Removed before StartLevel so that set-up finds no eyes to link, which is the state the
    // handle check below confirms.
    engine::Destroy(enemy->GetComponentInChildren<EyesController>()->GetGameObject());
    StartLevel(::WeaponType::Chicken);
    EXPECT_FALSE(enemy->m_EyesController);
    Hit(*enemy, ::WeaponType::Chicken, 1);
    EXPECT_TRUE(AnimatorOf(*enemy).GetBool("Disturbed"));
}

// The lookup is case-sensitive and does not accept a prefix. Names may repeat, and then list order
// decides, so reordering the bones can change which one is returned.
TEST_F(EnemyFigureTest, BonesAreFoundByTheirWholeExactName) {
    Enemy1* enemy = MakeEnemy();
    auto& bones = Field<std::vector<engine::Handle<engine::Transform>>>(*enemy, "m_bonesTransform");
    EXPECT_EQ(enemy->GetBoneByName("LeftArm"), Part(*enemy, "LeftArm"));
    EXPECT_EQ(enemy->GetBoneByName("leftarm"), nullptr);
    EXPECT_EQ(enemy->GetBoneByName("Left"), nullptr);
    // Of two bones with one name, the earlier in the list.
    bones.insert(bones.begin(), engine::Handle<engine::Transform>(engine::GameObject::Create("Head")->GetTransform()));
    EXPECT_EQ(enemy->GetBoneByName("Head"), bones.front().Get());
}

}  // namespace

namespace {

// The first hit leaves 5 - 1 = 4, so a tween starts on a living enemy; the second takes it to -5
// and adds the death's tweens. Ten frames are too few for a weight tween to finish, so the scene
// changes midway. The 90 frames afterwards give any leftover tween time to run against objects
// that no longer exist.
TEST_F(EnemyFigureTest, WeightTweensAndABlinkStillRunningDieWithTheEnemysScene) {
    engine::SceneManager::Register("Next", [](engine::Scene&, std::string&) { return true; });
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 5);
    StartLevel(::WeaponType::Balloon);
    Hit(*enemy, ::WeaponType::Balloon, 1, "LeftForearm");
    enemy->m_EyesController->OnHitEyes();
    Hit(*enemy, ::WeaponType::Balloon, 9, "Body");
    m_Runtime.RunFrames(10, kFrame);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Next"));
    m_Runtime.RunFrames(90, kFrame);
    EXPECT_FALSE(engine::FindObjectOfType<Enemy1>());
}

}  // namespace

namespace {

// The threshold is a lower bound for the hips, not an exact height, because the figure does not
// follow the balloon one to one.
struct LiftCase {
    const char* name;
    const char* part;
    // How far the figure's hips rise, at least, with the balloon's knot 8 above the part.
    float lift;
};

class BalloonLift : public EnemyFigureTest, public ::testing::WithParamInterface<LiftCase> {};

}  // namespace

// The hit of 10 leaves 90, so the lift must come from pinning alone and not from a balloon death.
// The standing height is taken after two frames, once the animation has posed the figure. The knot
// first rests on the part for 40 frames while the weight grows, then jumps up by 8 and gets
// another 40 frames to pull.
TEST_P(BalloonLift, TheFigureRisesWithABalloonOnAnyPartBeforeItDies) {
    Enemy1* enemy = MakeEnemy();
    StartLevel(::WeaponType::Balloon);
    engine::Transform* hips = enemy->GetTransform()->Find("Hips");
    m_Runtime.RunFrames(2, kFrame);
    const float standing = hips->GetPosition().y;
    Weapon* balloon = Hit(*enemy, ::WeaponType::Balloon, 10, GetParam().part);
    // As a balloon does: its knot on the struck part, then risen above it.
    const engine::Vec3 knot = Part(*enemy, GetParam().part)->GetPosition();
    balloon->GetTransform()->SetPosition(knot);
    m_Runtime.RunFrames(40, kFrame);
    balloon->GetTransform()->SetPosition(knot + engine::Vec3(0, 8, 0));
    m_Runtime.RunFrames(40, kFrame);
    EXPECT_GT(enemy->HP(), 0);
    EXPECT_GT(hips->GetPosition().y - standing, GetParam().lift);
}

// Body and arm strikes must raise the hips by more than 3 of the knot's 8, while head and shin
// strikes need only exceed 0.5.
INSTANTIATE_TEST_SUITE_P(EnemyFigure, BalloonLift,
                         ::testing::Values(LiftCase{"Body", "Body", 3.0f}, LiftCase{"LeftArm", "LeftArm", 3.0f},
                                           LiftCase{"RightForearm", "RightForearm", 3.0f},
                                           LiftCase{"Head", "Head", 0.5f}, LiftCase{"LeftShin", "LeftShin", 0.5f}),
                         CaseName());
