// What one pool request costs when the free copy is the last of the list: both searches
// are linear, so this is the worst case of a pool of that size.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"

namespace {

void BM_GetPooledObject(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    engine::Runtime rt;
    // Weapon pools sit behind the effect pools in a level's list.
    std::vector<PoolScript::SpawnDetails> list;
    for (std::string_view name : {PoolNames::kHitIndicator, PoolNames::kHitParticle, PoolNames::kKnifeWeapon}) {
        PoolScript::SpawnDetails d;
        d.Template = rt.AssetScene().CreateObject(std::string(name));
        d.Count = name == PoolNames::kKnifeWeapon ? copies : 1;
        list.push_back(std::move(d));
    }
    engine::GameObject* go = engine::GameObject::Create("Pool");
    go->SetActive(false);
    auto* pool = go->AddComponent<PoolScript>();
    const engine::FieldInfo* field = pool->GetType()->FindField("SpawnDetailsList");
    *static_cast<std::vector<PoolScript::SpawnDetails>*>(field->Get(static_cast<engine::Object*>(pool))) = list;
    go->SetActive(true);

    const auto& pooled = pool->GetSpawnDetailsList().back().PooledObjects;
    for (int i = 0; i + 1 < copies; ++i) pooled[static_cast<std::size_t>(i)]->SetActive(true);

    for (auto _ : state) {
        engine::GameObject* copy = pool->GetPooledObject(PoolNames::kKnifeWeapon);
        benchmark::DoNotOptimize(copy);
    }
    if (pool->GetSpawnDetailsList().back().PooledObjects.size() != static_cast<std::size_t>(copies))
        state.SkipWithError("the pool grew: the last copy was not free");
}
BENCHMARK(BM_GetPooledObject)->Arg(500);

}  // namespace
