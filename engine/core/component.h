// Base of every component. The lifecycle runs Awake -> OnEnable -> Start -> steps ->
// OnDisable -> OnDestroy, driven by the Runtime; see DESIGN.md for the ordering rules.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
struct ObjectType;
struct Collision;
class Collider;
class Component;
namespace detail {
void Activate(Component& c);
void Deactivate(Component& c);
void Unlist(Component& c);
void DestroyNow(Object& o);
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& GetObjectName() const;

    bool IsEnabled() const { return m_Enabled; }
    // Enabling runs OnEnable (and Awake first, if the object is active and it has not run).
    void SetEnabled(bool enabled);
    // Enabled, awake, and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_EnableCalled; }

    // The type this component was registered as (for reflection and cloning).
    const ObjectType* GetType() const { return m_Type; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine hosted by this component; its first step runs inside this call.
    // The routine ends when it returns, when stopped, or when this object is deactivated
    // or destroyed; disabling only this component does not end it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `fn` after `seconds` of game time, unless this object is deactivated or
    // destroyed before then (disabling only this component does not cancel it).
    void Invoke(std::function<void()> fn, float seconds);

    // Lifecycle notifications, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Called just before the stored fields are written, and just after they were loaded.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    // Contacts, delivered by the physics module after each simulation.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend struct Runtime::Impl;
    friend class Scene;
    friend struct ObjectCloner;
    friend void detail::Activate(Component&);
    friend void detail::Deactivate(Component&);
    friend void detail::Unlist(Component&);
    friend void detail::DestroyNow(Object&);

    GameObject* m_GameObject = nullptr;
    const ObjectType* m_Type = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableCalled = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    // Positions in the Runtime's step lists, -1 when not listed.
    int m_FixedSlot = -1, m_UpdateSlot = -1, m_LateSlot = -1;
    // Bumped when the object is deactivated or destroyed: routines and delayed calls
    // started before then see the change and end.
    std::uint32_t m_Epoch = 0;
};

}  // namespace engine
