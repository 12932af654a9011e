#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/full_body_biped_ik.h"
#include "engine/core/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/bone_to_ik.h"
#include "game/enemies/enemy1.h"
#include "game/enemies/enemy_manager.h"
#include "game/weapons/ammo_collision_observer_manager.h"
#include "game/weapons/kinds/balloon.h"
#include "game/weapons/kind_prefabs.h"
#include "game/weapons/swarm_scene.h"

// A figure's enemy whose bone list a test can fill, as a scene file would.
class BonedEnemy : public SwarmTestEnemy {};
ENGINE_REGISTER_COMPONENT(BonedEnemy, Enemy)

namespace {

using engine::Vec3;

// The swarm scene's figure with an enemy that lists `bones`, as a scene file would.
template <class Figure>
Figure WithBones(Figure figure, const std::vector<engine::Transform*>& bones) {
    const int hp = figure.enemy->HP();
    engine::Destroy(figure.enemy);
    engine::GameObject* root = figure.root;
    auto* enemy = root->AddComponent<BonedEnemy>();
    enemy->SetHP(hp);
    auto& list = FieldOf<std::vector<engine::Handle<engine::Transform>>>(*enemy, "m_bonesTransform");
    for (engine::Transform* bone : bones) list.push_back(bone);
    figure.enemy = enemy;
    return figure;
}

constexpr float kFullSize = 0.8f;
constexpr float kStartScaleFactor = 0.5f;
constexpr float kUpSpeed = 50.0f;

std::vector<engine::Material*>& Colours() {
    static std::vector<engine::Material*> colours;
    return colours;
}

// The balloon template: the weapon with a rope, and a head with a body of its own, a
// collider that waits for the hit, a mesh and the rope's end point.
engine::GameObject* BalloonTemplate() {
    engine::GameObject* root = swarm::WeaponTemplate<Balloon>(PoolNames::kBalloonWeapon, ::WeaponType::Balloon);
    auto* balloon = root->GetComponent<Balloon>();
    auto* rope = root->AddComponent<engine::LineRenderer>();
    rope->SetPositionCount(2);
    engine::GameObject* head = swarm::AssetObject("Head", root->GetTransform());
    head->SetLayer(swarm::kWeaponLayer);
    head->GetTransform()->SetLocalPosition({0, 0.6f, -1.0f});
    head->GetTransform()->SetLocalScale(Vec3(kFullSize));
    auto* headBody = head->AddComponent<engine::Rigidbody>();
    auto* headCollider = head->AddComponent<engine::SphereCollider>();
    headCollider->SetEnabled(false);
    engine::GameObject* mesh = swarm::AssetObject("Mesh", head->GetTransform());
    engine::GameObject* end = swarm::AssetObject("End", head->GetTransform());
    end->GetTransform()->SetLocalPosition({0, -0.5f, 0});

    FieldOf<float>(*balloon, "m_startScaleFactor") = kStartScaleFactor;
    FieldOf<engine::Handle<engine::Rigidbody>>(*balloon, "m_balloonRigidBody") = headBody;
    FieldOf<engine::Handle<engine::Collider>>(*balloon, "m_balloonPartCollider") = headCollider;
    FieldOf<engine::Handle<engine::LineRenderer>>(*balloon, "m_lineRenderer") = rope;
    FieldOf<engine::Handle<engine::Transform>>(*balloon, "m_balloonEnd") = end->GetTransform();
    FieldOf<float>(*balloon, "m_upSpeed") = kUpSpeed;
    FieldOf<engine::Handle<engine::MeshRenderer>>(*balloon, "m_BalloonMesh") = mesh->AddComponent<engine::MeshRenderer>();
    auto& materials = FieldOf<std::vector<engine::Handle<engine::Material>>>(*balloon, "m_BalloonMaterials");
    Colours().clear();
    for (int i = 0; i < 3; ++i) {
        Colours().push_back(engine::CreateDataAsset<engine::Material>());
        materials.push_back(Colours().back());
    }
    return root;
}

class Balloons : public SwarmScene {
protected:
    std::vector<engine::GameObject*> PoolTemplates() override {
        std::vector<engine::GameObject*> out = SwarmScene::PoolTemplates();
        out.push_back(BalloonTemplate());
        return out;
    }

    struct Strike {
        Balloon* balloon;
        Figure figure;
        Vec3 contact;
    };
    // A figure whose struck part "Chest" stands at z 5 and whose bone of that name is
    // another object, higher up.
    Figure FigureWithBone(int hp = 100) {
        std::vector<engine::Transform*> bones;
        for (const char* name : {"Hips", "Chest"}) {
            engine::GameObject* bone = engine::GameObject::Create(name);
            bone->GetTransform()->SetPosition({0, 3, 5});
            bones.push_back(bone->GetTransform());
        }
        return WithBones(MakeFigure({0, 0, 5}, {4, 4, 0.5f}, hp), bones);
    }
    Strike LaunchAndStrike(Figure figure) {
        WeaponManager& group = NewGroup(::WeaponType::Balloon);
        Launch(group);
        auto* balloon = static_cast<Balloon*>(Slot(group, 0));
        const Vec3 contact{0.5f, 1.0f, 4.75f};
        Touch(balloon, ContactWith(figure.part, contact));
        return {balloon, figure, contact};
    }

    template <class T>
    static T& Field(Balloon* b, const char* name) {
        return FieldOf<T>(*b, name);
    }
    static engine::Transform* Head(Balloon* b) {
        return Field<engine::Handle<engine::Rigidbody>>(b, "m_balloonRigidBody")->GetTransform();
    }
    static engine::LineRenderer& Rope(Balloon* b) { return *Field<engine::Handle<engine::LineRenderer>>(b, "m_lineRenderer"); }
    static engine::Transform* Bone(const Figure& f) {
        return FieldOf<std::vector<engine::Handle<engine::Transform>>>(*f.enemy, "m_bonesTransform")[1].Get();
    }
    static float Height(Balloon* b) { return b->GetTransform()->GetPosition().y; }
    void RunSeconds(float seconds) { m_Runtime.RunFrames(static_cast<int>(std::lround(seconds / swarm::kStep)), swarm::kStep); }
};

TEST_F(Balloons, FliesShrunkInAColourFromItsList) {
    engine::Random::Seed(3);
    std::set<engine::Material*> picked;
    for (int i = 0; i < 12; ++i) {
        // Each new group recycles the last balloon, which the pool hands out again.
        auto* balloon = static_cast<Balloon*>(Slot(NewGroup(::WeaponType::Balloon), 0));
        engine::Material* colour = Field<engine::Handle<engine::MeshRenderer>>(balloon, "m_BalloonMesh")->GetMaterial();
        EXPECT_NE(std::find(Colours().begin(), Colours().end(), colour), Colours().end());
        picked.insert(colour);
        EXPECT_EQ(Head(balloon)->GetLocalScale(), Vec3(kFullSize * kStartScaleFactor));
    }
    EXPECT_GT(picked.size(), 1u);
}

TEST_F(Balloons, TiesItselfToTheStruckPartAndInflatesItsFreedHead) {
    std::vector<std::int32_t> pushes;
    Weapon::OnPushRequested.Add([&](Enemy*, std::int32_t force) { pushes.push_back(force); });
    Strike s = LaunchAndStrike(FigureWithBone());
    Balloon* balloon = s.balloon;
    EXPECT_EQ(pushes, std::vector<std::int32_t>{500});
    EXPECT_EQ(balloon->GetTransform()->GetParent(), s.figure.part->GetTransform());
    EXPECT_NEAR(glm::length(balloon->GetTransform()->GetPosition() - s.contact), 0.0f, 1e-5f);
    EXPECT_FALSE(balloon->Collider->IsEnabled());

    engine::Transform* head = Head(balloon);
    EXPECT_EQ(head->GetParent(), nullptr);
    auto* headBody = Field<engine::Handle<engine::Rigidbody>>(balloon, "m_balloonRigidBody").Get();
    EXPECT_EQ(headBody->GetConstraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(headBody->GetUseGravity());
    EXPECT_FALSE(Field<engine::Handle<engine::Rigidbody>>(balloon, "m_rigidbody")->GetUseGravity());
    EXPECT_TRUE(Field<engine::Handle<engine::Collider>>(balloon, "m_balloonPartCollider")->IsEnabled());

    // The rope starts at the struck part, then follows the bone of its name to the head.
    EXPECT_EQ(Rope(balloon).GetPosition(0), s.figure.part->GetTransform()->GetPosition());
    // Half a second of inflating, past its full size and back.
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        PhysicsStep();
        largest = std::max(largest, head->GetLocalScale().x);
        EXPECT_EQ(Rope(balloon).GetPosition(0), Bone(s.figure)->GetPosition());
    }
    EXPECT_GT(largest, kFullSize * 1.02f);
    EXPECT_NEAR(head->GetLocalScale().x, kFullSize, 1e-5f);
    // Once the head floats still, the rope ends at its end point.
    RunSeconds(3.0f);
    EXPECT_EQ(Rope(balloon).GetPosition(1), Field<engine::Handle<engine::Transform>>(balloon, "m_balloonEnd")->GetPosition());
    EXPECT_TRUE(Rope(balloon).IsEnabled());
}

TEST_F(Balloons, ItsHeadFloatsUpToFifteenAboveTheBoneAndFollowsItUp) {
    struct Case {
        float deadBand;
    };
    for (Case c : {Case{0.0f}, Case{2.0f}}) {
        Figure figure = FigureWithBone();
        WeaponManager& group = NewGroup(::WeaponType::Balloon);
        auto* balloon = static_cast<Balloon*>(Slot(group, 0));
        Field<float>(balloon, "m_minDistanceToMove") = c.deadBand;
        Launch(group);
        Touch(balloon, ContactWith(figure.part, {0, 1, 4.75f}));
        engine::Transform* head = Head(balloon);
        auto* body = Field<engine::Handle<engine::Rigidbody>>(balloon, "m_balloonRigidBody").Get();
        PhysicsStep();
        // 10 x speed x the step's length, in units a second.
        EXPECT_NEAR(body->GetVelocity().y, 10.0f * kUpSpeed * swarm::kStep, 1e-4f);
        const float x = head->GetPosition().x;
        const float step = 10.0f * kUpSpeed * swarm::kStep * swarm::kStep;
        RunSeconds(3.0f);
        const float top = Bone(figure)->GetPosition().y + 15.0f;
        EXPECT_GE(head->GetPosition().y, top - c.deadBand) << c.deadBand;
        EXPECT_LE(head->GetPosition().y, top - c.deadBand + step + 1e-3f) << c.deadBand;
        EXPECT_EQ(body->GetVelocity(), Vec3(0.0f));
        EXPECT_NEAR(head->GetPosition().x, x, 1e-4f);
        // It never sinks, and it rises again after a bone that climbs.
        Bone(figure)->SetPosition(Bone(figure)->GetPosition() + Vec3(0, -5, 0));
        RunSeconds(1.0f);
        EXPECT_GE(head->GetPosition().y, top - c.deadBand);
        Bone(figure)->SetPosition(Bone(figure)->GetPosition() + Vec3(0, 10, 0));
        RunSeconds(2.0f);
        EXPECT_GE(head->GetPosition().y, top + 5.0f - c.deadBand) << c.deadBand;
        engine::Destroy(figure.root);
    }
}

// The weapon's two rises by when its enemy dies: a first of 8 that starts 2 s after the
// hit, and one of 100 that starts 0.1 s after a poll (every 0.5 s) finds the enemy dead.
// Each ends where the weapon stood when it was made, plus its height.
struct LiftCase {
    std::string name;
    int hp;
    // Seconds after the hit at which the hit points go to 0; negative: never.
    float diesAt;
    float riseAt1s;
    float riseAt10s;
};

class BalloonLift : public Balloons, public testing::WithParamInterface<LiftCase> {};

TEST_P(BalloonLift, RisesEightAfterTwoSecondsAndAHundredOnceTheEnemyIsDead) {
    const LiftCase& c = GetParam();
    Strike s = LaunchAndStrike(FigureWithBone(c.hp));
    const float start = Height(s.balloon);
    float elapsed = 0.0f;
    float at1s = 0.0f;
    while (elapsed < 10.0f) {
        if (c.diesAt >= 0.0f && elapsed >= c.diesAt && s.figure.enemy->HP() > 0) s.figure.enemy->SetHP(0);
        PhysicsStep();
        elapsed += swarm::kStep;
        if (std::abs(elapsed - 1.0f) < 1e-3f) at1s = Height(s.balloon) - start;
        if (std::abs(elapsed - 1.96f) < 1e-3f && c.hp > 0) {
            EXPECT_EQ(Height(s.balloon), start);
        }
    }
    EXPECT_NEAR(at1s, c.riseAt1s, 0.5f);
    // Each poll's wait ends in the first step past it, so the late polls run a little late.
    EXPECT_NEAR(Height(s.balloon) - start, c.riseAt10s, 0.6f);
    const bool isDead = s.figure.enemy->HP() <= 0;
    EXPECT_EQ(Field<float>(s.balloon, "m_upSpeed"), isDead ? kUpSpeed * 4.0f : kUpSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Balloons, BalloonLift,
    testing::Values(LiftCase{"EnemyStaysAlive", 100, -1.0f, 0.0f, 8.0f},
                    // The poll at 3.0 s makes the rise of 100 from the height the first rise
                    // has reached halfway (6 of its 8), and the two overlap.
                    LiftCase{"EnemyDiesAfterTwoPointEightSeconds", 100, 2.8f, 0.0f, 106.0f},
                    // Dead already: the large rise starts at once and outlasts the first.
                    LiftCase{"EnemyDeadAlready", 0, -1.0f, 39.9f, 100.0f}),
    CaseName());

TEST_F(Balloons, WithoutAnEnemyOrABoneItsHeadStaysAndItsRopeHides) {
    struct Case {
        const char* name;
        bool hasEnemy;
    };
    for (Case c : {Case{"no enemy", false}, Case{"no bone of that name", true}}) {
        std::vector<std::int32_t> pushes;
        auto token = Weapon::OnPushRequested.Add([&](Enemy*, std::int32_t force) { pushes.push_back(force); });
        Figure figure = MakeFigure({0, 0, 5});
        if (!c.hasEnemy) engine::Destroy(figure.enemy);
        Strike s = LaunchAndStrike(figure);
        Weapon::OnPushRequested.Remove(token);
        EXPECT_EQ(pushes, std::vector<std::int32_t>{500}) << c.name;
        const Vec3 head = Head(s.balloon)->GetPosition();
        const float start = Height(s.balloon);
        RunSeconds(5.0f);
        EXPECT_FALSE(Rope(s.balloon).IsEnabled()) << c.name;
        EXPECT_EQ(Head(s.balloon)->GetPosition(), head) << c.name;
        // The first rise does not wait for a death.
        EXPECT_NEAR(Height(s.balloon) - start, 8.0f, 1e-3f) << c.name;
        if (c.hasEnemy) {
            figure.enemy->SetHP(0);
            RunSeconds(5.0f);
            EXPECT_NEAR(Height(s.balloon) - start, 108.0f, 1e-3f) << c.name;
        }
        engine::Destroy(figure.root);
    }
}

TEST_F(Balloons, OneRecycledUnstruckFliesAgainAtItsFullSizeTimesTheFactor) {
    auto* balloon = static_cast<Balloon*>(Slot(NewGroup(::WeaponType::Balloon), 0));
    balloon->Recycle();
    EXPECT_EQ(Head(balloon)->GetLocalScale(), Vec3(kFullSize));
    EXPECT_FALSE(balloon->GetGameObject()->IsActiveSelf());
    balloon->Initialize();
    EXPECT_EQ(Head(balloon)->GetLocalScale(), Vec3(kFullSize * kStartScaleFactor));
}

// The game's own enemy, with the body listed for balloon pins but no IK rig to pin with:
// the balloon ties on, floats its head and rises all the same.
TEST_F(Balloons, OnTheGamesEnemyWithoutAnIKRigItTiesOnAndRisesAllTheSame) {
    Figure figure = MakeFigure({0, 0, 5});
    engine::Destroy(figure.enemy);
    engine::GameObject* root = figure.root;
    auto* enemy = root->AddComponent<Enemy1>();
    enemy->SetHP(100);
    FieldOf<std::vector<engine::Handle<engine::Transform>>>(*enemy, "m_bonesTransform").push_back(figure.part->GetTransform());
    BoneToIK body;
    body.Bones.push_back(figure.part->GetTransform());
    FieldOf<std::vector<BoneToIK>>(*enemy, "m_boneToIK").push_back(body);
    int hits = 0;
    AmmoCollisionObserverManager::OnHitEvent.Add([&](Enemy* e, Weapon*) { hits += e == enemy; });
    WeaponManager& group = NewGroup(::WeaponType::Balloon);
    Launch(group);
    auto* balloon = static_cast<Balloon*>(Slot(group, 0));
    Touch(balloon, ContactWith(figure.part, {0, 1, 4.75f}));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(enemy->HP(), 90);
    EXPECT_EQ(balloon->GetTransform()->GetParent(), figure.part->GetTransform());
    const float start = Height(balloon);
    RunSeconds(6.0f);
    EXPECT_NEAR(Height(balloon) - start, 8.0f, 1e-3f);
    EXPECT_NEAR(Head(balloon)->GetPosition().y, figure.part->GetTransform()->GetPosition().y + 15.0f, 0.25f);
    EXPECT_TRUE(Rope(balloon).IsEnabled());
}

// The shipped template: a small tie that sticks, a head with its own body and a collider
// that waits for the hit, a rope, and bright colours to pick from.
TEST_F(PrefabKinds, TheBalloonTemplateTiesItselfToAFigureAndLiftsIt) {
    engine::GameObject* root = kind_prefabs::Prefab("prefabs/pool/weapon_balloon.prefab.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), PoolNames::kBalloonWeapon);
    auto* balloon = root->GetComponent<Balloon>();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->WeaponType, ::WeaponType::Balloon);
    const auto& colours = FieldOf<std::vector<engine::Handle<engine::Material>>>(*balloon, "m_BalloonMaterials");
    ASSERT_FALSE(colours.empty());
    for (const auto& colour : colours) {
        ASSERT_TRUE(colour);
        EXPECT_GT(colour->GetGloss(), 0.0f);
    }
    auto* head = FieldOf<engine::Handle<engine::Rigidbody>>(*balloon, "m_balloonRigidBody").Get();
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->GetTransform()->IsChildOf(root->GetTransform()));
    EXPECT_FALSE(head->IsKinematic());
    EXPECT_FALSE(head->GetUseGravity());
    auto* headCollider = FieldOf<engine::Handle<engine::Collider>>(*balloon, "m_balloonPartCollider").Get();
    ASSERT_TRUE(headCollider);
    EXPECT_FALSE(headCollider->IsEnabled());
    EXPECT_TRUE(FieldOf<engine::Handle<engine::Transform>>(*balloon, "m_balloonEnd")->IsChildOf(head->GetTransform()));
    EXPECT_TRUE(FieldOf<engine::Handle<engine::MeshRenderer>>(*balloon, "m_BalloonMesh")->GetTransform()->IsChildOf(
        head->GetTransform()));
    EXPECT_EQ(FieldOf<engine::Handle<engine::LineRenderer>>(*balloon, "m_lineRenderer")->GetPositionCount(), 2);

    // A flight of them into a figure's collider tagged "Enemy", which is also its bone.
    Figure figure = MakeFigure({0, 1, 20}, {12, 12, 0.5f}, 1000);
    figure = WithBones(figure, {figure.part->GetTransform()});
    SwarmTestEnemy* enemy = figure.enemy;
    engine::GameObject* part = figure.part;
    std::vector<Weapon*> weapons = LaunchAtFigure(::WeaponType::Balloon, 7);
    EXPECT_EQ(enemy->hits, 7);
    std::vector<float> struckAt;
    for (Weapon* w : weapons) {
        EXPECT_TRUE(w->Hitted);
        EXPECT_EQ(w->GetTransform()->GetParent(), part->GetTransform());
        struckAt.push_back(w->GetTransform()->GetPosition().y);
    }
    m_Runtime.RunFrames(7 * 60);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        auto* b = static_cast<Balloon*>(weapons[i]);
        engine::Transform* h = FieldOf<engine::Handle<engine::Rigidbody>>(*b, "m_balloonRigidBody")->GetTransform();
        EXPECT_EQ(h->GetParent(), nullptr);
        EXPECT_NEAR(h->GetPosition().y, 1.0f + 15.0f, 0.2f);
        EXPECT_NEAR(b->GetTransform()->GetPosition().y - struckAt[i], 8.0f, 0.05f);
        auto& rope = *FieldOf<engine::Handle<engine::LineRenderer>>(*b, "m_lineRenderer");
        EXPECT_TRUE(rope.IsEnabled());
        EXPECT_EQ(rope.GetPosition(0), part->GetTransform()->GetPosition());
    }
    enemy->SetHP(0);
    m_Runtime.RunFrames(5 * 60);
    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_NEAR(weapons[i]->GetTransform()->GetPosition().y - struckAt[i], 108.0f, 0.05f);
}

// The game's enemy figure: a balloon on its forearm takes over the hand's IK effector, and
// the balloon's rise lifts the hand.
TEST_F(PrefabKinds, ABalloonOnTheEnemysForearmLiftsItsHandThroughTheIKRig) {
    engine::GameObject* prefab = kind_prefabs::Prefab("prefabs/enemy.prefab.json");
    ASSERT_TRUE(prefab);
    engine::GameObject* copy = engine::Instantiate(prefab, nullptr, false);
    copy->GetTransform()->SetPosition({0, 0, 6});
    auto* enemy = copy->GetComponentInChildren<Enemy1>();
    ASSERT_TRUE(enemy);
    enemy->SetHP(1000);
    auto* manager = engine::FindObjectOfType<EnemyManager>();
    manager->Initialize();
    manager->InitializeEnemy(::WeaponType::Balloon);
    engine::Transform* forearm = enemy->GetTransform()->Find("Ragdoll")->Find("LeftForearm");
    ASSERT_TRUE(forearm);
    engine::FullBodyBipedIK& rig = *FieldOf<engine::Handle<engine::FullBodyBipedIK>>(*enemy, "m_fullBodyIK");
    engine::Transform* hand = rig.m_References.leftHand.Get();
    ASSERT_TRUE(hand);
    m_Runtime.RunFrames(10);
    const float before = hand->GetPosition().y;

    WeaponManager& group = NewGroup(::WeaponType::Balloon);
    Launch(group);
    Weapon* balloon = Slot(group, 0);
    Touch(balloon, ContactWith(forearm->GetGameObject(), forearm->GetPosition()));
    EXPECT_EQ(balloon->GetTransform()->GetParent(), forearm);
    EXPECT_EQ(rig.GetEffector(engine::BipedEffector::LeftHand).GetTarget(), balloon->GetTransform());
    m_Runtime.RunFrames(270);
    EXPECT_GT(hand->GetPosition().y, before + 7.0f);
    EXPECT_NEAR(glm::length(hand->GetPosition() - balloon->GetTransform()->GetPosition()), 0.0f, 0.1f);
}

}  // namespace
