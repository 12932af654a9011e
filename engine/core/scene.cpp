/*
 * Owns game objects in creation order and keeps each one's m_SceneIndex equal to its slot.
 * Releasing or destroying objects leaves null or dead entries behind, with m_HasDead telling
 * Compact that there is work. Compact then frees the dead, closes the gaps and renumbers the rest.
 */
#include "engine/core/scene.h"

#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, Kind kind) : m_Name(std::move(name)), m_Kind(kind) {}

Scene::~Scene() {
    // Reverse creation order, so children (made after their parents) go first.
    while (!m_Objects.empty()) m_Objects.pop_back();
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : m_Objects)
        if (go && !go->IsDestroyed() && !go->GetTransform()->GetParent()) roots.push_back(go.get());
    return roots;
}

GameObject* Scene::CreateObject(const std::string& name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->SetName(name);
    go->m_Scene = this;
    auto* t = new Transform();
    t->m_GameObject = go;
    t->m_Type = &TypeRegistry::Get().Of<Transform>();
    go->m_Components.emplace_back(t);
    go->m_Transform = t;
    Adopt(std::move(owned));
    // Woken last, so that code run by the wake finds the object already owned by the scene and its
    // transform set.
    if (go->RunsLifecycle()) detail::Activate(*t);
    return go;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->m_Scene = this;
    object->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const std::size_t i = object->m_SceneIndex;
    // The stored index is checked against the slot, so an object this scene does not hold gives
    // null and changes nothing.
    if (i >= m_Objects.size() || m_Objects[i].get() != object) return nullptr;
    m_HasDead = true;
    return std::move(m_Objects[i]);
}

void Scene::Compact() {
    if (!m_HasDead) return;
    m_HasDead = false;
    std::vector<std::unique_ptr<GameObject>> dead;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_Objects.size(); ++r) {
        auto& go = m_Objects[r];
        if (!go) continue;
        if (go->IsDestroyed()) {
            // Freed only after the loop, so destructors meet a settled list. [A, null, dead B, C]
            // becomes [A, C], with C's index going from 3 to 1.
            dead.push_back(std::move(go));
            continue;
        }
        go->m_SceneIndex = w;
        m_Objects[w++] = std::move(go);
    }
    m_Objects.resize(w);
    while (!dead.empty()) dead.pop_back();
}

void Scene::NotifyUnload() {
    // The size is read again on each turn because destroy handlers may add objects, which can also
    // move the vector's storage and would break an iterator.
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* go = m_Objects[i].get();
        if (go && !go->IsDestroyed() && !go->GetTransform()->GetParent()) detail::DestroyNow(*go);
    }
    // The handlers may have put new objects under parents that were already gone; none
    // of this scene may outlive its memory.
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* go = m_Objects[i].get();
        if (go && !go->IsDestroyed()) detail::DestroyNow(*go);
    }
    m_Live = false;
}

}  // namespace engine
