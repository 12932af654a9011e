// A scene: the game objects it owns, in creation order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind {
        Level,       // loaded by name, replaced by the next load
        Persistent,  // objects kept across loads
        Assets,      // prefab contents: never awake, never found by searches
    };
    Scene(std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    Kind GetKind() const { return m_Kind; }
    // Live scenes run the lifecycle of what is made in them; a scene being built is not
    // live until it is activated.
    bool IsLive() const { return m_Live; }

    // Objects in creation order (children included). A destroyed object leaves a null
    // slot until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& GetObjects() const { return m_Objects; }
    std::vector<GameObject*> GetRootObjects() const;
    // Makes an object in this scene, whatever scene is active.
    GameObject* CreateObject(const std::string& name);

    // Engine internals (scene manager, runtime).
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Frees destroyed objects and closes the gaps.
    void Compact();
    // The notifications of an unload: every object disabled, then destroyed.
    void NotifyUnload();
    void SetLive(bool live) { m_Live = live; }
    void MarkHasDead() { m_HasDead = true; }

private:
    std::string m_Name;
    Kind m_Kind;
    bool m_Live = false;
    bool m_HasDead = false;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
};

}  // namespace engine
