/*
 * Checks how a camera maps world points to screen pixels and back, and which camera counts as the
 * main one. The tests share a portrait screen of 540 by 960 and a camera at (0, 2, -10) that looks
 * along +z.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* go = GameObject::Create("cam");
        go->GetTransform()->SetPosition(Vec3(0, 2, -10));
        camera = go->AddComponent<Camera>();
    }
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointAheadLandsInTheMiddleOfTheScreen) {
    const Vec3 p = camera->WorldToScreenPoint(Vec3(0, 2, 0));
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.y, 480.0f, 1e-3f);
    // The third value is the depth in front of the camera in world units: 0 - (-10) = 10.
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnTheScreen) {
    // At distance 10 the 60 degree view spans 10 * tan(30) above the centre line.
    const float top = 10.0f * std::tan(30.0f * kDegToRad);
    // The half width is the half height times the aspect: 5.77 * 540 / 960 = 3.25. The point is
    // the view's top right corner, so screen y grows upwards.
    const Vec3 p = camera->WorldToScreenPoint(Vec3(top * 540.0f / 960.0f, 2 + top, 0));
    EXPECT_NEAR(p.x, 540.0f, 1e-2f);
    EXPECT_NEAR(p.y, 960.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointDirectionLeadsBackToThatPoint) {
    camera->GetTransform()->SetEulerAngles(Vec3(25, 10, 0));
    const Vec2 screen(100.0f, 700.0f);
    // The 7 is arbitrary: points along one ray from the camera fall on the same pixel.
    const Vec3 world = camera->GetTransform()->GetPosition() + camera->ScreenPointToDirection(screen) * 7.0f;
    const Vec3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
