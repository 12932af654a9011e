/*
 * Checks how the main camera travels from one virtual camera to another when their priorities
 * change. The cameras are parked along the x axis, so the x of the main camera tells how far a
 * blend has come. The tests that play a blend set its style first, run one frame so that the old
 * camera is live, swap priorities and then step frames of 0.05 s, which makes 20 frames a blend of
 * one second. The choice of a pair blend is checked both through the picture and by asking the
 * brain directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera_rig.h"
#include "engine/services/case_name.h"

namespace engine {
namespace {

// Two parked cameras 10 units apart on x; the view moves from `from` to `to`.
class Blend : public CameraRig {
protected:
    // The priorities 1, 0 and -1 make m_From live at first and keep m_Other out of play until a
    // test raises it.
    Blend() {
        m_From = Parked("from", Vec3(0, 0, 0), 1);
        m_To = Parked("to", Vec3(10, 0, 0), 0);
        m_Other = Parked("other", Vec3(-10, 0, 0), -1);
    }
    // The frame before the swap is needed to make m_From live. Without it m_To would be the first
    // live camera, which is shown at once and never blended to.
    void SwitchToTo() {
        Frames(1);
        m_From->SetPriority(0);
        m_To->SetPriority(1);
    }
    VirtualCamera* m_From = nullptr;
    VirtualCamera* m_To = nullptr;
    VirtualCamera* m_Other = nullptr;
};

TEST_F(Blend, TheDefaultBlendEasesFromTheOldCameraToTheNewOverItsTime) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 1.0f});
    SwitchToTo();
    Frames(5);  // a quarter of the way in time
    EXPECT_TRUE(m_Brain->IsBlending());
    // Five frames give t = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625 of the 10 units.
    EXPECT_NEAR(Shown().x, 10.0f * 0.15625f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    Frames(10);
    EXPECT_FALSE(m_Brain->IsBlending());
    EXPECT_EQ(Shown(), Vec3(10, 0, 0));
}

TEST_F(Blend, ABlendFollowsTheOutgoingCameraWhileItMoves) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    SwitchToTo();
    // Moved after the switch: half of the new height 8 is 4, while a start frozen at the switch
    // would give 0.
    m_From->GetTransform()->SetPosition(Vec3(0, 8, 0));
    Frames(10);
    EXPECT_NEAR(Shown().y, 4.0f, 1e-4f);
}

TEST_F(Blend, ANewChangeDuringABlendStartsFromThePictureAsItStands) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    SwitchToTo();
    Frames(10);  // half way: x = 5
    m_To->SetPriority(0);
    m_Other->SetPriority(1);
    // Half of the 15 units from 5 to -10 gives 5 - 7.5 = -2.5. A start from m_To at 10 would give
    // 0 instead.
    Frames(10);  // half way from 5 to -10
    EXPECT_NEAR(Shown().x, -2.5f, 1e-4f);
}

struct PairCase {
    std::string name;
    // An end of the pair that is left unset matches any camera.
    bool setFrom;
    bool setTo;
    bool pairMatches;  // false: the pair names a third camera and must not apply
};

class PairBlend : public Blend, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairBlend, APairBlendForTheChangeReplacesTheDefault) {
    const PairCase& c = GetParam();
    m_Brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    CameraPairBlend pair;
    // m_Other is not the outgoing camera in this change, so a pair that names it must not apply
    // even though its other end fits.
    if (c.setFrom) pair.m_From = c.pairMatches ? m_From : m_Other;
    if (c.setTo) pair.m_To = m_To;
    pair.m_Blend = {CameraBlendStyle::Cut, 0.0f};
    m_Brain->CustomBlends().push_back(pair);
    SwitchToTo();
    Frames(1);
    // One frame tells the two blends apart: the cut is already at 10, while the linear default has
    // covered 0.05 of the 10 units, which is 0.5.
    EXPECT_NEAR(Shown().x, c.pairMatches ? 10.0f : 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(CameraBrain, PairBlend,
                         ::testing::Values(PairCase{"ExactPair", true, true, true},
                                           PairCase{"FromThisCameraToAny", true, false, true},
                                           PairCase{"FromAnyToThisCamera", false, true, true},
                                           PairCase{"PairOfAnotherCamera", true, true, false}),
                         CaseName{});

TEST_F(Blend, TheExactPairWinsOverAWildcardListedBeforeIt) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
    CameraPairBlend anyTo;
    anyTo.m_To = m_To;
    anyTo.m_Blend = {CameraBlendStyle::Linear, 2.0f};
    CameraPairBlend exact;
    exact.m_From = m_From;
    exact.m_To = m_To;
    exact.m_Blend = {CameraBlendStyle::Linear, 1.0f};
    m_Brain->CustomBlends() = {anyTo, exact};
    // Both entries fit this change, so the time 1 shows that the exact pair is preferred over list
    // order.
    EXPECT_FLOAT_EQ(m_Brain->BlendBetween(m_From, m_To).m_Time, 1.0f);
    EXPECT_FLOAT_EQ(m_Brain->BlendBetween(m_Other, m_To).m_Time, 2.0f);
    // Neither entry leads to m_From, so the answer is the default blend.
    EXPECT_EQ(m_Brain->BlendBetween(m_To, m_From).m_Style, CameraBlendStyle::Cut);
}

TEST_F(Blend, TheFirstLiveCameraIsShownAtOnce) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 1.0f});
    // Nothing was live before this frame, so the one-second default has no camera to start from
    // and is not used.
    Frames(1);
    EXPECT_FALSE(m_Brain->IsBlending());
    EXPECT_EQ(Shown(), Vec3(0, 0, 0));
}

TEST_F(Blend, TheLensBlendsWithThePlace) {
    m_Brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    m_From->SetLens({40.0f, 0.3f, 1000.0f});
    m_To->SetLens({60.0f, 0.3f, 1000.0f});
    SwitchToTo();
    Frames(10);
    EXPECT_NEAR(m_Camera->GetFieldOfView(), 50.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
