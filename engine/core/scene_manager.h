// Scenes by name. A load replaces the current level scene at the end of the frame that
// asked for it (at most one load a frame): the old scene is disabled and destroyed, then
// the new one activated. A name that is not registered, or a scene that fails to build,
// is a clear error and the current scene stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // Fills `into` with the scene's objects (their lifecycle runs once the build returns
    // true); on failure returns false with the reason in `error` and leaves nothing behind.
    using Builder = std::function<bool(Scene& into, std::string& error)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();
    static void ClearRegistry();

    // Asks for `name` to replace the current scene at the end of this frame. Returns false
    // (and logs) when the name is unknown; a later request in the same frame wins.
    static bool LoadScene(const std::string& name);
    // Loads at once (start-up, tests). Returns false with the reason when it fails.
    static bool LoadSceneNow(const std::string& name, std::string* error = nullptr);

    static Scene* GetActiveScene();
    static int LoadCount();

    // After a scene has been activated.
    static inline Event<Scene*> OnSceneLoaded;
};

}  // namespace engine
