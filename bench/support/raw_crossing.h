// The raw Bullet half of the crossing scene, shared by the physics and swarm benches so
// that both report the same floor: 1,000 kinematic spheres flying through 4 walls, driven
// straight through Bullet with the leanest contact scan we know.
#pragma once

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace crossing {

// 1,000 spheres in a 40 x 25 grid fly along +z through 4 walls, wrapping round at the end.
constexpr int kColumns = 40;
constexpr float kSpacing = 1.5f;
constexpr float kRadius = 0.25f;
constexpr float kStartZ = -5.0f;
constexpr float kEndZ = 40.0f;
constexpr float kSpeed = 10.0f;
// One step moves a sphere 0.2. It touches a wall while its centre is within 0.25 + 0.25 of the
// wall's middle, a stretch of 1.0 or about five steps, so no step can jump a wall.
constexpr float kStep = 0.02f;
// At most 8: Step keeps one bit per wall in a std::uint8_t.
constexpr int kWalls = 4;
constexpr float kWallZ[kWalls] = {5.0f, 15.0f, 25.0f, 35.0f};
constexpr float kWallThickness = 0.5f;
constexpr int kSphereLayer = 8;
constexpr int kWallLayer = 9;

struct Grid {
    float Width() const { return kColumns * kSpacing; }
    // Rounds up to whole rows: 1,000 spheres give 25 rows, 37.5 high, and 1,001 give 26.
    float Height(int count) const { return ((count + kColumns - 1) / kColumns) * kSpacing; }
};

float SphereX(int i) { return (i % kColumns) * kSpacing; }
float SphereY(int i) { return (i / kColumns) * kSpacing; }
// Spread the spheres along the flight so that every step has some of them in a wall.
float SphereStartZ(int i) { return kStartZ + (i % 97) * ((kEndZ - kStartZ) / 97.0f); }
// Wrapping subtracts the flight's length of 45 instead of resetting to kStartZ, so the overshoot
// is kept: 39.9 goes to 40.1, then to -4.9.
float Advance(float z) {
    z += kSpeed * kStep;
    return z > kEndZ ? z - (kEndZ - kStartZ) : z;
}

class RawScene {
public:
    explicit RawScene(int count)
        : m_Dispatcher(&m_Config),
          m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Config),
          m_Sphere(kRadius),
          m_Wall(btVector3(Grid{}.Width() * 0.5f + 1.0f, Grid{}.Height(count) * 0.5f + 1.0f, kWallThickness * 0.5f)) {
        m_World.setForceUpdateAllAabbs(false);
        const float cx = Grid{}.Width() * 0.5f;
        const float cy = Grid{}.Height(count) * 0.5f;
        for (int w = 0; w < kWalls; ++w) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &m_Wall);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(cx, cy, kWallZ[w]));
            auto body = std::make_unique<btRigidBody>(info);
            // Walls count down from -1 and spheres up from 0, so the sign alone tells Step which
            // body is which.
            body->setUserIndex(-1 - w);
            // Each layer's mask names only the other, so every manifold pairs one sphere with one
            // wall, as Step's decoding needs.
            m_World.addRigidBody(body.get(), 1 << kWallLayer, 1 << kSphereLayer);
            m_Bodies.push_back(std::move(body));
        }
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &m_Sphere);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(SphereX(i), SphereY(i), SphereStartZ(i)));
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Must come before addRigidBody: with mass 0 the body also counts as static, and
            // Bullet puts static bodies to sleep on adding them unless deactivation is disabled.
            // Two sleeping bodies are never tested for contact.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex(i);
            m_World.addRigidBody(body.get(), 1 << kSphereLayer, 1 << kWallLayer);
            m_Spheres.push_back(body.get());
            m_Bodies.push_back(std::move(body));
        }
        m_Touching.assign(count, 0);
        m_Seen.assign(count, 0);
    }

    // One step: move every sphere, simulate, count the contacts that began.
    std::int64_t Step() {
        for (btRigidBody* s : m_Spheres) {
            btTransform t = s->getWorldTransform();
            t.getOrigin().setZ(Advance(t.getOrigin().z()));
            s->setWorldTransform(t);
        }
        // With 0 substeps allowed, Bullet takes the given time as a single step instead of cutting
        // it into fixed ones.
        m_World.stepSimulation(kStep, 0);
        std::int64_t enters = 0;
        const int manifolds = m_Dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = m_Dispatcher.getManifoldByIndexInternal(m);
            bool touches = false;
            // Bullet also keeps points whose surfaces are still slightly apart, so having a
            // manifold is not yet a touch.
            for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
                touches = manifold->getContactPoint(p).getDistance() <= 0.0f;
            if (touches) {
                int a = manifold->getBody0()->getUserIndex();
                int b = manifold->getBody1()->getUserIndex();
                // Either body may come first in the pair. Indices -3 and 7 give sphere 7 and wall
                // -1 - (-3) = 2.
                const int sphere = a >= 0 ? a : b;
                const int wall = -1 - (a >= 0 ? b : a);
                m_Seen[sphere] |= std::uint8_t(1u << wall);
            }
            manifold->clearManifold();
        }
        for (std::size_t i = 0; i < m_Seen.size(); ++i) {
            // Counts walls touched now but not a step ago: seen 0b0010 with touching 0b0001 adds
            // 1, while the same wall two steps running adds 0.
            enters += __builtin_popcount(m_Seen[i] & ~m_Touching[i]);
            m_Touching[i] = m_Seen[i];
            m_Seen[i] = 0;
        }
        return enters;
    }

private:
    // Members are built in this order, and m_World takes pointers to the four before it.
    btDefaultCollisionConfiguration m_Config;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    btSphereShape m_Sphere;
    btBoxShape m_Wall;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
    std::vector<btRigidBody*> m_Spheres;
    std::vector<std::uint8_t> m_Touching;
    std::vector<std::uint8_t> m_Seen;
};

// Warms the scene up until walls are busy, then times single steps.
template <class Scene>
void RunCrossing(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // 50 steps carry each sphere 10 units, the distance between two walls.
    for (int i = 0; i < 50; ++i) scene.Step();
    std::int64_t enters = 0;
    for (auto _ : state) enters += scene.Step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / state.iterations());
}

}  // namespace crossing
