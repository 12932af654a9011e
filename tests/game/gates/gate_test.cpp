/*
 * Tests gates built in code, without scenes or prefabs: the door's trip to its marker and back,
 * the label of a multiplier gate, and the authoring step that supplies an end marker. MakeGate
 * fills the stored fields first and the test then calls Initialize, which reads them, so later
 * changes to the marker have no effect on the path. Time passes only through the runtime's frames,
 * which makes door positions exact enough to work out by hand. The authoring tests never call
 * Initialize and look at the record and the child count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/services/case_name.h"
#include "engine/ui/text_label.h"
#include "game/game_test.h"
#include "game/gates/gate.h"
#include "game/gates/multiplier_gate.h"
#include "game/gates/obstacle_gate.h"

namespace {

using engine::Vec3;

// Fifty frames make a second, and the durations used here are whole numbers of frames.
constexpr float kFrame = 0.02f;

// A gate at the origin whose door part starts at the origin and, when the gate is
// movable, goes to x 4.
template <class T>
struct GateRig {
    // Plain pointers beside the gate's own handles, so a test can clear a handle in the record and
    // still compare with the part it pointed to.
    T* gate;
    engine::Transform* door;
    engine::Transform* marker;
};

// The door and marker are children of the gate, and Initialize is left to the caller so that a
// test can change the record first.
template <class T>
GateRig<T> MakeGate(bool isMovable, float duration, engine::Ease ease = engine::Ease::Linear) {
    engine::GameObject* root = engine::GameObject::Create("Gate");
    auto* gate = root->AddComponent<T>();
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* marker = engine::GameObject::Create("EndPositionTransform");
    marker->GetTransform()->SetParent(root->GetTransform(), false);
    // The root stays at the origin, so world and local positions agree and the trip is 4 units
    // along x.
    marker->GetTransform()->SetPosition({4.0f, 0.0f, 0.0f});
    gate->m_Gate = door->GetTransform();
    FieldOf<bool>(*gate, "m_isMovable") = isMovable;
    auto& record = FieldOf<MovalableDoor>(*gate, "mMovalableDoor");
    record.MoveDuration = duration;
    record.EndPositionTransform = marker->GetTransform();
    record.Ease = ease;
    return {gate, door->GetTransform(), marker->GetTransform()};
}

class GateDoor : public GameTest {
protected:
    // Rounds to the nearest frame, so that 0.2 seconds gives 10 frames even if the division comes
    // out slightly low.
    void Run(float seconds) { m_Runtime.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_F(GateDoor, StaysStillWhenTheGateIsNotMovableWhateverItsRecordHolds) {
    // The record is complete, with a marker and a duration, so only the movable flag can be what
    // keeps the door still.
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(false, 1.0f);
    rig.gate->Initialize();
    Run(1.5f);
    EXPECT_FALSE(rig.gate->DoorMoveTween().IsActive());
    EXPECT_EQ(rig.door->GetPosition(), Vec3(0.0f));
    // With no tween running, this pair must neither fail nor start one.
    rig.gate->PauseMoving();
    rig.gate->ResumeMoving();
    Run(0.5f);
    EXPECT_EQ(rig.door->GetPosition(), Vec3(0.0f));
}

// At 2 seconds a leg the door moves 2 units a second: x 2 after 1 second, 4 after 2 and 0 after 4.
// The last run ends at 14 seconds, which is seven legs, and an odd number of legs ends at the
// marker.
TEST_F(GateDoor, GoesToItsMarkerAndBackEndlessly) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 2.0f);
    rig.gate->Initialize();
    Run(1.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 2.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 4.0f, 1e-3f);
    Run(2.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 0.0f, 1e-3f);
    // Many trips later it still goes there and back.
    Run(10.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 4.0f, 1e-3f);
    EXPECT_TRUE(rig.gate->DoorMoveTween().IsPlaying());
}

TEST_F(GateDoor, EasesAsTheDesignerChose) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 2.0f, engine::Ease::InQuad);
    rig.gate->Initialize();
    Run(1.0f);
    // InQuad squares the elapsed share: half the time gives 0.5 * 0.5 = 0.25 of the way, so x 1
    // where a linear move would be at 2.
    EXPECT_NEAR(rig.door->GetPosition().x, 4.0f * 0.25f, 1e-3f);
}

TEST_F(GateDoor, KeepsThePathItTookAtTheStartWhenTheMarkerMovesLater) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 2.0f);
    rig.gate->Initialize();
    // Moved on both axes, so a door that followed the marker would show it in x or in y.
    rig.marker->SetPosition({-10.0f, 3.0f, 0.0f});
    Run(2.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 4.0f, 1e-3f);
    EXPECT_NEAR(rig.door->GetPosition().y, 0.0f, 1e-3f);
}

TEST_F(GateDoor, PausedOnItsWayBackResumesFromThereInTheSameDirection) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 2.0f);
    rig.gate->Initialize();
    // One full leg out and half a leg back puts the door at x 2, heading for 0. The way out also
    // passes x 2, so only the positions after the resume reveal the direction.
    Run(3.0f);  // half-way back
    rig.gate->PauseMoving();
    // A second pause must change nothing: pauses are not counted, and the single resume below is
    // enough.
    rig.gate->PauseMoving();
    Run(5.0f);
    EXPECT_NEAR(rig.door->GetPosition().x, 2.0f, 1e-3f);
    rig.gate->ResumeMoving();
    // Half a second at 2 units a second takes the door from 2 to 1. Had it turned round, it would
    // be at 3.
    Run(0.5f);
    EXPECT_NEAR(rig.door->GetPosition().x, 1.0f, 1e-3f);
    // Resuming a door that already moves must not restart or turn it, so it goes on to 0.
    rig.gate->ResumeMoving();
    Run(0.5f);
    EXPECT_NEAR(rig.door->GetPosition().x, 0.0f, 1e-3f);
}

TEST_F(GateDoor, WithoutAnEndMarkerStaysWhereItIs) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 1.0f);
    // The gate remains movable, so Initialize has to cope with the missing marker itself.
    FieldOf<MovalableDoor>(*rig.gate, "mMovalableDoor").EndPositionTransform = nullptr;
    rig.gate->Initialize();
    Run(0.5f);
    EXPECT_EQ(rig.door->GetPosition(), Vec3(0.0f));
}

TEST_F(GateDoor, StopsWithTheDoorThatItMoves) {
    GateRig<ObstacleGate> rig = MakeGate<ObstacleGate>(true, 1.0f);
    rig.gate->Initialize();
    Run(0.2f);
    // Destroyed during the first leg, while the tween still holds it as its target. The frames
    // that follow let the tween notice and end.
    engine::Destroy(rig.door->GetGameObject());
    Run(0.2f);
    EXPECT_FALSE(rig.gate->DoorMoveTween().IsActive());
    // The gate outlives its door, so these calls must be harmless on a tween that has ended.
    rig.gate->PauseMoving();
    rig.gate->ResumeMoving();
}

// Sign and number are the inputs and text is the whole label expected. A negative number keeps its
// own minus after the sign, as in "+ -3".
struct LabelCase {
    std::string name;
    OperationSign sign;
    int number;
    std::string text;
};

class GateLabel : public GameTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(GateLabel, ShowsTheSignAndTheNumber) {
    const LabelCase& c = GetParam();
    GateRig<MultiplierGate> rig = MakeGate<MultiplierGate>(false, 0.0f);
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::TextLabel>();
    // Old text shows whether Initialize replaces the label or adds to it: a known sign leaves none
    // of it, while the unknown sign 9 with number 4 gives "was here4".
    label->SetText("was here");
    FieldOf<engine::Handle<engine::TextLabel>>(*rig.gate, "m_textLabel") = label;
    rig.gate->operationSign = c.sign;
    rig.gate->IncreasedNumber = c.number;
    rig.gate->Initialize();
    EXPECT_EQ(label->GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    MultiplierGate, GateLabel,
    testing::Values(LabelCase{"PlusFive", OperationSign::Sum, 5, "+ 5"},
                    LabelCase{"MinusTwo", OperationSign::Min, 2, "- 2"},
                    LabelCase{"TimesThree", OperationSign::Multiply, 3, "x 3"},
                    LabelCase{"DividedByTwo", OperationSign::Divide, 2, "/ 2"},
                    LabelCase{"PlusMinusThree", OperationSign::Sum, -3, "+ -3"},
                    LabelCase{"TimesZero", OperationSign::Multiply, 0, "x 0"},
                    // A sign outside the four keeps the label's text and adds the number.
                    LabelCase{"UnknownSign", static_cast<OperationSign>(9), 4, "was here4"}),
    CaseName());

TEST_F(GateLabel, MovesItsDoorAsWellAsWritingItsLabel) {
    // No label is assigned here, so this also shows that the door is started when there is none to
    // write to.
    GateRig<MultiplierGate> rig = MakeGate<MultiplierGate>(true, 1.0f);
    rig.gate->Initialize();
    // 50 frames of 0.02 seconds are the one full leg, which ends at the marker.
    m_Runtime.RunFrames(50, kFrame);
    EXPECT_NEAR(rig.door->GetPosition().x, 4.0f, 1e-3f);
}

// The authoring step a designer runs after ticking "movable".
class EndMarkerAuthoring : public GameTest {
protected:
    // Calls the step by its registered name, as it is not called directly on the gate. typeid of
    // the reference gives the object's actual class, so a MultiplierGate is looked up as itself. A
    // failed ASSERT leaves only this helper, not the test that called it.
    static void Run(Gate& gate) {
        const engine::ObjectType* type = engine::TypeRegistry::Get().Find(typeid(gate));
        ASSERT_TRUE(type);
        const engine::Operation* op = type->FindOperation("IsMovableValueChanged");
        ASSERT_TRUE(op);
        op->call(&gate, {});
    }
};

TEST_F(EndMarkerAuthoring, TakesTheExistingMarkerAndKeepsDurationAndEase) {
    GateRig<MultiplierGate> rig = MakeGate<MultiplierGate>(true, 3.0f, engine::Ease::InOutSine);
    auto& record = FieldOf<MovalableDoor>(*rig.gate, "mMovalableDoor");
    // Only the record forgets the marker; the object is still a child of the gate, where the step
    // has to find it.
    record.EndPositionTransform = nullptr;
    Run(*rig.gate);
    EXPECT_EQ(record.EndPositionTransform.Get(), rig.marker);
    EXPECT_EQ(record.MoveDuration, 3.0f);
    EXPECT_EQ(record.Ease, engine::Ease::InOutSine);
    // Door and marker, so no second marker was made.
    EXPECT_EQ(rig.gate->GetTransform()->GetChildCount(), 2);
}

TEST_F(EndMarkerAuthoring, MakesAMarkerOnTheGateOriginWithAFreshRecord) {
    // Built by hand because MakeGate would add a marker, and the step would then take that one.
    engine::GameObject* root = engine::GameObject::Create("Gate");
    root->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* gate = root->AddComponent<ObstacleGate>();
    FieldOf<bool>(*gate, "m_isMovable") = true;
    // A reference into the gate, so the checks after Run see what the step wrote there.
    auto& record = FieldOf<MovalableDoor>(*gate, "mMovalableDoor");
    // Duration and ease get values other than those of a fresh record, so their return to 0 and
    // Unset shows that the record was replaced.
    record.MoveDuration = 3.0f;
    record.Ease = engine::Ease::OutBack;
    Run(*gate);
    ASSERT_TRUE(record.EndPositionTransform);
    EXPECT_EQ(record.EndPositionTransform->GetParent(), root->GetTransform());
    EXPECT_EQ(record.EndPositionTransform->GetGameObject()->GetName(), "EndPositionTransform");
    // The gate stands away from the world origin, so a marker left at zero in world space would
    // fail here.
    EXPECT_EQ(record.EndPositionTransform->GetPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(record.MoveDuration, 0.0f);
    EXPECT_EQ(record.Ease, engine::Ease::Unset);
}

// The movable flag is left at its default, which must be off for this to hold. With no door or
// marker added, a child could come only from the step.
TEST_F(EndMarkerAuthoring, DoesNothingForAGateThatDoesNotMove) {
    engine::GameObject* root = engine::GameObject::Create("Gate");
    auto* gate = root->AddComponent<Gate>();
    Run(*gate);
    EXPECT_EQ(root->GetTransform()->GetChildCount(), 0);
}

}  // namespace
