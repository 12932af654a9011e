// What one physics step of a flying weapon swarm costs: the group's path step, the weapons
// riding along (their bodies carried over to the physics world), the simulation, and every
// weapon's per-frame observer (knives spin) — in the shipped level scene, with the hub and
// its managers running, so that the figure is what a player's phone pays. Beside it, for
// scale, the leanest Bullet loop we know on the same number of kinematic bodies.
#include <benchmark/benchmark.h>

#include "support/raw_crossing.h"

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
#include "engine/core/find.h"
#include "game/enemies/enemy.h"
#include "game/gates/gate.h"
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
        engine::ApplyLayerCollisions(settings);
        if (!engine::SceneManager::LoadSceneNow("Level1", &error)) throw std::runtime_error(error);
        // Only the swarm is measured: the level's gates would multiply or thin it and its
        // enemy would catch it.
        for (Gate* gate : engine::FindObjectsOfType<Gate>()) gate->GetGameObject()->SetActive(false);
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) enemy->GetGameObject()->SetActive(false);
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

// The physics bench's raw Bullet scene, so that both figures come from one run.
void BM_KinematicCrossing_RawBullet(benchmark::State& state) { crossing::RunCrossing<crossing::RawScene>(state); }
BENCHMARK(BM_KinematicCrossing_RawBullet)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
