/*
 * Feeds a TrailRenderer positions and times by hand and checks which points it keeps. The trail
 * sits on a child of the weapon, so it is moved only through its parent, as a weapon's trail would
 * be. Each Sample call gets its time as an argument, so no frames are run and the ages are exact.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        weapon = GameObject::Create("weapon");
        GameObject* child = GameObject::Create("trail");
        child->GetTransform()->SetParent(weapon->GetTransform(), false);
        trail = child->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.1f);
    }
    // Moves the parent first and samples after, so the sample sees the new place.
    void MoveTo(float z, float now) {
        weapon->GetTransform()->SetPosition(Vec3(0, 0, z));
        trail->Sample(now);
    }
    Runtime runtime;
    GameObject* weapon = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, DropsAPointEachTimeTheObjectHasMovedFarEnough) {
    MoveTo(0.0f, 0.0f);
    MoveTo(0.05f, 0.01f);  // too close to the last point
    MoveTo(0.2f, 0.02f);
    MoveTo(0.4f, 0.03f);
    // Distance is measured from the last kept point: 0.05 is under the 0.1 minimum, then 0.2 and
    // 0.4 each lie 0.2 further on. With the first point that makes three.
    ASSERT_EQ(trail->GetPoints().size(), 3u);
    EXPECT_FLOAT_EQ(trail->GetPoints()[1].position.z, 0.2f);
}

TEST_F(TrailTest, ForgetsPointsOlderThanItsTime) {
    MoveTo(0.0f, 0.0f);
    MoveTo(1.0f, 0.3f);
    MoveTo(2.0f, 0.6f);
    // At 0.6 s the first point is 0.6 s old, over the 0.5 s limit; the second is 0.3 s old and
    // stays.
    ASSERT_EQ(trail->GetPoints().size(), 2u);
    EXPECT_FLOAT_EQ(trail->GetPoints().front().position.z, 1.0f);
}

TEST_F(TrailTest, ReactivatedObjectStartsWithoutItsOldHistory) {
    // A pooled weapon: flies, is put back at the origin while inactive, flies again.
    MoveTo(5.0f, 0.0f);
    MoveTo(6.0f, 0.01f);
    trail->GetGameObject()->SetActive(false);
    weapon->GetTransform()->SetPosition(Vec3(0.0f));
    trail->GetGameObject()->SetActive(true);
    EXPECT_TRUE(trail->GetPoints().empty());
    MoveTo(-3.0f, 0.02f);
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(trail->GetPoints()[0].position, Vec3(0, 0, -3)) << "no streak from where it flew before";
}

TEST_F(TrailTest, StopsDroppingPointsWhileNotEmitting) {
    trail->SetEmitting(false);
    MoveTo(0.0f, 0.0f);
    MoveTo(1.0f, 0.1f);
    EXPECT_TRUE(trail->GetPoints().empty());
}

}  // namespace
}  // namespace engine
