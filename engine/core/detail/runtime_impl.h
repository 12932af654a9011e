// The runtime's state. Internal to engine/core.
#pragma once

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

namespace detail {
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> coro;
    Handle<Component> host;
    std::uint32_t hostEpoch = 0;
    int queuedFrame = 0;
    double resumeAt = 0.0;
    bool running = false;  // inside a resume right now
    bool done = false;
    bool stopRequested = false;
    void Finish();
};
}  // namespace detail

struct Runtime::Impl {
    // Clocks. Doubles so that long sessions do not drift.
    double gameTime = 0.0, realTime = 0.0, fixedTime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f, timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;

    // Step lists; removed entries are nulled and compacted at the end of the frame so
    // that a list never shifts under an iteration.
    std::vector<Component*> fixedList, updateList, lateList;
    bool listsHaveHoles = false;
    std::vector<Handle<Component>> startQueue;

    std::vector<std::shared_ptr<detail::RoutineState>> routines;

    struct DelayedCall {
        Handle<Component> host;
        std::uint32_t hostEpoch;
        double at;
        std::function<void()> fn;
    };
    std::vector<DelayedCall> delayedCalls;

    struct Hook {
        HookId id;
        std::function<void()> fn;
        // Marked rather than erased or cleared: a hook may remove itself while it runs.
        bool removed = false;
    };
    // Shared so that a running hook stays alive while it adds or removes hooks.
    std::vector<std::shared_ptr<Hook>> hooks[static_cast<int>(Phase::Count)];
    HookId nextHookId = 1;

    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Handle<GameObject>> objectsWithDeadComponents;
    std::vector<std::unique_ptr<Scene>> dyingScenes;
    std::vector<Handle<Transform>> movedTransforms;

    // Scenes being built (by a load or a copy): objects are made there without lifecycle.
    std::vector<Scene*> buildTargets;

    // Input.
    std::vector<std::shared_ptr<InputSource>> sources;
    std::vector<Touch> touches;
    struct TrackedTouch {
        int id;
        Vec2 position, lastReported;
        TouchPhase phase;
        bool reportedBegan;
        bool pendingEnd;
        bool cancelled;
    };
    std::vector<TrackedTouch> tracked;
    std::vector<RawPointerEvent> pendingPointers;
    std::vector<Key> keysDown;
    int screenWidth = 540, screenHeight = 960;

    // Scenes.
    std::string pendingLoad;
    int loadCount = 0;
    bool startupHooksRan = false;

    std::mt19937 rng{12345u};

    void ListAdd(std::vector<Component*>& list, int& slot, Component* c) {
        if (slot >= 0) return;
        slot = static_cast<int>(list.size());
        list.push_back(c);
    }
    void ListRemove(std::vector<Component*>& list, int& slot) {
        if (slot < 0) return;
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        listsHaveHoles = true;
    }
    void CompactLists();
    void FlushStarts();
    void RunRoutines(WaitKind kind);
    void RunDelayedCalls();
    void RunHooks(Phase phase);
    void UpdateInput();
    void ReclaimMemory();
};

namespace detail {
// Lifecycle entry points used across the core's files.
void Activate(Component& c);    // Awake if needed, then OnEnable if enabled
// OnDisable if it was enabled. Routines and delayed calls go on: only deactivating or
// destroying the object ends them (through the component's epoch).
void Deactivate(Component& c);
void DestroyNow(Object& o);
}  // namespace detail

}  // namespace engine
