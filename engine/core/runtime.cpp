/*
 * Drives the game one frame at a time and holds the process-wide runtime pointer that the static
 * Time functions read through. Step advances the clocks, then hands control to component
 * callbacks, routines, delayed calls and hooks, which work on one shared Impl. User code may add
 * or remove things in the middle of a pass, so the hook and component lists carry flags or holes
 * while they are walked and are tidied afterwards. Memory of destroyed objects and replaced scenes
 * is given back near the end of the frame.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
Runtime* g_Current = nullptr;
}

Runtime::Runtime() : m_Impl(std::make_unique<Impl>()) {
    assert(!g_Current && "only one engine::Runtime may exist at a time");
    g_Current = this;
    m_Persistent = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent);
    m_Persistent->SetLive(true);
    m_Assets = std::make_unique<Scene>("Assets", Scene::Kind::Assets);
    m_Active = std::make_unique<Scene>("Untitled", Scene::Kind::Level);
    m_Active->SetLive(true);
}

Runtime::~Runtime() {
    // Level scene first, then what persisted, then the prefab contents; each tears down
    // its objects in reverse creation order.
    m_Impl->ReclaimMemory();
    m_Active.reset();
    m_Persistent.reset();
    m_Assets.reset();
    for (auto& r : m_Impl->routines) r->Finish();
    m_Impl->routines.clear();
    // Cleared last because ReclaimMemory above, and code run by dying objects, may reach the
    // runtime through Current(), which aborts on null.
    g_Current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_Current) {
        std::fprintf(stderr, "engine: no Runtime exists (forgot to make an engine::Runtime first?)\n");
        std::abort();
    }
    return *g_Current;
}

bool Runtime::Exists() { return g_Current != nullptr; }

Scene& Runtime::CreationScene() {
    // The back entry is the innermost build. LoadSceneNow also pushes the new scene while the old
    // one unloads, so what the old scene's handlers create lands in the new scene.
    if (!m_Impl->buildTargets.empty()) return *m_Impl->buildTargets.back();
    return *m_Active;
}

std::vector<Scene*> Runtime::LoadedScenes() const { return {m_Active.get(), m_Persistent.get()}; }

Runtime::HookId Runtime::AddHook(Phase phase, std::function<void()> hook) {
    const HookId id = m_Impl->nextHookId++;
    m_Impl->hooks[static_cast<int>(phase)].push_back(std::make_shared<Impl::Hook>(Impl::Hook{id, std::move(hook), false}));
    return id;
}

void Runtime::RemoveHook(HookId id) {
    for (auto& list : m_Impl->hooks) {
        for (auto& h : list) {
            // Only flagged here, since RunHooks may be walking this list. The flag already
            // prevents a call later in the same pass; the entry itself is erased when its phase
            // next finishes a run.
            if (h->id == id) h->removed = true;
        }
    }
}

void Runtime::DrainMovedTransforms(std::vector<Transform*>& out) {
    for (auto& h : m_Impl->movedTransforms) {
        if (Transform* t = h.Get()) {
            t->Drained();
            if (t->IsWatched()) out.push_back(t);
        }
    }
    m_Impl->movedTransforms.clear();
}

void Runtime::Impl::RunHooks(Phase phase) {
    auto& list = hooks[static_cast<int>(phase)];
    // The count is fixed up front, so a hook added during the pass first runs the next time this
    // phase does.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Held by a copy of the pointer: the hook may add hooks and move the list.
        const std::shared_ptr<Hook> hook = list[i];
        if (!hook->removed) hook->fn();
    }
    std::erase_if(list, [](const std::shared_ptr<Hook>& h) { return h->removed; });
}

void Runtime::Impl::FlushStarts() {
    // Start may make objects whose Start must also run before their first step.
    while (!startQueue.empty()) {
        // Taking the queue away lets Start push new entries without disturbing this loop; the
        // outer loop then picks them up.
        auto queue = std::move(startQueue);
        startQueue.clear();
        for (auto& h : queue) {
            Component* c = h.Get();
            if (!c) continue;
            c->m_StartQueued = false;
            // A component that is not enabled leaves the queue unstarted, so it must be queued
            // again to get its Start.
            if (c->m_Started || !c->m_EnableCalled) continue;
            c->m_Started = true;
            c->Start();
        }
    }
}

namespace {
void StepList(std::vector<Component*>& list, void (Component::*step)()) {
    // Components appended during the pass wait for the next one, and indexing stays valid if the
    // list reallocates. Null entries are holes that CompactLists closes at the end of the frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->IsActiveAndEnabled()) (c->*step)();
    }
}
}  // namespace

void Runtime::Impl::CompactLists() {
    if (!listsHaveHoles) return;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            // The slot stored in the component must follow its move: in [A, null, B], B goes from
            // 2 to 1. A stale slot would name another component's entry or lie past the end.
            list[r]->*slot = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    };
    compact(fixedList, &Component::m_FixedSlot);
    compact(updateList, &Component::m_UpdateSlot);
    compact(lateList, &Component::m_LateSlot);
    listsHaveHoles = false;
}

void Runtime::Step(float frameSeconds) {
    Impl& s = *m_Impl;
    if (frameSeconds < 0.0f) frameSeconds = 0.0f;
    s.unscaledDeltaTime = frameSeconds;
    s.deltaTime = frameSeconds * s.timeScale;
    s.realTime += frameSeconds;
    // Game time takes the whole scaled frame, while the step accumulator gains at most 1/3 s. A 1
    // s frame at scale 1 adds 1 s here but, with 0.02 s steps and an empty accumulator, runs only
    // 16 steps and carries about 0.013 s over.
    s.gameTime += s.deltaTime;
    // A long stall must not make the simulation run seconds of steps at once.
    s.accumulator += std::min(static_cast<double>(s.deltaTime), 1.0 / 3.0);

    s.inFrame = true;
    s.UpdateInput();

    // A tiny tolerance so that 0.05 s frames give 2, 3, 2, 3... steps as the sums say,
    // rather than losing a step to rounding.
    const double step = s.fixedDeltaTime;
    while (s.accumulator + 1e-9 >= step) {
        s.accumulator -= step;
        s.fixedTime += step;
        s.inFixedStep = true;
        s.FlushStarts();
        StepList(s.fixedList, &Component::FixedUpdate);
        s.RunRoutines(WaitKind::NextFixedStep);
        s.RunHooks(Phase::Simulate);
        s.inFixedStep = false;
    }

    s.FlushStarts();
    StepList(s.updateList, &Component::Update);
    s.RunRoutines(WaitKind::NextFrame);
    s.RunDelayedCalls();
    s.RunHooks(Phase::Tweens);
    s.RunHooks(Phase::Animation);
    s.RunHooks(Phase::RagdollMixer);
    s.RunHooks(Phase::BipedIK);
    s.FlushStarts();
    StepList(s.lateList, &Component::LateUpdate);
    s.RunHooks(Phase::Cameras);
    s.RunHooks(Phase::UIPointer);
    s.RunHooks(Phase::Render);
    s.RunRoutines(WaitKind::EndOfFrame);
    s.RunHooks(Phase::EndOfFrame);

    if (!s.pendingLoad.empty()) {
        std::string name = std::move(s.pendingLoad);
        // Emptied before loading, so that a LoadScene call made while the new scene wakes is kept
        // for the next frame.
        s.pendingLoad.clear();
        std::string error;
        if (!SceneManager::LoadSceneNow(name, &error))
            std::fprintf(stderr, "[scene] could not load \"%s\": %s\n", name.c_str(), error.c_str());
    }

    s.ReclaimMemory();
    s.CompactLists();
    // Routines compare this count with the frame in which they began to wait, so it moves on only
    // after the frame's last routine phase.
    ++s.frameCount;
    s.inFrame = false;
}

void Runtime::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(frameSeconds);
    }
    // Covers the final frame; with maxFrames 0 it is the only check and no frame runs.
    return done();
}

void Runtime::Impl::ReclaimMemory() {
    for (auto& h : objectsWithDeadComponents) {
        // The object may itself be gone; a destroyed object's memory is freed with its scene's.
        GameObject* go = static_cast<GameObject*>(h.GetObject());
        if (!go) continue;
        auto& list = go->m_Components;
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
        go->m_HasDeadComponents = false;
    }
    objectsWithDeadComponents.clear();
    Runtime& rt = Runtime::Current();
    for (Scene* scene : {rt.m_Active.get(), rt.m_Persistent.get(), rt.m_Assets.get()})
        if (scene) scene->Compact();
    dyingScenes.clear();
    // Destructors may add to the graveyard, so batches are taken until it stays empty, each freed
    // in reverse order.
    while (!graveyard.empty()) {
        auto batch = std::move(graveyard);
        graveyard.clear();
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) it->reset();
    }
}

// Time.

float Time::GameTime() { return static_cast<float>(Runtime::Current().GetImpl().gameTime); }
float Time::RealTime() { return static_cast<float>(Runtime::Current().GetImpl().realTime); }
float Time::DeltaTime() {
    auto& s = Runtime::Current().GetImpl();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return Runtime::Current().GetImpl().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Runtime::Current().GetImpl().fixedDeltaTime; }
float Time::TimeScale() { return Runtime::Current().GetImpl().timeScale; }
// Negative scales count as 0. From the next Step a scale of 0 stops game time and adds nothing to
// the accumulator, while frames, real time and real-time waits go on.
void Time::SetTimeScale(float scale) { Runtime::Current().GetImpl().timeScale = scale < 0 ? 0 : scale; }
int Time::FrameCount() { return Runtime::Current().GetImpl().frameCount; }
bool Time::InFixedStep() { return Runtime::Current().GetImpl().inFixedStep; }

}  // namespace engine
