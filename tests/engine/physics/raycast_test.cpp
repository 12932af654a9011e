/*
 * Casts rays into a small row of colliders and checks which one is reported, and at what distance.
 * Each table row is one ray with its filters. The fixture builds the same three targets for every
 * row, and one test body compares the hit with the row. A separate test moves a wall and casts at
 * once, with no simulation step between.
 */
#include "physics_scene.h"

namespace physics_test {
namespace {

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* hit;  // empty: no hit
    float distance;
};

class Raycasts : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // Along +z from the origin: a trigger gate (layer 4), a wall (layer 3), a far wall (layer 5).
        MakeBox("gate", {0, 0, 3}, {4, 4, 0.2f}, Body::None, true, 4);
        // A hit is expected half the depth in front of the centre: 3 - 0.1 = 2.9 for the gate, 6 -
        // 0.5 = 5.5 for this wall, 10 - 1 = 9 for the sphere.
        MakeBox("wall", {0, 0, 6}, {4, 4, 1}, Body::None, false, 3);
        MakeSphere("far", {0, 0, 10}, 1.0f, Body::Kinematic, false, 5);
    }
};

constexpr std::uint32_t kAll = 0xFFFFFFFFu;

TEST_P(Raycasts, ReportTheNearestColliderThatTheFiltersLetThrough) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool isHit = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, LayerMask{c.mask}, c.triggers);
    // An empty string begins with its terminator, so such a row expects a miss. The assert also
    // keeps a wrong miss from reaching hit.collider below.
    ASSERT_EQ(isHit, *c.hit != '\0');
    if (!isHit) return;
    EXPECT_EQ(hit.collider->GetObjectName(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Distances are in world units whatever the length of the direction: the row with {0, 0, 2}
    // still expects 5.5, not 2.75.
    ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The near misses are tight: 2.8 ends 0.1 before the gate, and the rays from z = 2.95 start inside
// it, as it spans 2.9 to 3.1.
INSTANTIATE_TEST_SUITE_P(
    Filters, Raycasts,
    ::testing::Values(
        RayCase{"TriggersCountByDefault", {0, 0, 0}, {0, 0, 1}, 100, kAll, QueryTriggers::UseGlobal, "gate", 2.9f},
        RayCase{"TriggersLeftOutOnRequest", {0, 0, 0}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore, "wall", 5.5f},
        RayCase{"NearestOfTwoInTheMask", {0, 0, 0}, {0, 0, 2}, 100, (1u << 3) | (1u << 5), QueryTriggers::Collide, "wall", 5.5f},
        RayCase{"LayersOutsideTheMaskAreSkipped", {0, 0, 0}, {0, 0, 1}, 100, 1u << 5, QueryTriggers::Collide, "far", 9.0f},
        RayCase{"BodiesAreHitToo", {0, 0, 8}, {0, 0, 1}, 100, kAll, QueryTriggers::Collide, "far", 1.0f},
        RayCase{"TooShortMisses", {0, 0, 0}, {0, 0, 1}, 2.8f, kAll, QueryTriggers::Collide, "", 0},
        RayCase{"ZeroLengthNeverHits", {0, 0, 2.95f}, {0, 0, 1}, 0.0f, kAll, QueryTriggers::Collide, "", 0},
        RayCase{"ZeroDirectionNeverHits", {0, 0, 2.95f}, {0, 0, 0}, 100, kAll, QueryTriggers::Collide, "", 0},
        RayCase{"EmptyMaskNeverHits", {0, 0, 0}, {0, 0, 1}, 100, 0u, QueryTriggers::Collide, "", 0},
        RayCase{"PointingAwayMisses", {0, 0, 0}, {0, 0, -1}, 100, kAll, QueryTriggers::Collide, "", 0}),
    CaseName{});

using RaycastTest = PhysicsScene;

TEST_F(RaycastTest, SeesATransformMovedInTheSameFrame) {
    GameObject* wall = MakeBox("wall", {0, 0, 6}, {4, 4, 1});
    wall->GetTransform()->SetPosition({0, 0, 12});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // 12 - 0.5 = 11.5; a query that still used the old pose would report 5.5.
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    EXPECT_EQ(hit.GetTransform(), wall->GetTransform());
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
}

}  // namespace
}  // namespace physics_test
