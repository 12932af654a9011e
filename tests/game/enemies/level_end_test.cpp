/*
 * Drives a whole level by taps: press play, shoot until the enemy dies, then watch for the end
 * screen. A handler on the all-enemies-dead event stamps the time of death, and that stamp both
 * stops the shooting loops and starts the one-second wait checked at the end. Assets must be
 * chosen before the launch.
 */
#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy1.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/eyes_controller.h"
#include "game/enemies/health_bar_ui.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/kind_prefabs.h"
#include "play/real_scenes.h"

namespace {

// The shipped first level played with straight shots until its enemy is dead, with the
// game's layer matrix in force as the app sets it.
class LevelEndTest : public RealScenesTest {
protected:
    void SetUp() override {
        kind_prefabs::UseGameAssets();
        Launch();
        ASSERT_EQ(ActiveScene(), "Level1");
    }
    // The layer matrix is shared by the whole process, so every pair is set back to colliding for
    // the tests that run after this one.
    void TearDown() override {
        for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
            for (int b = 0; b < engine::GameSettings::kLayerCount; ++b) engine::Physics::SetLayerCollision(a, b, true);
    }
    bool IsShown(const char* field) { return Element(field)->GetGameObject()->IsActiveSelf(); }
};

TEST_F(LevelEndTest, KnivesKillTheEnemyAndTheEndScreenComesOneSecondAfterItsDeath) {
    Enemy1* enemy = engine::FindObjectOfType<Enemy1>();
    ASSERT_TRUE(enemy);
    const engine::Handle<Enemy1> alive(enemy);
    float diedAt = -1.0f;
    EnemyManager::OnAllEnemyDead.Add([&](engine::Transform* look) {
        if (diedAt < 0.0f) diedAt = engine::Time::GameTime();
        EXPECT_EQ(look, enemy->m_EndCameraLook.Get());
    });
    m_Runtime.RunFrames(60, kFrame);
    Tap(CentreOf(Element("m_PlayButton")));
    ASSERT_EQ(Level().m_GameState, LevelManager::GameState::Started);
    const std::int32_t startHP = enemy->HP();
    std::int32_t afterFirstShot = 0;
    int shots = 0;
    for (; shots < 8 && diedAt < 0.0f; ++shots) {
        // The handle turns empty once this shot's group is destroyed, which ends the wait before
        // its 900-frame cap; the next shot must fetch the instance anew.
        const engine::Handle<WeaponManager> group(WeaponManager::Instance());
        Tap({270.0f, 700.0f});
        for (int i = 0; i < 900 && group && diedAt < 0.0f; ++i) m_Runtime.Step(kFrame);
        if (shots == 0) afterFirstShot = enemy->HP();
    }
    // Without a death diedAt is still -1, and the wait below would end at once because GameTime()
    // + 1 is already at least 1.
    ASSERT_GE(diedAt, 0.0f) << "hit points left: " << enemy->HP();
    // Each straight shot brings one or two knives: the figure takes several.
    EXPECT_LT(afterFirstShot, startHP);
    EXPECT_GT(afterFirstShot, 0);
    // The killing shot is counted too, since ++shots runs before the loop looks at diedAt: a death
    // on the second shot gives 2.
    EXPECT_GE(shots, 2);
    EXPECT_LE(enemy->HP(), 0);
    EXPECT_EQ(Level().m_GameState, LevelManager::GameState::Endgame);
    // A knife death: the pre-cut model instead of the figure, crosses for eyes, no bar.
    EXPECT_FALSE(FieldOf<engine::Handle<engine::Transform>>(*enemy, "m_mainObject")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(enemy->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(FieldOf<engine::Handle<engine::GameObject>>(*enemy, "m_slicedParent")->IsActiveSelf());
    EXPECT_TRUE(FieldOf<engine::Handle<engine::GameObject>>(*enemy->m_EyesController, "m_CrossLeft")->IsActiveSelf());
    EXPECT_FALSE(FieldOf<engine::Handle<HealthBarUI>>(*enemy, "m_healthBarUI")->GetGameObject()->IsActiveSelf());
    // The 1e-4 slack keeps rounding in the summed frame times from asking for one frame too many.
    while (engine::Time::GameTime() - diedAt < 1.0f - 1e-4f) {
        EXPECT_FALSE(IsShown("m_WinText"));
        m_Runtime.Step(kFrame);
    }
    EXPECT_TRUE(IsShown("m_WinText"));
    EXPECT_TRUE(IsShown("m_ContinueButton"));
    EXPECT_TRUE(alive);
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

}  // namespace
