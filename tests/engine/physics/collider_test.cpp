#include "physics_scene.h"

#include "engine/physics/collider.h"

namespace physics_test {
namespace {

using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, DisabledColliderTakesPartInNothingUntilEnabledAgain) {
    GameObject* gate = MakeBox("gate", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    GameObject* ball = MakeSphere("ball", {0, 0, 0}, 0.25f, Body::Kinematic);
    auto* log = ball->AddComponent<ContactLog>();
    auto* collider = gate->GetComponent<Collider>();

    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"TriggerEnter gate"}));
    collider->SetEnabled(false);
    Steps(3);
    // No exit either: a collider switched off simply stops taking part.
    EXPECT_TRUE(log->Take().empty());
    // A ray past the ball, through where the gate is.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, -5}, {0, 0, 1}, 10.0f, LayerMask::All(), QueryTriggers::Collide));

    collider->SetEnabled(true);
    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"TriggerEnter gate"}));
    EXPECT_TRUE(Physics::Raycast({0.8f, 0, -5}, {0, 0, 1}, 10.0f, LayerMask::All(), QueryTriggers::Collide));
}

TEST_F(ColliderTest, DeactivatingAnObjectEndsItsContactsSilently) {
    GameObject* gate = MakeBox("gate", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    GameObject* ball = MakeSphere("ball", {0, 0, 0}, 0.25f, Body::Kinematic);
    auto* log = gate->AddComponent<ContactLog>();
    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"TriggerEnter ball"}));
    ball->SetActive(false);
    StepOnce();
    EXPECT_TRUE(log->Take().empty());
    ball->SetActive(true);
    StepOnce();
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"TriggerEnter ball"}));
}

// Counts the weapons that pass and closes itself at the first, as a multiplier gate does.
class ClosingGate : public Component {
public:
    int passed = 0;
    void OnTriggerEnter(Collider&) override {
        ++passed;
        GetComponent<Collider>()->SetEnabled(false);
    }
};

TEST_F(ColliderTest, OnlyTheFirstOfManyWeaponsEnteringAGateInOneStepCounts) {
    std::vector<ContactLog*> weaponLogs;
    for (int i = 0; i < 6; ++i) {
        GameObject* w = MakeSphere("weapon" + std::to_string(i), {i * 0.5f - 1.25f, 0, -1}, 0.2f, Body::Dynamic);
        weaponLogs.push_back(w->AddComponent<ContactLog>());
    }
    GameObject* gate = MakeBox("gate", {0, 0, 0}, {4, 2, 0.5f}, Body::None, true);
    auto* counter = gate->AddComponent<ClosingGate>();
    // The whole ring reaches the gate within the same step.
    for (int i = 0; i < 6; ++i)
        weaponLogs[i]->GetComponent<Rigidbody>()->SetVelocity({0, 0, 50});
    Steps(3);
    EXPECT_EQ(counter->passed, 1);
    // The oldest weapon's pair is delivered first: it alone saw the gate before it closed.
    EXPECT_EQ(weaponLogs[0]->Take(), (std::vector<std::string>{"TriggerEnter gate"}));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(weaponLogs[i]->entries.empty()) << i;
}

// Destroys whatever strikes it, as an enemy part that swallows a weapon.
class Swallower : public Component {
public:
    int swallowed = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++swallowed;
        Destroy(c.gameObject.Get());
    }
};

TEST_F(ColliderTest, ContactsOfAnObjectDestroyedByAnEarlierDeliveryAreDropped) {
    GameObject* first = MakeBox("first", {-0.3f, 0, 0}, {0.5f, 1, 1});
    GameObject* second = MakeBox("second", {0.3f, 0, 0}, {0.5f, 1, 1});
    auto* eats = first->AddComponent<Swallower>();
    auto* log = second->AddComponent<ContactLog>();
    // Pairs go in the age order of their colliders: (first, weapon) before (second, weapon).
    MakeSphere("weapon", {0, 0, 0}, 0.3f, Body::Kinematic);
    StepOnce();
    EXPECT_EQ(eats->swallowed, 1);
    EXPECT_TRUE(log->entries.empty());
    Steps(2);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ColliderTest, CollidersOnChildrenFormOneBodyAndReportToBothObjects) {
    GameObject* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* root = GameObject::Create("root");
    root->GetTransform()->SetPosition({0, 1, 0});
    Rigidbody* body = AddBody(root, Body::Dynamic, true);
    auto* rootLog = root->AddComponent<ContactLog>();
    GameObject* left = MakeBox("left", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* right = MakeBox("right", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    left->GetTransform()->SetParent(root->GetTransform(), false);
    left->GetTransform()->SetLocalPosition({-1, 0, 0});
    right->GetTransform()->SetParent(root->GetTransform(), false);
    right->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* leftLog = left->AddComponent<ContactLog>();

    Steps(2);
    EXPECT_EQ(left->GetComponent<Collider>()->GetAttachedRigidbody(), body);
    EXPECT_EQ(right->GetComponent<Collider>()->GetAttachedRigidbody(), body);
    Steps(60);
    // Both feet rest on the floor, level: the pair fell as one.
    EXPECT_NEAR(left->GetTransform()->GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(right->GetTransform()->GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(right->GetTransform()->GetPosition().x - left->GetTransform()->GetPosition().x, 2.0f, 1e-3f);
    EXPECT_EQ(leftLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(rootLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(floorLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(floorLog->Count("CollisionExit"), 0);

    // What the floor is told: the struck side's collider, its body, and the body's transform.
    const Collision& c = floorLog->collisions.front();
    EXPECT_TRUE(c.collider.Get() == left->GetComponent<Collider>() || c.collider.Get() == right->GetComponent<Collider>());
    EXPECT_EQ(c.rigidbody.Get(), body);
    EXPECT_EQ(c.transform.Get(), root->GetTransform());
    EXPECT_EQ(c.gameObject.Get(), c.collider->GetGameObject());
    ASSERT_GT(c.GetContactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    // Normals point from the other side towards the receiver: down, for the floor.
    EXPECT_LT(c.GetContact(0).normal.y, -0.9f);
    // And what the body is told: a collider without a body, whose transform is struck.
    const Collision& d = rootLog->collisions.front();
    EXPECT_EQ(d.collider.Get(), floor->GetComponent<Collider>());
    EXPECT_FALSE(d.rigidbody);
    EXPECT_EQ(d.transform.Get(), floor->GetTransform());
    EXPECT_GT(d.GetContact(0).normal.y, 0.9f);

    // A kept record reads "gone" once the other side is destroyed.
    const Collision kept = d;
    Destroy(floor);
    EXPECT_FALSE(kept.collider);
    EXPECT_FALSE(kept.gameObject);
    EXPECT_FALSE(kept.transform);
}

TEST_F(ColliderTest, BodyWithSolidAndTriggerCollidersReportsBothKinds) {
    GameObject* weapon = MakeSphere("weapon", {0, 0, 0}, 0.5f, Body::Dynamic);
    auto* weaponLog = weapon->AddComponent<ContactLog>();
    GameObject* sensor = MakeBox("sensor", {0, 0, 0}, {1, 1, 1}, Body::None, true);
    sensor->GetTransform()->SetParent(weapon->GetTransform(), false);
    sensor->GetTransform()->SetLocalPosition({0, 2, 0});
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    MakeBox("wall", {0.7f, 0, 0}, {0.5f, 0.5f, 0.5f});
    MakeBox("marker", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
    StepOnce();
    EXPECT_EQ(weaponLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(weaponLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(sensorLog->Take(), (std::vector<std::string>{"TriggerEnter marker"}));
    // The trigger pushes nothing, the solid does: the body is pushed off the wall only.
    Steps(10);
    EXPECT_LT(weapon->GetTransform()->GetPosition().x, -0.01f);
    EXPECT_EQ(sensor->GetComponent<Collider>()->GetAttachedRigidbody(), weapon->GetComponent<Rigidbody>());
}

TEST_F(ColliderTest, ShapesScaleWithTheirTransform) {
    GameObject* ball = MakeSphere("ball", {0, 0, 5}, 0.5f);
    GameObject* box = MakeBox("box", {3, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    ball->GetTransform()->SetLocalScale({1, 3, 1});
    box->GetTransform()->SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetCenter({0, 0, 0.25f});
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
