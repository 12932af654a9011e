#include "engine/core/scene_manager.h"

#include <cstdio>
#include <map>

#include "engine/core/application.h"
#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The function-local static is built on first use, so scenes can be registered from static
// initialisers in other source files.
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) != 0; }
void SceneManager::ClearRegistry() { Registry().clear(); }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [n, b] : Registry()) names.push_back(n);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("LoadScene: no scene named \"" + name + "\" is registered");
        return false;
    }
    // One slot holds the request: asking for A and then B leaves only B.
    Runtime::Current().GetImpl().pendingLoad = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* errorOut) {
    std::string scratch;
    std::string& error = errorOut ? *errorOut : scratch;
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        error = "no scene named \"" + name + "\" is registered";
        return false;
    }
    Application::RunStartupHooksOnce();
    Runtime& rt = Runtime::Current();
    auto& s = rt.GetImpl();

    auto fresh = std::make_unique<Scene>(name, Scene::Kind::Level);
    s.buildTargets.push_back(fresh.get());
    const Builder builder = it->second;  // the builder may register scenes
    const bool ok = builder(*fresh, error);
    s.buildTargets.pop_back();
    if (!ok) return false;  // nothing of it ever woke: it just goes

    // The old scene is disabled and destroyed first; its memory stays valid until the end
    // of the frame, so code of the old scene still on the stack is safe. While it goes it
    // stays the active scene, so that its handlers' searches see what is still loaded,
    // but what they create belongs to the new scene and wakes with it.
    s.buildTargets.push_back(fresh.get());
    rt.m_Active->NotifyUnload();
    s.buildTargets.pop_back();
    s.dyingScenes.push_back(std::move(rt.m_Active));

    rt.m_Active = std::move(fresh);
    rt.m_Active->SetLive(true);
    std::vector<GameObject*> objects;
    for (const auto& go : rt.m_Active->GetObjects())
        if (go) objects.push_back(go.get());
    detail::RunPendingLifecycle(objects);
    ++s.loadCount;
    OnSceneLoaded.Raise(rt.m_Active.get());
    return true;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
int SceneManager::LoadCount() { return Runtime::Current().GetImpl().loadCount; }

}  // namespace engine
