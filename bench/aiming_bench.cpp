// One aim step of the trajectory preview in the shipped first level: ten points, nine rays,
// and two gates across the path whose markers are held and moved from step to step. The
// preview is redrawn in every frame while the finger is down.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics.h"
#include "engine/physics/shape_colliders.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/slingshot_controller.h"

namespace {

void BM_PreviewAimStep(benchmark::State& state) {
    engine::Runtime rt;
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "aiming_bench_data";
    engine::Application::SetPersistentDataPath(data.string());
    engine::AssetLibrary::SetRoot(root);
    engine::GameSettings settings;
    std::string error;
    if (!engine::LoadGameSettings(root, settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::ApplyGameSettings(settings);
    if (!engine::SceneManager::LoadSceneNow("Level1", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    rt.Step(1.0f / 60.0f);

    for (float z : {10.0f, 20.0f}) {
        engine::GameObject* gate = engine::GameObject::Create("Gate");
        gate->SetLayer(engine::Physics::NameToLayer("Gate"));
        gate->GetTransform()->SetPosition({3.0f, 2.5f, z});
        gate->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 4.0f, 0.3f});
    }
    auto* sling = engine::FindObjectOfType<SlingshotController>();
    auto* preview = sling->GetComponent<DrawProjectile>();
    const engine::Vec3 start = sling->GetAimStart()->GetPosition();
    const engine::Vec3 target = sling->GetTargetPosition()->GetPosition();
    preview->ResetLine();

    for (auto _ : state) {
        preview->DrawLine(start, target, 5.0f);
        benchmark::DoNotOptimize(preview->m_Indicators.size());
    }
    if (preview->m_Indicators.size() != 2) state.SkipWithError("the gates did not get one marker each");
    engine::AssetLibrary::Forget();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PreviewAimStep);

}  // namespace
