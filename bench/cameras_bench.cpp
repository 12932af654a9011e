// What the camera phase costs a frame: the brain following a live camera that chases a
// moving target with damping, an extension pinning its place after every body stage, and
// the same while a blend runs between two such cameras. The allocation counter shows that
// the pipeline and its stage hooks add no allocation to a frame beyond the one the
// runtime's hook dispatch makes for any owning hook.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/camera_extension.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace {
std::atomic<long> g_Allocations{0};
}  // namespace

// GCC takes the replaced pair for a mismatch once it inlines them into each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Steps one frame per iteration after `prepare`, counting the allocations of the steps.
template <class Prepare>
void StepCounting(benchmark::State& state, engine::Runtime& rt, Prepare prepare) {
    long allocations = 0;
    for (auto _ : state) {
        prepare();
        const long before = g_Allocations.load();
        rt.Step(1.0f / 60.0f);
        allocations += g_Allocations.load() - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}

class PinBench : public engine::CameraExtension {
public:
    void PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage, engine::CameraState& state,
                                   float) override {
        if (stage != engine::CameraStage::Body) return;
        state.rawPosition.x = 0.0f;
        state.rawPosition.y = 8.0f;
    }
};

engine::VirtualCamera* Chaser(engine::Transform* target, int priority) {
    engine::GameObject* go = engine::GameObject::Create("chaser");
    auto* v = go->AddComponent<engine::VirtualCamera>();
    v->SetFollow(target);
    v->SetLookAt(target);
    v->SetFollowDamping(engine::Vec3(0.25f));
    v->SetAimDamping(0.2f);
    v->SetPriority(priority);
    go->AddComponent<PinBench>();
    return v;
}

void RunFrames(benchmark::State& state, bool blending) {
    engine::Runtime rt;
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<engine::Camera>();
    auto* brain = main->AddComponent<engine::CameraBrain>();
    brain->SetDefaultBlend({engine::CameraBlendStyle::EaseInOut, 1e9f});
    engine::Transform* target = engine::GameObject::Create("target")->GetTransform();
    engine::VirtualCamera* a = Chaser(target, 1);
    engine::VirtualCamera* b = Chaser(target, 0);
    rt.Step(1.0f / 60.0f);
    if (blending) {
        a->SetPriority(0);
        b->SetPriority(1);
        rt.Step(1.0f / 60.0f);
    }
    float z = 0.0f;
    StepCounting(state, rt, [&] {
        z += 0.3f;
        target->SetPosition(engine::Vec3(0.0f, 1.0f, z));
    });
    state.counters["blending"] = brain->IsBlending() ? 1 : 0;
}

void BM_FrameWithoutCameras(benchmark::State& state) {
    engine::Runtime rt;
    StepCounting(state, rt, [] {});
}
BENCHMARK(BM_FrameWithoutCameras);

// The floor under the camera rows: a runtime hook that owns shared state, as every
// module's hook does. The runtime copies a hook before it runs it, and a copy of such a
// callable allocates.
void BM_FrameWithOneOwningHook(benchmark::State& state) {
    engine::Runtime rt;
    auto shared = std::make_shared<int>(0);
    rt.AddHook(engine::Phase::Cameras, [shared] { ++*shared; });
    StepCounting(state, rt, [] {});
}
BENCHMARK(BM_FrameWithOneOwningHook);

void BM_FrameFollowingALiveCamera(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameFollowingALiveCamera);

void BM_FrameBlendingBetweenTwoCameras(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameBlendingBetweenTwoCameras);

}  // namespace
