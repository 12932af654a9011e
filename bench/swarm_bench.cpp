// What one physics step of a flying weapon swarm costs: the group's path step, the weapons
// riding along (their bodies carried over to the physics world), the simulation, and every
// weapon's per-frame observer (knives spin) — in the shipped level scene, with the hub and
// its managers running, so that the figure is what a player's phone pays. Beside it, for
// scale, the leanest Bullet loop we know on the same number of kinematic bodies.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/weapons/weapon_manager.h"

namespace {

constexpr float kStep = 0.02f;

// A level scene loaded from the game's files with a knife group of `count` weapons in
// flight. Its target is far enough away that the group flies on for the whole run.
class SwarmScene {
public:
    // With `spreadBeyondRings`, the slots past the four rings (which the group keeps at its
    // centre, one on another) are set out on a grid behind it instead: the same work for
    // the game, without the pile of overlapping bodies for the physics to sort.
    explicit SwarmScene(int count, bool spreadBeyondRings = false) {
        // The game's assets folder, beside this file's folder.
        const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
        m_Data = std::filesystem::temp_directory_path() / ("swarm_bench_" + std::to_string(count));
        std::filesystem::create_directories(m_Data);
        engine::Application::SetPersistentDataPath(m_Data.string());
        engine::Debug::SetSink([](int, std::string_view) {});
        engine::AssetLibrary::SetRoot(root);
        engine::GameSettings settings;
        std::string error;
        if (!engine::LoadGameSettings(root, settings, error)) throw std::runtime_error(error);
        engine::ApplyGameSettings(settings);
        for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
            for (int b = 0; b < engine::GameSettings::kLayerCount; ++b)
                engine::Physics::SetLayerCollision(a, b, settings.LayersCollide(a, b));
        if (!engine::SceneManager::LoadSceneNow("Level1", &error)) throw std::runtime_error(error);
        m_Runtime.Step(kStep);
        WeaponManager* group = WeaponManager::Instance();
        group->AddWeapon(count - 1, false);
        if (spreadBeyondRings) SpreadBeyondRings(*group);
        engine::Transform* t = group->GetTransform();
        t->SetParent(nullptr, true);
        const engine::Vec3 start = t->GetPosition();
        group->StartShooting(start, start + engine::Vec3(0.0f, 0.0f, 1.0e5f), 0.0f, 18.0f);
        m_Group = group;
    }
    ~SwarmScene() {
        engine::Debug::SetSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_Data, ignored);
    }
    // One frame holding exactly one physics step.
    std::int64_t Step() {
        m_Runtime.Step(kStep);
        return m_Group ? m_Group->WeaponCount() : 0;
    }

private:
    static void SpreadBeyondRings(WeaponManager& group) {
        constexpr int kRingSlots = 241;
        const auto& children = group.GetTransform()->GetChildren();
        int placed = 0;
        for (engine::Transform* child : children) {
            if (placed++ < kRingSlots) continue;
            const int i = placed - kRingSlots;
            child->SetLocalPosition({static_cast<float>(i % 20) - 9.5f, static_cast<float>((i / 20) % 20) - 9.5f,
                                     -2.0f - static_cast<float>(i / 400) * 2.0f});
        }
    }

    engine::Runtime m_Runtime;
    std::filesystem::path m_Data;
    engine::Handle<WeaponManager> m_Group;
};

void RunSwarm(benchmark::State& state, bool spreadBeyondRings) {
    SwarmScene scene(static_cast<int>(state.range(0)), spreadBeyondRings);
    for (int i = 0; i < 50; ++i) scene.Step();
    std::int64_t weapons = 0;
    for (auto _ : state) weapons = scene.Step();
    state.counters["weapons"] = static_cast<double>(weapons);
}

void BM_SwarmStep(benchmark::State& state) { RunSwarm(state, false); }
BENCHMARK(BM_SwarmStep)->Arg(241)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Where the time of a group past 241 goes: the same group with its extra slots spread out.
void BM_SwarmStepSpread(benchmark::State& state) { RunSwarm(state, true); }
BENCHMARK(BM_SwarmStepSpread)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The physics bench's raw scene, copied so that both figures come from one run: 1,000
// kinematic spheres in a 40 x 25 grid fly along +z through 4 walls, wrapping round at the
// end, driven straight through Bullet with the leanest contact scan.
constexpr int kColumns = 40;
constexpr float kSpacing = 1.5f;
constexpr float kRadius = 0.25f;
constexpr float kStartZ = -5.0f;
constexpr float kEndZ = 40.0f;
constexpr float kSpeed = 10.0f;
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

void BM_KinematicCrossing_RawBullet(benchmark::State& state) {
    RawScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) scene.Step();
    std::int64_t enters = 0;
    for (auto _ : state) enters += scene.Step();
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / state.iterations());
}
BENCHMARK(BM_KinematicCrossing_RawBullet)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
