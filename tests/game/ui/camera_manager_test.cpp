/*
 * Checks which of three virtual cameras holds the view and what it points at. The manager switches
 * the view by writing priorities, 1 for one camera and 0 for the other two, and the live camera is
 * the one with the highest. The first tests call the manager directly on cameras built by hand;
 * CameraSequence loads a level and drives the same switches through GameManager and the static
 * events. The last tests run LockCameraZ, which fixes x and y at one stage of a camera's update.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/cameras/camera_state.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/services/case_name.h"
#include "game/level_scenes.h"
#include "game/ui/camera_manager.h"
#include "game/ui/lock_camera_z.h"

namespace {

using Priorities = std::array<int, 3>;  // slingshot, follow-weapon, enemy

// Reads the camera through its field name; the handle must be set, since it is dereferenced at
// once.
engine::VirtualCamera& Cam(CameraManager& m, const char* field) {
    return *FieldOf<engine::Handle<engine::VirtualCamera>>(m, field);
}
Priorities PrioritiesOf(CameraManager& m) {
    return {Cam(m, "slingShotVirtualCamera").GetPriority(), Cam(m, "followWeaponVirtualCamera").GetPriority(),
            Cam(m, "m_EnemyVirtualCamera").GetPriority()};
}

// A camera manager with its three cameras, each starting at a priority no call writes.
class CameraManagerTest : public GameTest {
protected:
    CameraManagerTest() {
        m_Manager = engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
        m_Slingshot = engine::GameObject::Create("Slingshot")->GetTransform();
        FieldOf<engine::Handle<engine::Transform>>(*m_Manager, "slingshotTransform") = m_Slingshot;
        for (const char* field : {"slingShotVirtualCamera", "followWeaponVirtualCamera", "m_EnemyVirtualCamera"}) {
            auto* v = engine::GameObject::Create(field)->AddComponent<engine::VirtualCamera>();
            // A 7 left in a check shows that the camera was not written, which the Initialize test
            // relies on.
            v->SetPriority(7);
            FieldOf<engine::Handle<engine::VirtualCamera>>(*m_Manager, field) = v;
        }
    }
    engine::VirtualCamera& Slingshot() { return Cam(*m_Manager, "slingShotVirtualCamera"); }
    engine::VirtualCamera& Follow() { return Cam(*m_Manager, "followWeaponVirtualCamera"); }
    engine::VirtualCamera& Enemy() { return Cam(*m_Manager, "m_EnemyVirtualCamera"); }

    CameraManager* m_Manager = nullptr;
    engine::Transform* m_Slingshot = nullptr;
};

struct FocusCase {
    std::string name;
    std::function<void(CameraManager&, engine::Transform*)> call;
    Priorities priorities;
};

class Focus : public CameraManagerTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(Focus, WritesOneForTheLiveCameraAndZeroForTheOthersAndAgainChangesNothing) {
    engine::Transform* target = engine::GameObject::Create("target")->GetTransform();
    GetParam().call(*m_Manager, target);
    EXPECT_EQ(PrioritiesOf(*m_Manager), GetParam().priorities);
    // Targets are noted after the first call, so the second one must leave both them and the
    // priorities as they are.
    engine::Transform* follow = Follow().GetFollow();
    engine::Transform* look = Enemy().GetLookAt();
    GetParam().call(*m_Manager, target);
    EXPECT_EQ(PrioritiesOf(*m_Manager), GetParam().priorities);
    EXPECT_EQ(Follow().GetFollow(), follow);
    EXPECT_EQ(Enemy().GetLookAt(), look);
}

INSTANTIATE_TEST_SUITE_P(
    CameraManager, Focus,
    ::testing::Values(
        FocusCase{"FocusOnSlingShot", [](CameraManager& m, engine::Transform*) { m.FocusOnSlingShot(); }, {1, 0, 0}},
        FocusCase{"StartShooting", [](CameraManager& m, engine::Transform* target) { m.StartShooting(target); }, {0, 1, 0}},
        // The enemy camera, not the follow-weapon one, despite the name.
        FocusCase{"FocusOnWeapon", [](CameraManager& m, engine::Transform*) { m.FocusOnWeapon(); }, {0, 0, 1}},
        FocusCase{"FocusOnDeadEnemy", [](CameraManager& m, engine::Transform* target) { m.FocusOnDeadEnemy(target); },
                  {0, 0, 1}}),
    CaseName{});

TEST_F(CameraManagerTest, StartShootingPointsOnlyTheFollowWeaponCameraAtTheGroup) {
    engine::Transform* group = engine::GameObject::Create("group")->GetTransform();
    m_Manager->StartShooting(group);
    EXPECT_EQ(Follow().GetFollow(), group);
    EXPECT_EQ(Follow().GetLookAt(), group);
    EXPECT_EQ(Slingshot().GetFollow(), nullptr);
    EXPECT_EQ(Enemy().GetLookAt(), nullptr);
    EXPECT_EQ(engine::VirtualCamera::FindLive(), &Follow());
}

// Both calls give the enemy camera the view, so the second changes just its look-at target. Its
// follow target stays unset, so the camera turns without moving after the enemy.
TEST_F(CameraManagerTest, TheDeadEnemyFocusAfterTheWeaponFocusOnlyTurnsTheEnemyCamera) {
    engine::Transform* end = engine::GameObject::Create("end point")->GetTransform();
    m_Manager->FocusOnWeapon();
    m_Manager->FocusOnDeadEnemy(end);
    EXPECT_EQ(PrioritiesOf(*m_Manager), (Priorities{0, 0, 1}));
    EXPECT_EQ(Enemy().GetLookAt(), end);
    EXPECT_EQ(Enemy().GetFollow(), nullptr);
}

// The first call sets a real target, so the null of the second has something to clear; a call that
// skipped null would leave the old group in place.
TEST_F(CameraManagerTest, ATargetPassedAsNoneLeavesTheCameraWithoutIt) {
    m_Manager->StartShooting(engine::GameObject::Create("group")->GetTransform());
    m_Manager->StartShooting(nullptr);
    EXPECT_EQ(Follow().GetFollow(), nullptr);
    EXPECT_EQ(Follow().GetLookAt(), nullptr);
}

TEST_F(CameraManagerTest, InitializePointsTheFollowWeaponCameraAtTheSlingshotAndLeavesPriorities) {
    m_Manager->Initialize();
    EXPECT_EQ(Follow().GetFollow(), m_Slingshot);
    EXPECT_EQ(Follow().GetLookAt(), m_Slingshot);
    EXPECT_EQ(PrioritiesOf(*m_Manager), (Priorities{7, 7, 7}));
}

// The view through one level as the hub's calls make it.
class CameraSequence : public GameTest {
protected:
    void SetUp() override {
        engine::ProgressAnalytics::Instance().Initialize();
        RegisterLevelScene("Level", MakeFlowAssets({"Level"}));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    }
    static CameraManager& Manager() { return *engine::FindObjectOfType<CameraManager>(); }
    static engine::VirtualCamera* Live() { return engine::VirtualCamera::FindLive(); }
};

TEST_F(CameraSequence, SlingshotThenFollowWeaponAtLaunchThenEnemyAtSeventyPercent) {
    m_Runtime.Step(0.02f);  // the first group starts
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{1, 0, 0}));
    EXPECT_EQ(Live(), &Cam(Manager(), "slingShotVirtualCamera"));

    // No group really flies here: a bare transform takes its place, and the arrival is raised by
    // hand below. This keeps the check on the way from the hub and the event to the cameras.
    engine::Transform* group = engine::GameObject::Create("launched group")->GetTransform();
    GameManager::Instance()->StartShooting(group);
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{0, 1, 0}));
    EXPECT_EQ(Cam(Manager(), "followWeaponVirtualCamera").GetFollow(), group);

    // The camera manager is not called directly; the arrival reaches it through the event's
    // handlers, which the level scene's managers added.
    WeaponManager::OnWeaponReachedEnemy.Raise();
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{0, 0, 1}));
    EXPECT_EQ(Live(), &Cam(Manager(), "m_EnemyVirtualCamera"));

    // The next group gives the view back to the slingshot.
    GameManager::Instance()->WeaponGroupInstantiated();
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{1, 0, 0}));
}

TEST_F(CameraSequence, AtTheLevelsEndTheEnemyCameraLooksAtTheEndPointAndKeepsTheView) {
    m_Runtime.Step(0.02f);
    UI().StartLevel();
    engine::Transform* end = engine::GameObject::Create("end camera look")->GetTransform();
    EnemyManager::OnAllEnemyDead.Raise(end);
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{0, 0, 1}));
    EXPECT_EQ(Cam(Manager(), "m_EnemyVirtualCamera").GetLookAt(), end);
    // In the sequence before, the same call gave the view back to the slingshot with 1, 0, 0.
    // After the level's end a new group must not do so, and the enemy camera keeps the view.
    GameManager::Instance()->WeaponGroupInstantiated();
    EXPECT_EQ(PrioritiesOf(Manager()), (Priorities{0, 0, 1}));
}

class LockCameraZTest : public CameraManagerTest {};

TEST_F(LockCameraZTest, PinsXAndYToItsDefaultsAfterTheBodyStageAndKeepsTheBodysZ) {
    engine::VirtualCamera& cam = Follow();
    cam.GetGameObject()->AddComponent<LockCameraZ>();
    engine::Transform* group = engine::GameObject::Create("group")->GetTransform();
    group->SetPosition(engine::Vec3(-3, 1, 17));
    cam.SetFollow(group);
    cam.SetFollowOffset(engine::Vec3(0, 4, -9));
    // The body stage puts the camera at group plus offset: (-3, 1, 17) + (0, 4, -9) = (-3, 5, 8).
    // The lock then replaces x and y with its default 10 each and leaves z at 8.
    cam.UpdateCameraState(0.02f);
    EXPECT_EQ(cam.GetState().rawPosition, engine::Vec3(10, 10, 8));
}

TEST_F(LockCameraZTest, LeavesThePositionAsItFindsItAfterTheOtherStages) {
    LockCameraZ& lock = *Follow().GetGameObject()->AddComponent<LockCameraZ>();
    lock.m_XPosition = -2.0f;
    lock.m_YPosition = 6.0f;
    engine::CameraState state;
    for (engine::CameraStage stage : {engine::CameraStage::Aim, engine::CameraStage::Finalize}) {
        // Reset for each stage, so that a change made in one cannot carry over into the next.
        state.rawPosition = engine::Vec3(1, 2, 3);
        lock.PostPipelineStageCallback(Follow(), stage, state, 0.02f);
        EXPECT_EQ(state.rawPosition, engine::Vec3(1, 2, 3));
    }
    // Starts from the (1, 2, 3) the loop left behind. Body is the stage that acts: x becomes -2, y
    // becomes 6 and z stays 3.
    lock.PostPipelineStageCallback(Follow(), engine::CameraStage::Body, state, 0.02f);
    EXPECT_EQ(state.rawPosition, engine::Vec3(-2, 6, 3));
}

}  // namespace
