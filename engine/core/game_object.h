// A game object: a name, a layer, a tag, an active flag, a transform and components.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Made in the active scene (or, while a scene or copy is being built, in that one).
    static GameObject* Create(const std::string& name = "GameObject");
    ~GameObject() override;

    Transform* GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activation wakes and enables the components of the subtree that become active;
    // deactivation disables them and ends their routines and delayed calls.
    void SetActive(bool active);

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        return static_cast<T*>(AddComponent(TypeRegistry::Get().Of<T>()));
    }
    // Adds a component of a registered type; Awake and OnEnable run inside the call
    // when the object is active.
    Component* AddComponent(const ObjectType& type);

    // First component that is a T (or derives from T), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Self first, then the descendants depth-first in sibling order; inactive objects are
    // skipped unless asked for (an inactive self is skipped too).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform->GetChildren()) {
            if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go;) {
            if (T* t = go->GetComponent<T>()) return t;
            Transform* p = go->m_Transform->GetParent();
            go = p ? p->GetGameObject() : nullptr;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_Components; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Component;
    GameObject() = default;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents(out);
        for (Transform* child : m_Transform->GetChildren())
            child->GetGameObject()->CollectInChildren(out, includeInactive);
    }
    // Recomputes active-in-hierarchy for this subtree and runs the notifications.
    void RefreshActive(bool parentActive);
    // Whether made components wake at once: not while the scene or copy is being built,
    // nor once the object's destruction has begun.
    bool RunsLifecycle() const;
    friend struct ObjectCloner;
    friend void detail::DestroyNow(Object&);
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    friend struct Runtime::Impl;

    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_LifecycleHeld = false;
    // From the start of Destroy: its own OnDisable and OnDestroy may reactivate it or add
    // components, but nothing wakes again.
    bool m_BeingDestroyed = false;
    bool m_HasDeadComponents = false;
    std::size_t m_SceneIndex = 0;
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
}

// Destroys an object with its children, or one component. Handles and searches see it
// gone at once; its memory lives to the end of the frame.
void Destroy(Object* object);
// Copies an object tree with every reflected field; references inside the copy point
// into the copy, references outside stay. The copy's lifecycle runs inside the call.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool keepWorldPose = false);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->GetGameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* root);

namespace detail {
// Runs Awake/OnEnable, in order, for the components of `objects` that are active and
// have not run them yet (a scene that was built, a copy that was filled).
void RunPendingLifecycle(const std::vector<GameObject*>& objects);
}  // namespace detail

}  // namespace engine
