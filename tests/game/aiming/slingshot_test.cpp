/*
 * Takes the slingshot controller of a small rig through aiming, dragging and shooting, and checks
 * the pull, the preview line, the pivot and the weapon group. The order is the same throughout:
 * m_CanAim is set, StartAiming begins the pull, DragAim sets the path's width, Shoot launches. A
 * drag and a launch take effect inside the call, while the pull, its release and the pivot's
 * return need frames to run. Shoot also locks aiming and sends the group away, so a second shot
 * first needs InitializeWeaponGroup and m_CanAim set again. The last test checks a sling band
 * alone.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "aiming_test.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/services/case_name.h"
#include "game/aiming/equations.h"
#include "game/aiming/sling_band_controller.h"
#include "game/game_test.h"
#include "game/weapons/weapon_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Slingshot : public GameTest {
protected:
    void SetUp() override {
        m_Rig = LoadAimRig();
        m_Runtime.Step(kFrame);
        m_Rig.sling->OnShoot.Add([this] { ++m_Shots; });
    }
    // The width of the path the preview shows: its point halfway to the target (z 20,
    // point 5 of 10) lies at the path's extreme.
    float PreviewWidth() const { return m_Rig.line->GetPosition(5).x; }
    // Looked up again on each call: a launched group stays reachable here until
    // InitializeWeaponGroup puts a new one in its place.
    engine::Transform* Group() const { return m_Rig.sling->m_WeaponManager->GetTransform(); }
    // The pivot's heading in the ground plane.
    engine::Vec2 PivotHeading() const {
        const engine::Vec3 f = m_Rig.pivot->Forward();
        return glm::normalize(engine::Vec2(f.x, f.z));
    }

    AimRig m_Rig;
    int m_Shots = 0;
};

TEST_F(Slingshot, DoesNothingWhileAimingIsLocked) {
    ASSERT_FALSE(m_Rig.sling->m_CanAim);
    // Four points mark a line that nobody has touched. The preview works with ten, so either
    // drawing a path or resetting it would change the count.
    m_Rig.line->SetPositionCount(4);
    m_Rig.sling->StartAiming();
    m_Rig.sling->DragAim({0.5f, 0.0f});
    m_Runtime.RunFrames(20, kFrame);
    m_Rig.sling->Shoot();
    m_Runtime.RunFrames(5, kFrame);

    EXPECT_EQ(m_Rig.PullRatio(), 0.0f);
    EXPECT_EQ(m_Rig.line->GetPositions(), std::vector<engine::Vec3>(4, engine::Vec3(0.0f)));
    EXPECT_EQ(m_Rig.pivot->GetRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_Shots, 0);
    EXPECT_EQ(Group()->GetParent(), m_Rig.weaponPosition);
}

TEST_F(Slingshot, PullsFullyInAFifthOfASecond) {
    // Makes the latest frame 0.01 s long instead of the 1/60 s of SetUp, because StartAiming takes
    // the pull's first step inside the call, before another frame has run.
    m_Runtime.Step(0.01f);
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    // The first step, inside the touch-down, applies the starting amount.
    EXPECT_EQ(m_Rig.PullRatio(), 0.0f);
    // A full pull in 0.2 s is 0.05 for each frame of 0.01 s: ten frames give 0.5, nine more 0.95
    // and the twentieth 1.
    m_Runtime.RunFrames(10, 0.01f);
    EXPECT_NEAR(m_Rig.PullRatio(), 0.5f, 1e-4f);
    m_Runtime.RunFrames(9, 0.01f);
    EXPECT_NEAR(m_Rig.PullRatio(), 0.95f, 1e-4f);
    m_Runtime.RunFrames(1, 0.01f);
    EXPECT_NEAR(m_Rig.PullRatio(), 1.0f, 1e-4f);
    // Twenty summed frame times can fall a hair short of 0.2 s. One frame more is past the end,
    // where the ratio must be exactly 1.
    m_Runtime.RunFrames(1, 0.01f);
    EXPECT_EQ(m_Rig.PullRatio(), 1.0f);
}

TEST_F(Slingshot, ALiftDuringThePullReleasesFromTheCurrentAmountAndLaunchesAtOnce) {
    m_Runtime.Step(0.001f);
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Runtime.RunFrames(100, 0.001f);
    ASSERT_NEAR(m_Rig.PullRatio(), 0.5f, 1e-3f);

    m_Rig.sling->Shoot();
    // Launched before the pull has gone back.
    EXPECT_EQ(m_Shots, 1);
    EXPECT_EQ(Group()->GetParent(), nullptr);
    EXPECT_EQ(Group()->GetPosition(), m_Rig.aimStart->GetPosition());
    // 0.5 / 50 s = 10 ms: half way after 5 ms, nothing left after 10.
    m_Runtime.RunFrames(5, 0.001f);
    EXPECT_NEAR(m_Rig.PullRatio(), 0.25f, 1e-2f);
    // Eleven frames in all, one beyond the 10 ms of the release, so the ratio has to stop at
    // exactly 0 and not run below it.
    m_Runtime.RunFrames(6, 0.001f);
    EXPECT_EQ(m_Rig.PullRatio(), 0.0f);
}

TEST_F(Slingshot, ShootingAtRestReleasesAtOnceAndStillTurnsBack) {
    m_Rig.sling->m_CanAim = true;
    // No StartAiming came before, so there is no pull to let go. The launch still happens within
    // the call, and Shoot takes the permission to aim away again, which is why tests with several
    // shots set m_CanAim before each one.
    m_Rig.sling->Shoot();
    EXPECT_EQ(m_Rig.PullRatio(), 0.0f);
    EXPECT_EQ(m_Shots, 1);
    EXPECT_FALSE(m_Rig.sling->m_CanAim);
}

struct AimCase {
    std::string name;
    engine::Vec2 displacement;
    float width;
};

// The expected widths are ten times the sum of the horizontal displacement and 0.01: 0.75 gives 10
// × 0.76 = 7.6, and -1 gives 10 × -0.99 = -9.9. Equal drags to the left and right are therefore
// not mirror images.
const AimCase kAimCases[] = {
    // A resting finger: the 0.01 offset bends the path slightly to the right.
    {"RestingFinger", {0.0f, 0.0f}, 0.1f},
    // A third of the width to the left with multiplier 3.
    {"ThirdOfTheWidthLeft", {-1.0f, 0.0f}, -9.9f},
    {"QuarterOfTheWidthRight", {0.75f, 0.0f}, 7.6f},
    // Only the horizontal part aims.
    {"VerticalPartIgnored", {0.25f, 2.0f}, 2.6f},
};

class AimStep : public Slingshot, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimStep, SetsTheWidthFromTheHorizontalDisplacementAndTurnsThePivotToThePath) {
    const AimCase& c = GetParam();
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    // No frame runs between the drag and the checks: DragAim redraws the preview and turns the
    // pivot before it returns.
    m_Rig.sling->DragAim(c.displacement);
    EXPECT_NEAR(PreviewWidth(), c.width, 1e-4f);

    // The pivot looks at the path one unit ahead of the slingshot, at the slingshot's height.
    const float x1 = Equations::CalculateParabolicXPosition(1.0f, 0.0f, 40.0f, c.width);
    const engine::Vec3 look = engine::Vec3(x1, 0.0f, 1.0f) - m_Rig.pivot->GetPosition();
    EXPECT_NEAR(glm::length(m_Rig.pivot->Forward() - glm::normalize(look)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Displacements, AimStep, ::testing::ValuesIn(kAimCases), CaseName{});

// The group's flight shows the width it was given: it flies along the path of that width.
TEST_F(Slingshot, LaunchesWithTheWidthOfTheLastAimStepEvenFromAnEarlierShot) {
    // Takes the group that was just launched and follows it for half a second. The check on z
    // keeps the comparison away from the start of the flight, where paths of different widths lie
    // close together and a wrong width could pass.
    auto flyAndCheck = [this](float width, const char* shot) {
        engine::Transform* group = Group();
        m_Runtime.RunFrames(30, kFrame);
        const engine::Vec3 p = group->GetPosition();
        ASSERT_GT(p.z, 0.5f) << shot;
        EXPECT_NEAR(p.x, Equations::CalculateParabolicXPosition(p.z, 0.0f, 40.0f, width), 1e-3f) << shot;
    };
    // Before any aim step in the scene the path is straight.
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->Shoot();
    flyAndCheck(0.0f, "a tap before any aim");

    m_Rig.sling->InitializeWeaponGroup();
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->DragAim({0.3f, 0.0f});
    // The displacement is measured from the touch-down and replaces the one before it. The second
    // drag gives 10 × 0.51 = 5.1; adding both drags up would give 8.1.
    m_Rig.sling->DragAim({0.5f, 0.0f});
    m_Rig.sling->Shoot();
    flyAndCheck(5.1f, "the aimed shot");

    // A tap: down and up with no aim step between.
    m_Rig.sling->InitializeWeaponGroup();
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->Shoot();
    flyAndCheck(5.1f, "a tap after it");
}

// The turn back waits one second after the release and is over by 2.1 s. The three checks fall
// just before it starts (57 frames), during it (87 frames) and after it (127 frames).
TEST_F(Slingshot, TurnsThePivotBackASecondAfterARelease) {
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->DragAim({1.0f, 0.0f});
    const engine::Vec2 aimed = PivotHeading();
    ASSERT_GT(aimed.x, 0.5f);
    m_Rig.sling->Shoot();

    m_Runtime.RunFrames(57, kFrame);  // 0.95 s
    EXPECT_NEAR(glm::length(PivotHeading() - aimed), 0.0f, 1e-5f);
    m_Runtime.RunFrames(30, kFrame);  // 1.45 s: on its way back
    EXPECT_GT(PivotHeading().x, 0.0f);
    EXPECT_LT(PivotHeading().x, aimed.x);
    m_Runtime.RunFrames(40, kFrame);  // 2.1 s
    EXPECT_NEAR(glm::length(m_Rig.pivot->GetEulerAngles() - engine::Vec3(0.0f)) , 0.0f, 1e-2f);
}

TEST_F(Slingshot, ATouchDownWhileTheReleaseWaitsKeepsThePivotWhereItIs) {
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->DragAim({1.0f, 0.0f});
    const engine::Vec2 aimed = PivotHeading();
    m_Rig.sling->Shoot();
    m_Runtime.RunFrames(30, kFrame);
    // The flight ended early: aiming is allowed again and a new touch stops the release.
    m_Rig.sling->InitializeWeaponGroup();
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    // Two more seconds bring the time since the shot to 2.5 s, by which a return that was still
    // pending would have finished. StartAiming alone does not turn the pivot, so it must still
    // show the old aim.
    m_Runtime.RunFrames(120, kFrame);
    EXPECT_NEAR(glm::length(PivotHeading() - aimed), 0.0f, 1e-5f);
    EXPECT_NEAR(m_Rig.PullRatio(), 1.0f, 1e-4f);
}

TEST_F(Slingshot, ResetsThePreviewAtTouchDownAndAtTheLaunch) {
    engine::GameObject* wall = engine::GameObject::Create("Gate");
    wall->SetLayer(12);
    wall->GetTransform()->SetPosition({0.0f, 1.0f, 10.0f});
    // The box reaches from x -10 to 10, while a drag of 0.5 bends the path by 5.1 at most, so the
    // preview cannot pass beside it.
    wall->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 4.0f, 0.5f});
    m_Rig.sling->m_CanAim = true;
    m_Rig.sling->StartAiming();
    m_Rig.sling->DragAim({0.5f, 0.0f});
    ASSERT_EQ(m_Rig.preview->m_Indicators.size(), 1u);
    // Fetched before the shot, since the launch empties the map. The marker is switched off and
    // not destroyed, so it can still be asked for its state afterwards.
    engine::GameObject* marker = m_Rig.preview->m_Indicators.begin()->second.Get();

    m_Rig.sling->Shoot();
    EXPECT_TRUE(m_Rig.preview->m_Indicators.empty());
    EXPECT_FALSE(marker->IsActiveSelf());
    EXPECT_EQ(m_Rig.line->GetPositions(), std::vector<engine::Vec3>(10, engine::Vec3(0.0f)));
}

TEST_F(Slingshot, MakesEachGroupAFreshCopyWaitingAtTheWeaponPositionWithTheKindSetThen) {
    // The offset and the turn tell local values from world values: the new group must sit at the
    // parent's origin, yet face straight ahead in the world in spite of the parent's 30 degrees.
    m_Rig.weaponPosition->SetLocalPosition({0.0f, 0.5f, -0.5f});
    m_Rig.weaponPosition->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    WeaponManager* first = m_Rig.sling->m_WeaponManager.Get();
    m_Rig.sling->m_WeaponType = WeaponType::Knife;
    WeaponManager* second = m_Rig.sling->InitializeWeaponGroup();
    EXPECT_NE(second, first);
    EXPECT_EQ(m_Rig.sling->m_WeaponManager.Get(), second);
    EXPECT_EQ(second->m_WeaponType, WeaponType::Knife);
    // The kind is handed over when a group is made. Changing m_WeaponType later leaves the group
    // that already exists as it was.
    EXPECT_EQ(first->m_WeaponType, WeaponType::Bullet);
    EXPECT_EQ(second->GetTransform()->GetParent(), m_Rig.weaponPosition);
    EXPECT_EQ(second->GetTransform()->GetLocalPosition(), engine::Vec3(0.0f));
    EXPECT_NEAR(glm::length(second->GetTransform()->GetEulerAngles()), 0.0f, 1e-3f);
}

TEST(SlingBand, FollowsBothEndsAfterEveryFrame) {
    engine::Runtime rt;
    engine::GameObject* frame = engine::GameObject::Create("Frame");
    engine::GameObject* end = engine::GameObject::Create("Band End");
    end->GetTransform()->SetPosition({0.0f, 1.0f, -1.0f});
    engine::GameObject* band = engine::GameObject::Create("Band");
    band->GetTransform()->SetParent(frame->GetTransform(), false);
    band->GetTransform()->SetLocalPosition({0.5f, 1.5f, 0.0f});
    auto* line = band->AddComponent<engine::LineRenderer>();
    auto* controller = band->AddComponent<SlingBandController>();
    FieldOf<engine::Handle<engine::Transform>>(*controller, "m_LineTarget") = end->GetTransform();
    rt.Step(kFrame);
    EXPECT_EQ(line->GetPositions(), (std::vector<engine::Vec3>{{0.5f, 1.5f, 0.0f}, {0.0f, 1.0f, -1.0f}}));

    // Only the band's parent moves here, not the band itself, so the first point has to come from
    // the world position: z 0 becomes 2 while the local position stays the same.
    frame->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    end->GetTransform()->SetPosition({0.0f, 0.8f, -1.5f});
    rt.Step(kFrame);
    EXPECT_EQ(line->GetPositions(), (std::vector<engine::Vec3>{{0.5f, 1.5f, 2.0f}, {0.0f, 0.8f, -1.5f}}));
}

}  // namespace
