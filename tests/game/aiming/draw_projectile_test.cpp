#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "aiming_test.h"
#include "engine/physics/shape_colliders.h"
#include "game/aiming/equations.h"
#include "game/game_test.h"

namespace {

constexpr int kMaskLayer = 12;
constexpr int kOtherLayer = 13;

class Preview : public GameTest {
protected:
    void SetUp() override {
        m_Rig = LoadAimRig();
        m_Runtime.Step(1.0f / 60.0f);
    }
    // A box standing across the path around world (x, 1, z), on `layer`.
    engine::GameObject* Wall(engine::Vec3 at, int layer = kMaskLayer, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create("Wall");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({20.0f, 4.0f, 0.5f});
        box->SetTrigger(trigger);
        return go;
    }
    void Draw(float width = 5.0f) {
        m_Rig.preview->DrawLine(m_Rig.aimStart->GetPosition(), m_Rig.target->GetPosition(), width);
    }
    std::map<std::int32_t, engine::Handle<engine::GameObject>>& Markers() { return m_Rig.preview->m_Indicators; }

    AimRig m_Rig;
};

TEST_F(Preview, SamplesTenPointsShortOfTheTargetAlongThePath) {
    m_Rig.preview->ResetLine();
    Draw(5.0f);
    const float xs[] = {0.0f, 1.8f, 3.2f, 4.2f, 4.8f, 5.0f, 4.8f, 4.2f, 3.2f, 1.8f};
    ASSERT_EQ(m_Rig.line->GetPositionCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const engine::Vec3 p = m_Rig.line->GetPosition(i);
        EXPECT_NEAR(p.x, xs[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(p.y, 1.0f) << i;
        EXPECT_NEAR(p.z, 4.0f * static_cast<float>(i), 1e-4f) << i;
    }
    EXPECT_TRUE(Markers().empty());
}

TEST_F(Preview, EvaluatesThePathAtTheOffsetFromAStartAwayFromZeroAndIgnoresItsX) {
    m_Rig.aimStart->SetPosition({2.0f, 0.5f, 5.0f});
    m_Rig.preview->ResetLine();
    Draw(5.0f);
    // Offset 4 from z 5: the path function sees z 4 (k 22.5), not the world z 9.
    const engine::Vec3 p = m_Rig.line->GetPosition(1);
    EXPECT_NEAR(p.x, Equations::CalculateParabolicXPosition(3.5f, 5.0f, 40.0f, 5.0f), 1e-4f);
    EXPECT_NEAR(p.z, 8.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_NEAR(glm::length(m_Rig.line->GetPosition(0) - engine::Vec3(0.0f, 0.5f, 5.0f)), 0.0f, 1e-5f);
}

TEST_F(Preview, OnePointLineSitsAtTheStartAndPlacesNoMarker) {
    m_Rig.preview->m_LineSegment = 1;
    m_Rig.preview->ResetLine();
    Wall({0.0f, 1.0f, 0.0f});
    Draw(5.0f);
    EXPECT_EQ(m_Rig.line->GetPositions(), std::vector<engine::Vec3>{engine::Vec3(0.0f, 1.0f, 0.0f)});
    EXPECT_TRUE(Markers().empty());
}

TEST_F(Preview, PutsOneMarkerOnAPieceAtItsNearerHitAndNoneOnTheLastPoint) {
    m_Rig.preview->ResetLine();
    // Two walls across the piece from z 8 to 12, and one around the last point (z 36).
    Wall({0.0f, 1.0f, 10.0f});
    Wall({0.0f, 1.0f, 11.0f});
    Wall({0.0f, 1.0f, 36.0f});
    // A trigger on the mask counts: the preview shows where the path crosses gates.
    Wall({0.0f, 1.0f, 22.0f}, kMaskLayer, true);
    Draw(5.0f);

    ASSERT_EQ(Markers().size(), 3u);
    ASSERT_TRUE(Markers().count(2));
    const engine::GameObject* marker = Markers()[2].Get();
    EXPECT_TRUE(marker->IsActiveSelf());
    EXPECT_NEAR(marker->GetTransform()->GetPosition().z, 9.75f, 1e-3f);
    EXPECT_TRUE(Markers().count(5));
    // The piece from z 32 hits the wall around the last point; the last point itself has
    // no piece of its own.
    EXPECT_TRUE(Markers().count(8));
    EXPECT_FALSE(Markers().count(9));
    EXPECT_EQ(m_Rig.MarkerCopies(), 3u);
}

TEST_F(Preview, MovesAMarkerThatKeepsHittingAndFreesItWhenItsPieceStops) {
    m_Rig.preview->ResetLine();
    engine::GameObject* wall = Wall({0.0f, 1.0f, 10.0f});
    Draw(5.0f);
    ASSERT_TRUE(Markers().count(2));
    engine::GameObject* marker = Markers()[2].Get();

    wall->GetTransform()->SetPosition({0.0f, 1.0f, 11.0f});
    Draw(5.0f);
    ASSERT_TRUE(Markers().count(2));
    EXPECT_EQ(Markers()[2].Get(), marker);
    EXPECT_NEAR(marker->GetTransform()->GetPosition().z, 10.75f, 1e-3f);
    EXPECT_EQ(m_Rig.MarkerCopies(), 1u);

    // Off the path: the piece misses and its marker goes back to the pool.
    wall->GetTransform()->SetPosition({0.0f, 30.0f, 11.0f});
    Draw(5.0f);
    EXPECT_TRUE(Markers().empty());
    EXPECT_FALSE(marker->IsActiveSelf());

    // The freed copy serves the next hit.
    wall->GetTransform()->SetPosition({0.0f, 1.0f, 23.0f});
    Draw(5.0f);
    ASSERT_TRUE(Markers().count(5));
    EXPECT_EQ(Markers()[5].Get(), marker);
    EXPECT_EQ(m_Rig.MarkerCopies(), 1u);
}

TEST_F(Preview, IgnoresCollidersOutsideTheMask) {
    m_Rig.preview->ResetLine();
    Wall({0.0f, 1.0f, 10.0f}, kOtherLayer);
    Draw(5.0f);
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(m_Rig.MarkerCopies(), 0u);
}

TEST_F(Preview, ResetClearsTheLineAndFreesEveryMarker) {
    m_Rig.preview->ResetLine();
    Wall({0.0f, 1.0f, 10.0f});
    Wall({0.0f, 1.0f, 26.0f});
    Draw(5.0f);
    ASSERT_EQ(Markers().size(), 2u);
    std::vector<engine::GameObject*> used;
    for (auto& [i, m] : Markers()) used.push_back(m.Get());

    m_Rig.preview->ResetLine();
    EXPECT_TRUE(Markers().empty());
    for (engine::GameObject* m : used) EXPECT_FALSE(m->IsActiveSelf());
    EXPECT_EQ(m_Rig.line->GetPositions(), std::vector<engine::Vec3>(10, engine::Vec3(0.0f)));
}

TEST_F(Preview, ALineDrawnBeforeItsCountWasSetStaysWithinItsCount) {
    // Aiming that began before play never reset the line: it has the scene's count.
    m_Rig.line->SetPositionCount(3);
    Wall({0.0f, 1.0f, 30.0f});
    Draw(5.0f);
    ASSERT_EQ(m_Rig.line->GetPositionCount(), 3);
    EXPECT_NEAR(m_Rig.line->GetPosition(2).z, 8.0f, 1e-4f);
    // The markers do not depend on the line's count.
    EXPECT_TRUE(Markers().count(7));
}

TEST_F(Preview, ALineSegmentCountBelowOneDrawsNothing) {
    m_Rig.line->SetPositionCount(2);
    m_Rig.preview->m_LineSegment = 0;
    Wall({0.0f, 1.0f, 10.0f});
    Draw(5.0f);
    EXPECT_EQ(m_Rig.line->GetPositions(), std::vector<engine::Vec3>(2, engine::Vec3(0.0f)));
    EXPECT_TRUE(Markers().empty());
}

}  // namespace
