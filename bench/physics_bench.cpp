// The cost of our physics layer over Bullet itself, on the game's heaviest contact pattern:
// a swarm of kinematic bodies crossing gates. The raw half drives Bullet directly with the
// leanest contact scan we know; the backend half goes through our Bullet world and its
// contact tracking; the engine half runs the same scene through game objects, components,
// transform sync and contact delivery.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace {

// 1,000 spheres in a 40 x 25 grid fly along +z through 4 walls, wrapping round at the end.
constexpr int kColumns = 40;
constexpr float kSpacing = 1.5f;
constexpr float kRadius = 0.25f;
constexpr float kStartZ = -5.0f;
constexpr float kEndZ = 40.0f;
constexpr float kSpeed = 10.0f;
constexpr float kStep = 0.02f;
constexpr int kWalls = 4;
constexpr float kWallZ[kWalls] = {5.0f, 15.0f, 25.0f, 35.0f};
constexpr float kWallThickness = 0.5f;
constexpr int kSphereLayer = 8;
constexpr int kWallLayer = 9;

struct Grid {
    float Width() const { return kColumns * kSpacing; }
    float Height(int count) const { return ((count + kColumns - 1) / kColumns) * kSpacing; }
};

float SphereX(int i) { return (i % kColumns) * kSpacing; }
float SphereY(int i) { return (i / kColumns) * kSpacing; }
// Spread the spheres along the flight so that every step has some of them in a wall.
float SphereStartZ(int i) { return kStartZ + (i % 97) * ((kEndZ - kStartZ) / 97.0f); }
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
            body->setUserIndex(-1 - w);
            m_World.addRigidBody(body.get(), 1 << kWallLayer, 1 << kSphereLayer);
            m_Bodies.push_back(std::move(body));
        }
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &m_Sphere);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(SphereX(i), SphereY(i), SphereStartZ(i)));
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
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
        m_World.stepSimulation(kStep, 0);
        std::int64_t enters = 0;
        const int manifolds = m_Dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = m_Dispatcher.getManifoldByIndexInternal(m);
            bool touches = false;
            for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
                touches = manifold->getContactPoint(p).getDistance() <= 0.0f;
            if (touches) {
                int a = manifold->getBody0()->getUserIndex();
                int b = manifold->getBody1()->getUserIndex();
                const int sphere = a >= 0 ? a : b;
                const int wall = -1 - (a >= 0 ? b : a);
                m_Seen[sphere] |= std::uint8_t(1u << wall);
            }
            manifold->clearManifold();
        }
        for (std::size_t i = 0; i < m_Seen.size(); ++i) {
            enters += __builtin_popcount(m_Seen[i] & ~m_Touching[i]);
            m_Touching[i] = m_Seen[i];
            m_Seen[i] = 0;
        }
        return enters;
    }

private:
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
    for (int i = 0; i < 50; ++i) scene.Step();
    std::int64_t enters = 0;
    for (auto _ : state) enters += scene.Step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / state.iterations());
}

void BM_KinematicCrossing_RawBullet(benchmark::State& state) { RunCrossing<RawScene>(state); }
BENCHMARK(BM_KinematicCrossing_RawBullet)->Arg(1000)->Unit(benchmark::kMicrosecond);

using namespace engine::physics_detail;

class BackendScene {
public:
    explicit BackendScene(int count) {
        m_World.SetLayerCollision(kSphereLayer, kSphereLayer, false);
        ColliderDesc wall;
        wall.shape.kind = ShapeKind::Box;
        wall.shape.size = {Grid{}.Width() + 2.0f, Grid{}.Height(count) + 2.0f, kWallThickness};
        BodySettings fixed;
        fixed.kind = BodyKind::Static;
        fixed.layer = kWallLayer;
        for (int w = 0; w < kWalls; ++w) {
            Pose pose;
            pose.position = {Grid{}.Width() * 0.5f, Grid{}.Height(count) * 0.5f, kWallZ[w]};
            m_World.CreateCollider(m_World.CreateBody(fixed, pose), wall, 0);
        }
        ColliderDesc sphere;
        sphere.shape.kind = ShapeKind::Sphere;
        sphere.shape.radius = kRadius;
        BodySettings moving;
        moving.kind = BodyKind::Kinematic;
        moving.layer = kSphereLayer;
        for (int i = 0; i < count; ++i) {
            Pose pose;
            pose.position = {SphereX(i), SphereY(i), SphereStartZ(i)};
            BodyId body = m_World.CreateBody(moving, pose);
            m_World.CreateCollider(body, sphere, 0);
            m_Spheres.push_back({body, pose.position});
        }
    }
    std::int64_t Step() {
        for (auto& s : m_Spheres) {
            s.position.z = Advance(s.position.z);
            m_World.MovePositionTo(s.body, s.position);
        }
        m_World.Step();
        std::int64_t enters = 0;
        for (const ContactEvent& e : m_World.GetContacts()) enters += e.phase == ContactPhase::Enter;
        return enters;
    }

private:
    struct Sphere {
        BodyId body;
        glm::vec3 position;
    };
    PhysicsWorld m_World{kStep};
    std::vector<Sphere> m_Spheres;
};

void BM_KinematicCrossing_Backend(benchmark::State& state) { RunCrossing<BackendScene>(state); }
BENCHMARK(BM_KinematicCrossing_Backend)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The engine half: game objects with a kinematic body, a sphere collider, a component that
// asks for the move each physics step and one that counts the enters it is told of; the
// walls are static box colliders. One frame of the loop holds one physics step.
std::int64_t g_Enters = 0;

class Flyer : public engine::Component {
public:
    void FixedUpdate() override {
        m_Position.z = Advance(m_Position.z);
        m_Body->MovePosition(m_Position);
    }
    engine::Vec3 m_Position{0.0f};
    engine::Rigidbody* m_Body = nullptr;
};

class EnterCounter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++g_Enters; }
};

class EngineScene {
public:
    explicit EngineScene(int count) {
        using namespace engine;
        Physics::SetLayerCollision(kSphereLayer, kSphereLayer, false);
        for (int w = 0; w < kWalls; ++w) {
            GameObject* wall = GameObject::Create("wall");
            wall->SetLayer(kWallLayer);
            wall->GetTransform()->SetPosition({Grid{}.Width() * 0.5f, Grid{}.Height(count) * 0.5f, kWallZ[w]});
            wall->AddComponent<BoxCollider>()->SetSize({Grid{}.Width() + 2.0f, Grid{}.Height(count) + 2.0f, kWallThickness});
        }
        for (int i = 0; i < count; ++i) {
            GameObject* sphere = GameObject::Create("sphere");
            sphere->SetLayer(kSphereLayer);
            sphere->GetTransform()->SetPosition({SphereX(i), SphereY(i), SphereStartZ(i)});
            sphere->AddComponent<SphereCollider>()->SetRadius(kRadius);
            auto* body = sphere->AddComponent<Rigidbody>();
            body->SetKinematic(true);
            body->SetUseGravity(false);
            auto* flyer = sphere->AddComponent<Flyer>();
            flyer->m_Position = sphere->GetTransform()->GetPosition();
            flyer->m_Body = body;
            sphere->AddComponent<EnterCounter>();
        }
    }
    ~EngineScene() { engine::Physics::SetLayerCollision(kSphereLayer, kSphereLayer, true); }
    std::int64_t Step() {
        const std::int64_t before = g_Enters;
        m_Runtime.Step(kStep);
        return g_Enters - before;
    }

private:
    engine::Runtime m_Runtime;
};

void BM_KinematicCrossing_Engine(benchmark::State& state) { RunCrossing<EngineScene>(state); }
BENCHMARK(BM_KinematicCrossing_Engine)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
