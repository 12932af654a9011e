/*
 * Plays two small levels frame by frame with touches and checks what the gates do to a flying
 * group of weapons. SetUp registers both levels and loads the first; a test that wants the other
 * one calls Load itself, then PressPlay, and shoots after that. Flights are followed through a
 * handle that reads false once the group is gone, in loops with an upper bound on frames, so a
 * flight that never ends cannot hang the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/find.h"
#include "engine/physics/physics.h"
#include "game/aiming/slingshot_controller.h"
#include "game/gates/gates_manager.h"
#include "game/weapons/weapon_manager.h"
#include "play/real_scenes.h"

namespace {

// Two small levels built from the shipped prefabs (a times-two gate with a wall beside the
// path; a plus-five gate with a moving wall), played with a finger, the game's layer matrix
// in force as the app sets it.
class GateLevelTest : public RealScenesTest {
protected:
    void SetUp() override {
        engine::ApplyLayerCollisions(m_Settings);
        Register("TimesTwoAndWall", "times_two_and_wall.scene.json");
        Register("PlusFiveAndMovingWall", "plus_five_and_moving_wall.scene.json");
        Load("TimesTwoAndWall");
    }
    static void Register(const std::string& name, const std::string& file) {
        std::ifstream in(std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "tests/game/gates/fixtures" / file);
        std::stringstream text;
        text << in.rdbuf();
        // The loader keeps its own copy of the text because it runs at load time, when the stream
        // above no longer exists.
        engine::SceneManager::Register(name, [text = text.str(), file](engine::Scene& into, std::string& error) {
            return engine::AssetLibrary::LoadSceneText(text, "scenes/" + file, into, error);
        });
    }
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name, &error)) << error;
        m_Runtime.Step(kFrame);
    }
    void TearDown() override {
        // SetUp put the game's layer matrix in force through static calls, not in the fixture, so
        // each pair is turned on again for the tests that follow.
        for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
            for (int b = 0; b < engine::GameSettings::kLayerCount; ++b) engine::Physics::SetLayerCollision(a, b, true);
    }
    void PressPlay() {
        m_Runtime.RunFrames(60, kFrame);
        Tap(CentreOf(Element("m_PlayButton")));
        ASSERT_EQ(Level().m_GameState, LevelManager::GameState::Started);
    }
    // A touch and a lift without a slide: a straight shot.
    void ShootStraight() { Tap({270.0f, 700.0f}); }
    static SlingshotController& Slingshot() { return *engine::FindObjectOfType<SlingshotController>(); }
    static GatesManager& Gates() { return *engine::FindObjectOfType<GatesManager>(); }
    // Frames until the flying group has passed world z `z` or is gone.
    void FlyPast(const engine::Handle<WeaponManager>& group, float z) {
        // The handle is tested before each read of the position, since the step just run may have
        // ended the group.
        for (int i = 0; i < 600 && group && group->GetTransform()->GetPosition().z <= z; ++i) m_Runtime.Step(kFrame);
    }
    static int Weapons(WeaponManager& group) {
        int n = 0;
        // Empty slots are skipped, so the result can be lower than the size of the list.
        for (const auto& slot : FieldOf<std::vector<engine::Handle<Weapon>>>(group, "m_Weapons")) n += slot ? 1 : 0;
        return n;
    }
};

TEST_F(GateLevelTest, TheLevelHasATimesTwoGateAndAWall) {
    GatesManager& gates = Gates();
    ASSERT_EQ(gates.MultiplierGates().size(), 1u);
    ASSERT_EQ(gates.ObstacleGates().size(), 1u);
    EXPECT_EQ(gates.Gates().size(), 2u);
    EXPECT_TRUE(gates.MovableGates().empty());
    MultiplierGate& gate = *gates.MultiplierGates()[0];
    EXPECT_EQ(FieldOf<engine::Handle<engine::TextLabel>>(gate, "m_textLabel")->GetText(), "x 2");
    EXPECT_TRUE(gate.Collider()->IsTrigger());
    EXPECT_FALSE(gates.ObstacleGates()[0]->Collider()->IsTrigger());
}

TEST_F(GateLevelTest, AStraightShotDoublesAtTheGateAndTheWallTakesTheWeaponOnItsSide) {
    PressPlay();
    // Starts the record afresh after the menu, so that the two haptics counted below belong to
    // this shot.
    engine::Haptics::Instance().ClearPlayed();
    // Taken before the shot, so that the handle stays with this group even when a later one
    // becomes the instance.
    const engine::Handle<WeaponManager> group(WeaponManager::Instance());
    int knockedOut = 0;
    GatesManager::OnWeaponHitObstacle.Add([&](Weapon*) { ++knockedOut; });
    ShootStraight();
    // At z 10 the gate is behind the group and the wall still ahead: one weapon times two gives 2.
    // By z 18 the wall has taken one, 2 - 1 = 1.
    FlyPast(group, 10.0f);
    ASSERT_TRUE(group);
    EXPECT_EQ(Weapons(*group), 2);
    // The used gate has its collider off, so it cannot count the same group again during the
    // flight.
    EXPECT_FALSE(Gates().MultiplierGates()[0]->Collider()->IsEnabled());
    FlyPast(group, 18.0f);
    ASSERT_TRUE(group);
    // The leader flies at x 0, clear of the wall; the weapon that joined sits a unit to its
    // left, in the wall's way.
    EXPECT_EQ(knockedOut, 1);
    EXPECT_EQ(Weapons(*group), 1);
    EXPECT_EQ(engine::Haptics::Instance().GetPlayed().size(), 2u);
    for (int i = 0; i < 600 && group; ++i) m_Runtime.Step(kFrame);
    EXPECT_FALSE(group);
    // The next group finds the gate armed again.
    EXPECT_TRUE(Gates().MultiplierGates()[0]->Collider()->IsEnabled());
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(GateLevelTest, AMovingWallStandsStillFromTheShotToTheArrival) {
    Load("PlusFiveAndMovingWall");
    PressPlay();
    GatesManager& gates = Gates();
    ASSERT_EQ(gates.MovableGates().size(), 1u);
    Gate& wall = *gates.MovableGates()[0];
    const float before = wall.m_Gate->GetPosition().x;
    m_Runtime.RunFrames(10, kFrame);
    EXPECT_NE(wall.m_Gate->GetPosition().x, before) << "the wall moves while the player aims";
    const engine::Handle<WeaponManager> group(WeaponManager::Instance());
    int arrivals = 0;
    float atShot = 0.0f;
    // The position is noted in the shot's own event, so that movement before or after it does not
    // blur the value to compare with.
    Slingshot().OnShoot.Add([&] { atShot = wall.m_Gate->GetPosition().x; });
    WeaponManager::OnWeaponReachedEnemy.Add([&] {
        ++arrivals;
        // Exact equality is meant: a wall that stands still must not drift by even a rounding
        // step.
        EXPECT_EQ(wall.m_Gate->GetPosition().x, atShot);
    });
    ShootStraight();
    // The check comes before the step, so the frame of the arrival itself is covered by the
    // handler above and not by this loop.
    for (int i = 0; i < 600 && group && arrivals == 0; ++i) {
        EXPECT_EQ(wall.m_Gate->GetPosition().x, atShot);
        m_Runtime.Step(kFrame);
    }
    ASSERT_EQ(arrivals, 1);
    // One more frame is enough to see the wall on its way again.
    m_Runtime.Step(kFrame);
    EXPECT_NE(wall.m_Gate->GetPosition().x, atShot);
}

}  // namespace
