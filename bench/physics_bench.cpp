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

#include "support/raw_crossing.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace {

using namespace crossing;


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
