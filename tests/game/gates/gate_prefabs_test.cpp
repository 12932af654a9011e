/*
 * Loads the gate prefabs from their files and checks that the game code can use them as they are
 * authored. One parameterized test looks at gate kind, collider, body and colours before
 * initializing the gate, then at the label and the door's tween. A separate test times the moving
 * wall over one round trip. Both go through Place, which turns a path into a live instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/case_name.h"
#include "engine/ui/canvas.h"
#include "game/gates/multiplier_gate.h"
#include "game/gates/obstacle_gate.h"
#include "play/real_scenes.h"

namespace {

// Gain and Loss are multiplier gates that differ in colour, and Wall is an obstacle. The test
// derives the expected class and trigger setting from this.
enum class Look { Gain, Loss, Wall };

struct GatePrefabCase {
    std::string name;
    std::string path;
    Look look;
    std::string label;  // empty for an obstacle
    bool isMovable;
};

class GatePrefab : public RealScenesTest, public testing::WithParamInterface<GatePrefabCase> {
protected:
    // Returns null after recording a failure when the prefab does not load, so callers must check
    // the result. EXPECT is used because gtest's fatal assertions need a function that returns
    // void.
    static engine::GameObject* Place(const std::string& path) {
        std::string error;
        engine::GameObject* prefab = engine::AssetLibrary::LoadPrefab(path, error);
        EXPECT_TRUE(prefab) << error;
        return prefab ? engine::Instantiate(prefab) : nullptr;
    }
};

TEST_P(GatePrefab, IsAGateTheManagerCanWatchAndMove) {
    const GatePrefabCase& c = GetParam();
    engine::GameObject* root = Place(c.path);
    ASSERT_TRUE(root);
    // Asked for by base class, as either kind will do here; the casts below then require exactly
    // the kind that the row names.
    auto* gate = root->GetComponent<Gate>();
    ASSERT_TRUE(gate);
    const bool isMultiplier = c.look != Look::Wall;
    EXPECT_EQ(dynamic_cast<MultiplierGate*>(gate) != nullptr, isMultiplier);
    EXPECT_EQ(dynamic_cast<ObstacleGate*>(gate) != nullptr, !isMultiplier);
    EXPECT_EQ(gate->IsMovable(), c.isMovable);

    // The collider rides on the door part, on a body the physics can follow as it moves.
    engine::Collider* collider = gate->Collider();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->IsTrigger(), isMultiplier);
    ASSERT_TRUE(gate->m_Gate);
    EXPECT_EQ(collider->GetTransform(), gate->m_Gate.Get());
    EXPECT_EQ(collider->GetGameObject()->GetLayer(), engine::Layers::NameToLayer("Gate"));
    auto* body = collider->GetGameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    // Kinematic, so the door goes where its tween puts it and is not pushed by forces or hits.
    EXPECT_TRUE(body->IsKinematic());

    // Colour tells gain from loss at a glance: blue or green against red or orange.
    bool sawColour = false;
    for (auto* renderer : gate->m_Gate->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Renderers with a material are left out, since their plain colour is not what tells gain
        // from loss.
        if (renderer->GetMaterial()) continue;  // the blob shadow
        const engine::Color col = renderer->GetColor();
        sawColour = true;
        if (c.look == Look::Gain) {
            EXPECT_GT(std::max(col.g, col.b), col.r) << renderer->GetGameObject()->GetName();
        } else if (c.look == Look::Loss) {
            EXPECT_GT(col.r, std::max(col.g, col.b)) << renderer->GetGameObject()->GetName();
        }
    }
    // Without this, a door with no plain coloured renderer would pass, as the loop would have
    // compared nothing. A wall has no colour rule but still needs such a renderer.
    EXPECT_TRUE(sawColour);

    // Called only after the authored state is checked, because it writes the label and starts the
    // door.
    gate->Initialize();
    if (isMultiplier) {
        auto* label = FieldOf<engine::Handle<engine::TextLabel>>(*gate, "m_textLabel").Get();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetText(), c.label);
        auto* canvas = label->GetComponentInParent<engine::Canvas>();
        ASSERT_TRUE(canvas);
        EXPECT_TRUE(canvas->IsWorldSpace());
        // The label moves with the door.
        EXPECT_TRUE(label->GetTransform()->IsChildOf(gate->m_Gate.Get()));
    }
    // Holds both ways: a movable gate must be playing and a still one must not.
    EXPECT_EQ(gate->DoorMoveTween().IsPlaying(), c.isMovable);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GatePrefab,
    testing::Values(GatePrefabCase{"Plus", "prefabs/gates/gate_plus.prefab.json", Look::Gain, "+ 2", false},
                    GatePrefabCase{"Times", "prefabs/gates/gate_times.prefab.json", Look::Gain, "x 2", false},
                    GatePrefabCase{"Minus", "prefabs/gates/gate_minus.prefab.json", Look::Loss, "- 2", false},
                    GatePrefabCase{"Divide", "prefabs/gates/gate_divide.prefab.json", Look::Loss, "/ 2", false},
                    GatePrefabCase{"Obstacle", "prefabs/gates/obstacle_gate.prefab.json", Look::Wall, "", false},
                    GatePrefabCase{"MovingObstacle", "prefabs/gates/obstacle_gate_moving.prefab.json", Look::Wall, "",
                                   true}),
    CaseName());

// Uses the parameterized fixture only for Place. GetParam must not be called here, since a TEST_F
// has no parameter.
TEST_F(GatePrefab, TheMovingWallSweepsFourUnitsToTheRightAndBack) {
    engine::GameObject* root = Place("prefabs/gates/obstacle_gate_moving.prefab.json");
    ASSERT_TRUE(root);
    // Must come before Initialize, which fixes the door's path. Starting at x -4, a sweep of four
    // units ends at x 0.
    root->GetTransform()->SetPosition({-4.0f, 0.0f, 17.0f});
    auto* gate = root->GetComponent<Gate>();
    const float leg = FieldOf<MovalableDoor>(*gate, "mMovalableDoor").MoveDuration;
    EXPECT_GT(leg, 0.0f);
    gate->Initialize();
    // Adding a half rounds to the nearest frame count; a quotient just below a whole number would
    // otherwise lose a frame. A leg of 2 seconds gives 100 frames.
    m_Runtime.RunFrames(static_cast<int>(leg / 0.02f + 0.5f), 0.02f);
    EXPECT_NEAR(gate->m_Gate->GetPosition().x, 0.0f, 1e-3f);
    m_Runtime.RunFrames(static_cast<int>(leg / 0.02f + 0.5f), 0.02f);
    EXPECT_NEAR(gate->m_Gate->GetPosition().x, -4.0f, 1e-3f);
}

}  // namespace
