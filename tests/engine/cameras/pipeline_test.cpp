/*
 * Checks the stages that the live virtual camera goes through each frame: the body stage places
 * it, the aim stage turns it and a final stage closes the run, with extensions called after each.
 * The rig follows a target at (0, 1, 20) with the offset (0, 4, -10), so it stands at (0, 5, 10)
 * unless a test interferes. PinXY changes the state between stages and records what it saw, which
 * shows what one stage hands to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera_rig.h"
#include "engine/cameras/camera_extension.h"
#include "engine/core/type_registry.h"

namespace engine {

// Pins x and y of the raw position after the body stage, and notes every call it gets.
class PinXY : public CameraExtension {
public:
    // The call is noted before the state is changed, so the entry for the body stage holds the
    // body's own result. The state is passed by reference, so the pinned x and y reach the later
    // stages.
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float dt) override {
        m_Calls.push_back({stage, state.rawPosition, dt});
        if (stage == CameraStage::Body) {
            state.rawPosition.x = 10.0f;
            state.rawPosition.y = 10.0f;
        }
    }
    struct Call {
        CameraStage stage;
        Vec3 positionSeen;
        float dt;
    };
    std::vector<Call> m_Calls;
};
ENGINE_REGISTER_COMPONENT(PinXY, engine::CameraExtension)

namespace {

class Pipeline : public CameraRig {
protected:
    Pipeline() {
        m_Target = GameObject::Create("target")->GetTransform();
        m_Target->SetPosition(Vec3(0, 1, 20));
        m_Rig = Parked("rig", Vec3(0), 1);
        m_Rig->SetFollow(m_Target);
        m_Rig->SetFollowOffset(Vec3(0, 4, -10));
    }
    Transform* m_Target = nullptr;
    VirtualCamera* m_Rig = nullptr;
};

TEST_F(Pipeline, TheBodyStageSitsAtTheFollowTargetPlusTheOffset) {
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(0, 5, 10));
    m_Target->SetPosition(Vec3(2, 1, 30));
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(2, 5, 20));
}

TEST_F(Pipeline, DampingCoversPartOfTheWayEachFrameOnlyOnItsOwnAxis) {
    m_Rig->SetFollowDamping(Vec3(0, 0, 1.0f));
    // Puts the rig in place at z = 10 first, so that the next frame has an old state to damp from.
    Frames(1);
    m_Target->SetPosition(Vec3(3, 1, 30));
    Frames(1);
    const Vec3 p = Shown();
    // Damping of 0 on x means the full 3 units are covered in one frame.
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    // 1 - e^(-0.05 / 1) of the 10 units left.
    EXPECT_NEAR(p.z, 10.0f + 10.0f * (1.0f - std::exp(-0.05f)), 1e-4f);
    // Ten more seconds at a damping of 1 leave about 10 * e^(-10), or 0.0005 units, which is
    // inside the tolerance.
    Frames(200);
    EXPECT_NEAR(Shown().z, 20.0f, 1e-3f);
}

TEST_F(Pipeline, ACameraThatWasNotLiveStartsInPlaceInsteadOfDampingFromItsOldState) {
    m_Rig->SetFollowDamping(Vec3(1.0f));
    Frames(1);
    VirtualCamera* other = Parked("other", Vec3(0), 2);
    // The rig loses its live state for these frames, and the target moves away before it gets it
    // back.
    Frames(3);
    m_Target->SetPosition(Vec3(0, 1, 60));
    other->SetPriority(0);
    Frames(1);
    // Damping from the old z of 10 would cover only about 2 of the 40 units in this frame. The rig
    // must be at 60 - 10 = 50 at once.
    EXPECT_EQ(Shown(), Vec3(0, 5, 50));
}

TEST_F(Pipeline, TheAimStageLooksAtTheLookAtTarget) {
    Transform* enemy = GameObject::Create("enemy")->GetTransform();
    // The enemy is at the rig's own height of 5 and straight ahead, so the view must point along
    // +z.
    enemy->SetPosition(Vec3(0, 5, 40));
    m_Rig->SetLookAt(enemy);
    Frames(1);
    const Vec3 forward = m_Camera->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    EXPECT_TRUE(m_Rig->GetState().hasLookAt);
}

TEST_F(Pipeline, WithoutTargetsTheCameraTakesItsOwnPlaceAndTurn) {
    m_Rig->SetFollow(nullptr);
    m_Rig->GetTransform()->SetPosition(Vec3(1, 2, 3));
    m_Rig->GetTransform()->SetEulerAngles(Vec3(25, 0, 0));
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(1, 2, 3));
    EXPECT_NEAR(m_Camera->GetTransform()->GetEulerAngles().x, 25.0f, 1e-3f);
}

TEST_F(Pipeline, AnExtensionSeesEveryStageInOrderWithTheFrameTime) {
    auto* pin = m_Rig->GetGameObject()->AddComponent<PinXY>();
    Frames(1);
    ASSERT_EQ(pin->m_Calls.size(), 3u);
    EXPECT_EQ(pin->m_Calls[0].stage, CameraStage::Body);
    EXPECT_EQ(pin->m_Calls[1].stage, CameraStage::Aim);
    EXPECT_EQ(pin->m_Calls[2].stage, CameraStage::Finalize);
    for (const auto& c : pin->m_Calls) EXPECT_FLOAT_EQ(c.dt, kFrame);
    // The body stage's own result, then the pinned place for the later stages.
    EXPECT_EQ(pin->m_Calls[0].positionSeen, Vec3(0, 5, 10));
    // The pin replaced x and y, while z = 10 is still the body's.
    EXPECT_EQ(pin->m_Calls[1].positionSeen, Vec3(10, 10, 10));
}

TEST_F(Pipeline, PinningXAndYAfterTheBodyStageKeepsTheBodysZAndAimsFromThePin) {
    m_Rig->GetGameObject()->AddComponent<PinXY>();
    Transform* enemy = GameObject::Create("enemy")->GetTransform();
    // Straight ahead of the pinned place (10, 10, 10). Aimed from the unpinned (0, 5, 10), the
    // view would lean towards x and y.
    enemy->SetPosition(Vec3(10, 10, 40));
    m_Rig->SetLookAt(enemy);
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(10, 10, 10));
    EXPECT_NEAR(m_Camera->GetTransform()->Forward().z, 1.0f, 1e-5f);
    m_Target->SetPosition(Vec3(-4, 7, 25));
    Frames(1);
    // The body alone would give (-4, 11, 15), of which only z gets past the pin.
    EXPECT_EQ(Shown(), Vec3(10, 10, 15));
}

TEST_F(Pipeline, ADisabledExtensionIsNotCalled) {
    auto* pin = m_Rig->GetGameObject()->AddComponent<PinXY>();
    pin->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(pin->m_Calls.empty());
    EXPECT_EQ(Shown(), Vec3(0, 5, 10));
}

TEST_F(Pipeline, TwoBrainsRunTheLiveCameraOncePerFrame) {
    auto* pin = m_Rig->GetGameObject()->AddComponent<PinXY>();
    GameObject::Create("second brain")->AddComponent<CameraBrain>();
    Frames(1);
    // Three stages make three calls. A run for each brain would make six, and would also damp
    // twice in a frame.
    EXPECT_EQ(pin->m_Calls.size(), 3u);
}

}  // namespace
}  // namespace engine
