/*
 * Checks transform hierarchies and the rotation helpers beneath them by comparing world positions
 * and directions with values worked out by hand. Yaw turns about y, pitch about x and roll about
 * z, in degrees, with +z as forward. The last test interleaves moves with reads, clears and
 * drains, since a move has to reach descendants whatever was done to them before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldFollowsParentAndReparentingKeepsTheWorldPose) {
    Runtime rt;
    Transform* parent = GameObject::Create("parent")->GetTransform();
    Transform* child = GameObject::Create("child")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    // With false the child keeps its local values and takes on the parent's pose; without it, as
    // further down, the world pose is kept and the local values change.
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x; scale 2 doubles the offset.
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});

    parent->SetPosition({0, 5, 0});
    ExpectNear(child->GetPosition(), {2, 5, 0});

    Transform* other = GameObject::Create("other")->GetTransform();
    other->SetPosition({-3, 0, 0});
    child->SetParent(other);
    // Under a parent at x -3 the same world point needs a local x of 5.
    ExpectNear(child->GetPosition(), {2, 5, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    child->SetParent(nullptr);
    ExpectNear(child->GetPosition(), {2, 5, 0});
    EXPECT_EQ(other->GetChildCount(), 0);
}

TEST(Transform, RefusesToBecomeItsOwnDescendant) {
    Runtime rt;
    Transform* a = GameObject::Create("a")->GetTransform();
    Transform* b = GameObject::Create("b")->GetTransform();
    b->SetParent(a);
    // This would close a loop, as b already hangs below a; the call is refused and both links stay
    // as they were.
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
}

// The input angles and the equivalent ones expected back: -10 returns as 350, and 370 as 10.
struct EulerCase {
    const char* name;
    Vec3 in;
    Vec3 readBack;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    const EulerCase& c = GetParam();
    ExpectNear(QuatToEuler(EulerToQuat(c.in)), c.readBack, 2e-3f);
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{"zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"each_axis", {10, 20, 30}, {10, 20, 30}},
                                           EulerCase{"negative_wraps", {-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{"over_360", {0, 370, 0}, {0, 10, 0}},
                                           EulerCase{"yaw_180", {0, 180, 0}, {0, 180, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Transform, EulerOrderIsZThenXThenY) {
    // Roll then pitch then yaw: the forward axis only sees the pitch and the yaw.
    const Quat q = EulerToQuat({90, 90, 45});
    // Roll leaves +z alone, pitch 90 takes it to -y, and yaw cannot move a vector on its own axis.
    // With yaw before pitch, forward would end at +x instead.
    ExpectNear(q * axis::kForward, {0, -1, 0});
    ExpectNear(EulerToQuat({0, 90, 0}) * axis::kForward, {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * axis::kForward, {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * axis::kRight, {0, 1, 0});
}

TEST(Math, LookRotationStaysFiniteForDegenerateInput) {
    // A zero direction, the two parallel to up and one of nearly no length: none of them fixes a
    // rotation by itself, yet a unit quaternion must come out.
    for (const Vec3& f : {Vec3(0), Vec3(0, 1, 0), Vec3(0, -5, 0), Vec3(1e-12f, 0, 0)}) {
        const Quat q = LookRotation(f, axis::kUp);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
    }
    ExpectNear(LookRotation({0, 5, 0}) * axis::kForward, {0, 1, 0});
    ExpectNear(LookRotation({1, 0, 0}) * axis::kForward, {1, 0, 0});
    ExpectNear(LookRotation({1, 0, 0}) * axis::kUp, {0, 1, 0});
}

TEST(Math, NlerpTakesTheShortWayAndClamps) {
    const Quat a = EulerToQuat({0, 10, 0});
    const Quat b = -EulerToQuat({0, 30, 0});  // the same rotation, other hemisphere
    // Blended as they stand, a and b nearly cancel, because their signs oppose. On the short way
    // the middle of 10 and 30 is 20.
    EXPECT_NEAR(QuatToEuler(Nlerp(a, b, 0.5f)).y, 20.0f, 0.05f);
    // A factor of 2 counts as 1 and gives b's 30, not 50.
    EXPECT_NEAR(QuatToEuler(Nlerp(a, b, 2.0f)).y, 30.0f, 0.05f);
}

TEST(Transform, LookAtAndSetForward) {
    Runtime rt;
    Transform* t = GameObject::Create("t")->GetTransform();
    t->SetPosition({0, 0, 0});
    t->LookAt(Vec3(0, 0, -10));
    ExpectNear(t->Forward(), {0, 0, -1});
    t->SetForward({0, 0, 0});  // no change for a zero direction
    ExpectNear(t->Forward(), {0, 0, -1});
    ExpectNear(t->TransformDirection({0, 0, 1}), {0, 0, -1});
    ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// A move marks the subtree once; what below was read, cleared or reported since must be
// marked again by the next move, however many moves came between.
TEST(Transform, EveryMoveReachesWhatBelowWasReadClearedOrReported) {
    Runtime rt;
    Transform* group = GameObject::Create("group")->GetTransform();
    Transform* weapon = GameObject::Create("weapon")->GetTransform();
    Transform* blade = GameObject::Create("blade")->GetTransform();
    weapon->SetParent(group, false);
    blade->SetParent(weapon, false);
    // Only weapon is watched, so each drain reports one transform although group and blade move as
    // well.
    weapon->SetWatched(true);
    std::vector<Transform*> moved;
    auto drain = [&] {
        // Emptied first, so that the size counts this drain alone.
        moved.clear();
        rt.DrainMovedTransforms(moved);
        return moved.size();
    };
    group->SetPosition({1, 0, 0});
    weapon->SetLocalPosition({0, 1, 0});
    group->SetPosition({2, 0, 0});
    // Three moves since the start, two through the parent and one of its own, still make a single
    // report.
    EXPECT_EQ(drain(), 1u);
    group->SetPosition({3, 0, 0});
    EXPECT_EQ(drain(), 1u) << "a reported transform is reported again after the next move";
    ExpectNear(blade->GetPosition(), {3, 1, 0});
    group->SetPosition({4, 0, 0});
    // Cleared while the last move is still unread: blade's pose is out of date but its changed
    // flag is down. The next move must raise the flag again and not stop because the pose is
    // already marked.
    blade->ClearChanged();
    group->SetPosition({5, 0, 0});
    EXPECT_TRUE(blade->HasChanged());
    ExpectNear(blade->GetPosition(), {5, 1, 0});
    Transform* late = GameObject::Create("late")->GetTransform();
    // Joins below a chain that has already been moved and read, and must be reached by later moves
    // of group, three levels up.
    late->SetParent(blade, false);
    ExpectNear(late->GetPosition(), {5, 1, 0});
    late->ClearChanged();
    group->SetPosition({6, 0, 0});
    EXPECT_TRUE(late->HasChanged());
    ExpectNear(late->GetPosition(), {6, 1, 0});
}
