/*
 * Puts the shipped slingshot prefab into a bare runtime and checks that its own parts fit
 * together: the flight's start, the pouch, the two bands and the pivot. SetUp gives the instance a
 * target 30 units ahead and runs one frame, so a test begins with a slingshot that is already
 * running. The tests then call the controller directly, without touch input, and read the outcome
 * from the transforms, the animator and the line renderers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "aiming_test.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/sling_band_controller.h"
#include "game/aiming/slingshot_controller.h"
#include "game/game_test.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SlingshotPrefab : public GameTest {
protected:
    void SetUp() override {
        UseShippedAssets();
        std::string error;
        engine::GameObject* prefab = engine::AssetLibrary::LoadPrefab("prefabs/slingshot.prefab.json", error);
        ASSERT_TRUE(prefab) << error;
        m_Slingshot = engine::Instantiate(prefab, nullptr, true);
        m_Sling = m_Slingshot->GetComponent<SlingshotController>();
        ASSERT_TRUE(m_Sling);
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->GetTransform()->SetPosition({0.0f, 2.8f, 30.0f});
        // The prefab comes without a target, so one is set by field name. It has to be in place
        // before the step below, which is the controller's first frame.
        FieldOf<engine::Handle<engine::Transform>>(*m_Sling, "m_TargetPosition") = target->GetTransform();
        m_Runtime.Step(kFrame);
    }
    void TearDown() override { engine::AssetLibrary::Forget(); }
    engine::Transform* Part(const std::string& name) const { return Find(m_Slingshot->GetTransform(), name); }
    // Searches depth first, a node before its children, so of two parts with the same name the
    // first in child order is returned. Null means the name is not in the tree.
    static engine::Transform* Find(engine::Transform* t, const std::string& name) {
        if (t->GetGameObject()->GetName() == name) return t;
        for (engine::Transform* c : t->GetChildren())
            if (engine::Transform* f = Find(c, name)) return f;
        return nullptr;
    }

    engine::GameObject* m_Slingshot = nullptr;
    SlingshotController* m_Sling = nullptr;
};

TEST_F(SlingshotPrefab, StartsTheFlightAtWorldXAndZZeroAboveTheGround) {
    const engine::Vec3 start = m_Sling->GetAimStart()->GetPosition();
    EXPECT_EQ(start.x, 0.0f);
    EXPECT_EQ(start.z, 0.0f);
    EXPECT_GT(start.y, 1.0f);
    const auto* preview = m_Slingshot->GetComponent<DrawProjectile>();
    ASSERT_TRUE(preview && preview->m_Line);
    EXPECT_TRUE(preview->m_Line->IsUsingWorldSpace());
}

TEST_F(SlingshotPrefab, APullDrawsThePouchBackAndTheBandsFollowIt) {
    engine::Transform* pouch = Part("Pouch");
    ASSERT_TRUE(pouch);
    const engine::Vec3 rest = pouch->GetPosition();
    m_Sling->m_CanAim = true;
    m_Sling->StartAiming();
    // 20 frames are a third of a second, well past the 0.2 s a full pull takes, so the ratio has
    // stopped at exactly 1.
    m_Runtime.RunFrames(20, kFrame);
    EXPECT_EQ(m_Slingshot->GetComponent<engine::Animator>()->GetFloat("PullRatio"), 1.0f);
    EXPECT_LT(pouch->GetPosition().z, rest.z - 1.0f);
    for (const char* band : {"Band Left", "Band Right"}) {
        const auto* line = Part(band)->GetGameObject()->GetComponent<engine::LineRenderer>();
        ASSERT_EQ(line->GetPositionCount(), 2) << band;
        // Exact equality needs the band to read the pouch after the animation has moved it in the
        // same frame; reading it earlier would leave the line's end a frame behind during a pull.
        EXPECT_EQ(line->GetPosition(1), pouch->GetPosition()) << band;
        EXPECT_EQ(line->GetPosition(0), Part(band)->GetPosition()) << band;
    }
}

TEST_F(SlingshotPrefab, TurnsItsPivotSidewaysWithoutTippingIt) {
    m_Sling->m_CanAim = true;
    m_Sling->StartAiming();
    m_Sling->DragAim({0.75f, 0.0f});
    const engine::Vec3 forward = Part("Pivot")->Forward();
    EXPECT_GT(forward.x, 0.1f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

}  // namespace
