/*
 * Builds one complete gate per case, breaks at most a single setting in it and checks the list
 * that GateSetupProblems gives back. A case carries a maker, a breaker and the text expected; the
 * test runs them in that order, so the breaker works on a finished gate. An empty text asks for an
 * empty list, any other for exactly one entry that starts with the gate's name and holds the text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/shape_colliders.h"
#include "engine/services/case_name.h"
#include "engine/ui/text_label.h"
#include "game/game_test.h"
#include "game/gates/gate_check.h"
#include "game/gates/multiplier_gate.h"
#include "game/gates/obstacle_gate.h"

namespace {

// A gate as the prefabs build it: door part with the collider, a label, and, when
// movable, an end marker. Each case then breaks one thing.
struct Parts {
    // Held as the base type so that one case table can serve the multiplier, obstacle and plain
    // gates.
    Gate* gate;
    engine::BoxCollider* collider;
};

template <class T>
Parts MakeGate(bool isMovable) {
    engine::GameObject* root = engine::GameObject::Create("Gate");
    auto* gate = root->AddComponent<T>();
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->GetTransform()->SetParent(root->GetTransform(), false);
    auto* collider = door->AddComponent<engine::BoxCollider>();
    // A multiplier gate gets a trigger, the other kinds a solid collider. SolidMultiplier and
    // TriggerObstacle flip exactly this flag.
    collider->SetTrigger(std::is_same_v<T, MultiplierGate>);
    gate->m_Gate = door->GetTransform();
    FieldOf<engine::Handle<engine::Collider>>(*gate, "m_collider") = collider;
    FieldOf<bool>(*gate, "m_isMovable") = isMovable;
    FieldOf<MovalableDoor>(*gate, "mMovalableDoor").EndPositionTransform =
        engine::GameObject::Create("EndPositionTransform")->GetTransform();
    FieldOf<MovalableDoor>(*gate, "mMovalableDoor").MoveDuration = 1.5f;
    // SoundObstacle passes without a label, so the check asks for one on multiplier gates and not
    // on obstacles.
    if constexpr (std::is_same_v<T, MultiplierGate>)
        FieldOf<engine::Handle<engine::TextLabel>>(*gate, "m_textLabel") =
            engine::GameObject::Create("Label")->AddComponent<engine::TextLabel>();
    return {gate, collider};
}

struct CheckCase {
    std::string name;
    // A function and not a ready gate: the table is built before any fixture exists, while the
    // objects have to be made inside the running test.
    std::function<Parts()> make;
    std::function<void(Parts&)> breakIt;
    std::string problem;  // empty: none
};

class GateCheck : public GameTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(GateCheck, NamesWhatTheGateLacks) {
    Parts parts = GetParam().make();
    GetParam().breakIt(parts);
    const std::vector<std::string> problems = GateSetupProblems(*parts.gate);
    if (GetParam().problem.empty()) {
        // front() is evaluated only when the expectation fails, that is, when the list has at
        // least one entry.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // ASSERT leaves the test on any other count, so problems[0] exists below. One fault must give
    // one entry, neither a repeat nor a follow-on problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
    // rfind with a start of 0 can match only at the very beginning, which makes this a prefix
    // test. The quoted name is the one MakeGate gives the root object.
    EXPECT_EQ(problems[0].rfind("gate \"Gate\": ", 0), 0u) << problems[0];
}

// The makers build movable gates so that the marker and duration rules are in force; the two
// WhenStill cases turn the flag off again.
const auto kMultiplier = [] { return MakeGate<MultiplierGate>(true); };
const auto kObstacle = [] { return MakeGate<ObstacleGate>(true); };
const auto kPlain = [] { return MakeGate<Gate>(true); };

INSTANTIATE_TEST_SUITE_P(
    Gates, GateCheck,
    testing::Values(
        CheckCase{"SoundMultiplier", kMultiplier, [](Parts&) {}, ""},
        CheckCase{"SoundObstacle", kObstacle, [](Parts&) {}, ""},
        CheckCase{"SolidMultiplier", kMultiplier, [](Parts& p) { p.collider->SetTrigger(false); }, "must be a trigger"},
        CheckCase{"TriggerObstacle", kObstacle, [](Parts& p) { p.collider->SetTrigger(true); }, "must be solid"},
        CheckCase{"NoCollider", kObstacle,
                  [](Parts& p) { FieldOf<engine::Handle<engine::Collider>>(*p.gate, "m_collider") = nullptr; },
                  "no m_collider"},
        CheckCase{"NoDoorPart", kObstacle, [](Parts& p) { p.gate->m_Gate = nullptr; }, "no door part"},
        CheckCase{"NoEndMarker", kMultiplier,
                  [](Parts& p) { FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").EndPositionTransform = nullptr; },
                  "no EndPositionTransform"},
        // Too quick a door never ends its frame's loop; zero or less never moves.
        CheckCase{"TinyDoorDuration", kObstacle,
                  [](Parts& p) { FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").MoveDuration = 1e-12f; },
                  "MoveDuration"},
        CheckCase{"ZeroDoorDuration", kMultiplier,
                  [](Parts& p) { FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").MoveDuration = 0.0f; },
                  "MoveDuration"},
        CheckCase{"NegativeDoorDuration", kObstacle,
                  [](Parts& p) { FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").MoveDuration = -2.0f; },
                  "MoveDuration"},
        CheckCase{"AnyDurationWhenStill", kObstacle,
                  [](Parts& p) {
                      // With the flag off, a zero duration must go unreported, while
                      // ZeroDoorDuration leaves it on and expects the problem.
                      FieldOf<bool>(*p.gate, "m_isMovable") = false;
                      FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").MoveDuration = 0.0f;
                  },
                  ""},
        CheckCase{"NoMarkerNeededWhenStill", kObstacle,
                  [](Parts& p) {
                      FieldOf<bool>(*p.gate, "m_isMovable") = false;
                      FieldOf<MovalableDoor>(*p.gate, "mMovalableDoor").EndPositionTransform = nullptr;
                  },
                  ""},
        CheckCase{"NoLabel", kMultiplier,
                  [](Parts& p) { FieldOf<engine::Handle<engine::TextLabel>>(*p.gate, "m_textLabel") = nullptr; },
                  "no m_textLabel"},
        // The game never starts a plain gate, so it needs nothing.
        CheckCase{"PlainGate", kPlain,
                  [](Parts& p) { FieldOf<engine::Handle<engine::Collider>>(*p.gate, "m_collider") = nullptr; }, ""}),
    CaseName());

}  // namespace
