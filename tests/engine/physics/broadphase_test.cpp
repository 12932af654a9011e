// Our layer-aware broadphase against Bullet's own: the same scene is played on a world of
// each kind, side by side, and every step must give the same contacts, the same pairs of
// touching boxes and the same ray hits. The scenes are a swarm's worst case: a pile of
// bodies of a layer that ignores itself, most of them on one spot.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/detail/physics_world.h"

namespace physics_test {
namespace {

using namespace engine::physics_detail;

constexpr int kPileLayer = 8;
constexpr int kVisitorLayer = 11;
constexpr int kPileSize = 60;
constexpr int kSteps = 60;

struct Scene {
    PhysicsWorld world;
    std::vector<BodyId> pile;
    BodyId visitor;
    explicit Scene(BroadphaseKind kind) : world(0.02f, kind) {}
};

ColliderDesc Sphere(float radius, bool isTrigger = false) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Sphere;
    d.shape.radius = radius;
    d.isTrigger = isTrigger;
    return d;
}

ColliderDesc Box(glm::vec3 size, bool isTrigger = false) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.size = size;
    d.isTrigger = isTrigger;
    return d;
}

BodyId MakeBody(PhysicsWorld& w, BodyKind kind, int layer, glm::vec3 at) {
    BodySettings s;
    s.kind = kind;
    s.layer = layer;
    s.useGravity = false;
    Pose pose;
    pose.position = at;
    return w.CreateBody(s, pose);
}

// Most of the pile on one spot, the rest spread a little round it; every third body is
// static, every third dynamic, and some carry a trigger beside their solid shape.
void BuildPile(Scene& s) {
    s.world.SetLayerCollision(kPileLayer, kPileLayer, false);
    for (int i = 0; i < kPileSize; ++i) {
        const BodyKind kind = i % 3 == 0 ? BodyKind::Static : (i % 3 == 1 ? BodyKind::Kinematic : BodyKind::Dynamic);
        const glm::vec3 at = i < kPileSize * 2 / 3 ? glm::vec3(0.0f)
                                                   : glm::vec3(0.3f * (i % 5) - 0.6f, 0.25f * (i % 4), 0.2f * (i % 3));
        const BodyId body = MakeBody(s.world, kind, kPileLayer, at);
        s.world.CreateCollider(body, i % 2 ? Sphere(0.25f) : Box(glm::vec3(0.4f)), 0);
        if (i % 7 == 0) s.world.CreateCollider(body, Sphere(0.6f, true), 0);
        s.pile.push_back(body);
    }
}

glm::vec3 VisitorAt(int step) { return {-4.0f + 0.15f * static_cast<float>(step), 0.1f, 0.05f}; }

void BuildVisitor(Scene& s, BodyKind kind, bool isTrigger) {
    s.visitor = MakeBody(s.world, kind, kVisitorLayer, VisitorAt(0));
    s.world.CreateCollider(s.visitor, Box(glm::vec3(0.5f, 0.5f, 0.5f), isTrigger), 0);
    if (kind == BodyKind::Dynamic) s.world.SetVelocity(s.visitor, {7.5f, 0.0f, 0.0f});
}

// The visitor's way through the pile: a collider without a body is placed, a kinematic
// body asked to move, a dynamic body flies at its own speed.
void MoveVisitor(Scene& s, int step) {
    const BodySettings* settings = s.world.GetSettings(s.visitor);
    Pose pose;
    pose.position = VisitorAt(step + 1);
    if (settings->kind == BodyKind::Static) s.world.SetPose(s.visitor, pose);
    if (settings->kind == BodyKind::Kinematic) s.world.MovePositionTo(s.visitor, pose.position);
}

struct BroadphaseCase {
    const char* name;
    std::function<void(Scene&)> build;
    std::function<void(Scene&, int step)> beforeStep;
    // At least this many contacts must begin over the run, so that the scene tests something.
    int minEnters;
};

void VisitorCase(Scene& s, BodyKind kind, bool isTrigger) {
    BuildPile(s);
    BuildVisitor(s, kind, isTrigger);
}

// The whole pile slides along x, over a wall and a resting dynamic box of another layer.
void PileMoves(Scene& s, int step) {
    for (BodyId b : s.pile) {
        Pose pose = s.world.GetPose(b);
        pose.position.x += 0.15f;
        if (s.world.GetSettings(b)->kind == BodyKind::Static)
            s.world.SetPose(b, pose);
        else if (s.world.GetSettings(b)->kind == BodyKind::Kinematic)
            s.world.MovePositionTo(b, pose.position);
        else
            s.world.SetVelocity(b, {7.5f, 0.0f, 0.0f});
    }
    (void)step;
}

const BroadphaseCase kCases[] = {
    {"StaticVisitorThroughThePile", [](Scene& s) { VisitorCase(s, BodyKind::Static, false); }, MoveVisitor, 20},
    {"KinematicVisitorThroughThePile", [](Scene& s) { VisitorCase(s, BodyKind::Kinematic, false); }, MoveVisitor, 40},
    {"DynamicVisitorThroughThePile", [](Scene& s) { VisitorCase(s, BodyKind::Dynamic, false); }, MoveVisitor, 3},
    {"TriggerVisitorThroughThePile", [](Scene& s) { VisitorCase(s, BodyKind::Kinematic, true); }, MoveVisitor, 40},
    {"PileMovesOverAWallAndABox",
     [](Scene& s) {
         BuildPile(s);
         const BodyId wall = MakeBody(s.world, BodyKind::Static, kVisitorLayer, {3.0f, 0.0f, 0.0f});
         s.world.CreateCollider(wall, Box({0.5f, 4.0f, 4.0f}), 0);
         s.visitor = MakeBody(s.world, BodyKind::Dynamic, kVisitorLayer, {6.0f, 0.0f, 0.0f});
         s.world.CreateCollider(s.visitor, Box(glm::vec3(1.0f)), 0);
     },
     PileMoves, 40},
    {"PileTouchesItselfForAWhile",
     [](Scene& s) { VisitorCase(s, BodyKind::Kinematic, false); },
     [](Scene& s, int step) {
         MoveVisitor(s, step);
         if (step == 10) s.world.SetLayerCollision(kPileLayer, kPileLayer, true);
         if (step == 35) s.world.SetLayerCollision(kPileLayer, kPileLayer, false);
     },
     200},
};

// What one step shows: its contact changes, the pairs whose boxes touch, and ray hits.
std::vector<std::string> Observe(Scene& s, std::int64_t& enters, std::vector<std::string>& faults) {
    std::vector<std::string> seen;
    for (const ContactEvent& e : s.world.GetContacts()) {
        enters += e.phase == ContactPhase::Enter;
        std::string line = "contact " + std::to_string(e.first.index) + "-" + std::to_string(e.second.index) + " " +
                           std::to_string(static_cast<int>(e.phase)) + (e.isTrigger ? " trigger" : "");
        for (const ContactPoint& p : s.world.GetPoints(e))
            line += " (" + std::to_string(p.point.x) + "," + std::to_string(p.point.y) + "," +
                    std::to_string(p.point.z) + " n " + std::to_string(p.normal.x) + ")";
        seen.push_back(line);
    }
    for (const PhysicsWorld::BroadphasePair& p : s.world.GetBroadphasePairs()) {
        if (p.boxesOverlap) seen.push_back("pair " + std::to_string(p.first) + "-" + std::to_string(p.second));
        if (!p.widenedOverlap && s.world.GetBroadphaseKind() == BroadphaseKind::Layers)
            faults.push_back("pair kept after its boxes parted: " + std::to_string(p.first) + "-" +
                             std::to_string(p.second));
    }
    struct Ray {
        glm::vec3 from;
        glm::vec3 direction;
        std::uint32_t mask;
    };
    const Ray rays[] = {
        {{-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, ~0u},                // into the pile
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, ~0u},                  // out of it
        {{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, ~0u},                // down onto it
        {{0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 1u << kVisitorLayer},  // through it to the visitor
    };
    for (const Ray& r : rays) {
        RayHit hit;
        if (s.world.Raycast(r.from, r.direction, 20.0f, r.mask, true, hit))
            seen.push_back("ray " + std::to_string(hit.collider.index) + " at " + std::to_string(hit.distance));
        else
            seen.push_back("ray misses");
    }
    return seen;
}

class Broadphase : public ::testing::TestWithParam<BroadphaseCase> {};

TEST_P(Broadphase, FindsWhatBulletsOwnFindsStepByStep) {
    const BroadphaseCase& c = GetParam();
    Scene ours(BroadphaseKind::Layers);
    Scene bullet(BroadphaseKind::Bullet);
    c.build(ours);
    c.build(bullet);
    std::int64_t oursEnters = 0;
    std::int64_t bulletEnters = 0;
    std::vector<std::string> faults;
    for (int step = 0; step < kSteps; ++step) {
        c.beforeStep(ours, step);
        c.beforeStep(bullet, step);
        ours.world.Step();
        bullet.world.Step();
        const std::vector<std::string> a = Observe(ours, oursEnters, faults);
        const std::vector<std::string> b = Observe(bullet, bulletEnters, faults);
        ASSERT_EQ(a, b) << "step " << step;
        ASSERT_TRUE(faults.empty()) << "step " << step << ": " << faults.front();
    }
    EXPECT_GE(oursEnters, c.minEnters);
    EXPECT_GE(bulletEnters, c.minEnters);
}

INSTANTIATE_TEST_SUITE_P(Piles, Broadphase, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace physics_test
