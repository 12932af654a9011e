// The runtime: the frame loop, the clocks, the scenes, routines and delayed calls, and the
// hooks where the other modules (physics, tweens, animation, cameras, UI, rendering) run.
//
// One frame: input -> physics steps (each: physics-step callbacks, physics-step routines,
// the Simulate hooks) -> frame steps -> routines -> delayed calls -> Tweens -> Animation ->
// RagdollMixer -> BipedIK -> after-frame steps -> Cameras -> UIPointer -> Render ->
// end-of-frame routines -> deferred scene load -> memory of destroyed objects reclaimed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

enum class Phase {
    Simulate,      // inside each physics step, after the physics-step callbacks
    Tweens,
    Animation,
    RagdollMixer,
    BipedIK,
    Cameras,
    UIPointer,
    Render,
    EndOfFrame,    // after rendering, before the deferred scene load
    Count
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process; asserting when there is none.
    static Runtime& Current();
    static bool Exists();

    // Runs one frame of `frameSeconds` real time (scaled by the time scale for game time).
    void Step(float frameSeconds);
    void RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    // Runs frames until `done` is true after a frame (checked before the first too);
    // returns whether it became true within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds = 1.0f / 60.0f);

    // A module's code for one phase of every frame. Hooks run in the order added. The
    // token removes it again.
    using HookId = std::uint64_t;
    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Transforms that a module watches and whose pose changed since the last drain.
    void DrainMovedTransforms(std::vector<Transform*>& out);

    // The scene objects are made in right now: the scene being built, else the active one.
    Scene& CreationScene();
    Scene* ActiveScene() const { return m_Active.get(); }
    Scene& PersistentScene() { return *m_Persistent; }
    Scene& AssetScene() { return *m_Assets; }
    // Every scene that searches look in: the active level scene and the persistent one.
    std::vector<Scene*> LoadedScenes() const;

    // Internal to the core.
    struct Impl;
    Impl& GetImpl() { return *m_Impl; }

private:
    friend class SceneManager;
    friend struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Assets;
};

}  // namespace engine
