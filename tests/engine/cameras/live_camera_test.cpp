/*
 * Checks which virtual camera is chosen as live and what it passes on to the main camera. The
 * rig's default blend is a cut, so a single frame puts the main camera at the place of the live
 * one, and the distinct x of each parked camera identifies it. The tests change priority, enabled
 * state or existence between frames and then compare the choice with the picture.
 */
#include <gtest/gtest.h>

#include "camera_rig.h"

namespace engine {
namespace {

using LiveCamera = CameraRig;

TEST_F(LiveCamera, TheHighestPriorityDrivesTheMainCamera) {
    Parked("low", Vec3(1, 0, 0), 0);
    VirtualCamera* high = Parked("high", Vec3(2, 0, 0), 5);
    Parked("middle", Vec3(3, 0, 0), 3);
    Frames(1);
    EXPECT_EQ(VirtualCamera::FindLive(), high);
    EXPECT_EQ(m_Brain->GetLiveCamera(), high);
    EXPECT_EQ(Shown(), Vec3(2, 0, 0));
}

TEST_F(LiveCamera, APriorityWrittenDuringTheFrameIsShownInThatFrame) {
    VirtualCamera* a = Parked("a", Vec3(1, 0, 0), 1);
    VirtualCamera* b = Parked("b", Vec3(2, 0, 0), 0);
    Frames(1);
    // For a moment both cameras have priority 0, but no frame runs between the two writes, so that
    // tie is never shown.
    a->SetPriority(0);
    b->SetPriority(1);
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(2, 0, 0));
}

TEST_F(LiveCamera, OfEqualPrioritiesTheMostRecentlyEnabledIsLive) {
    VirtualCamera* first = Parked("first", Vec3(1, 0, 0), 2);
    VirtualCamera* second = Parked("second", Vec3(2, 0, 0), 2);
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(2, 0, 0));

    // Enabling again counts as the latest enabling; a priority change does not.
    first->SetEnabled(false);
    // No frame is needed between the two calls: switching off and on again is enough to put
    // `first` ahead of `second`.
    first->SetEnabled(true);
    second->SetPriority(2);
    Frames(1);
    EXPECT_EQ(m_Brain->GetLiveCamera(), first);
    EXPECT_EQ(Shown(), Vec3(1, 0, 0));

    // Deactivating the object withdraws its camera too, and `second` is next in line.
    first->GetGameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(m_Brain->GetLiveCamera(), second);
}

TEST_F(LiveCamera, DisabledAndDestroyedCamerasAreNeverLive) {
    VirtualCamera* low = Parked("low", Vec3(1, 0, 0), 0);
    VirtualCamera* disabled = Parked("disabled", Vec3(2, 0, 0), 9);
    VirtualCamera* destroyed = Parked("destroyed", Vec3(3, 0, 0), 8);
    // With priorities 9 and 8 either of these would beat `low` if it were still counted.
    disabled->SetEnabled(false);
    Destroy(destroyed->GetGameObject());
    Frames(1);
    EXPECT_EQ(m_Brain->GetLiveCamera(), low);
}

TEST_F(LiveCamera, WithoutAnyVirtualCameraTheMainCameraStaysWhereItIs) {
    m_Camera->GetTransform()->SetPosition(Vec3(4, 5, 6));
    // With nothing live the brain must leave the main camera's transform alone, so the place set
    // by hand survives.
    Frames(2);
    EXPECT_EQ(Shown(), Vec3(4, 5, 6));
    EXPECT_EQ(m_Brain->GetLiveCamera(), nullptr);
}

TEST_F(LiveCamera, TheLensOfTheLiveCameraReachesTheMainCamera) {
    VirtualCamera* v = Parked("v", Vec3(0), 1);
    // The lens values are field of view, near plane and far plane, in that order.
    v->SetLens({35.0f, 0.5f, 250.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(m_Camera->GetFieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(m_Camera->GetNearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(m_Camera->GetFarClipPlane(), 250.0f);
}

}  // namespace
}  // namespace engine
