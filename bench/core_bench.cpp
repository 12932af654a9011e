// Frame cost of the component lifecycle, and the cost of making and destroying objects.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace {
struct Spin : engine::Component {
    float m_Angle = 0;
    void Update() override { m_Angle += 1.0f; }
};
struct Tick : engine::Component {
    int m_Ticks = 0;
    void FixedUpdate() override { ++m_Ticks; }
    void Update() override { ++m_Ticks; }
};
struct Follow : engine::Component {
    float m_Lag = 0;
    void LateUpdate() override { m_Lag *= 0.5f; }
};

void BM_ComponentFrame(benchmark::State& state) {
    engine::Runtime rt;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* go = engine::GameObject::Create("o");
        go->AddComponent<Spin>();
        go->AddComponent<Tick>();
        go->AddComponent<Follow>();
    }
    rt.Step(0.0f);  // starts
    // A frame of exactly one physics step: 4 component steps per object (Spin, Tick x2, Follow).
    for (auto _ : state) rt.Step(0.02f);
    const double steps = 4.0 * objects;
    // Shown in seconds with an SI prefix: "4n" reads as 4 ns per component step.
    state.counters["per_component_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroy(benchmark::State& state) {
    engine::Runtime rt;
    for (auto _ : state) {
        auto* go = engine::GameObject::Create("o");
        go->AddComponent<Spin>();
        go->AddComponent<Tick>();
        go->AddComponent<Follow>();
        engine::Destroy(go);
        rt.Step(0.0f);  // memory is reclaimed at the end of the frame
    }
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kNanosecond);
}  // namespace
