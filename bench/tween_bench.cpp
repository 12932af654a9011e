#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// N objects, each with an endless yoyo move; one iteration is one whole frame of the
// runtime, of which the tweens are all the work there is.
void BM_Tweens(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = *GameObject::Create("Door")->GetTransform();
        t.SetPosition({static_cast<float>(i), 0, 0});
        Tweens::Move(t, {static_cast<float>(i), 5, 0}, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    if (Tweens::ActiveCount() != count) state.SkipWithError("tweens died");
}
BENCHMARK(BM_Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
