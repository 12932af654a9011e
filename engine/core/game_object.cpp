/*
 * Switches components on and off as their objects are activated, created or destroyed, and keeps
 * the runtime's step lists and start queue in line with that. Activate and Deactivate are the
 * common gates, and m_EnableCalled stops either from notifying twice in a row. Destruction
 * notifies first, then cuts handles and leaves the memory for later. Callbacks may destroy,
 * deactivate or add things, so the loops around them go by index, copy or handle and test the
 * state again after a call.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/detail/runtime_impl.h"
#include "engine/core/scene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform, Component)

namespace detail {

void Activate(Component& c) {
    GameObject* go = c.m_GameObject;
    if (c.IsDestroyed() || !go->IsActiveInHierarchy()) return;
    if (!c.m_Awoken) {
        // Set before the call, so an Awake that leads back here, say through SetEnabled, is not
        // run twice.
        c.m_Awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off.
        if (c.IsDestroyed() || !go->IsActiveInHierarchy()) return;
    }
    // A disabled component on an active object gets its Awake but stops here. The second test
    // covers an Awake that has already enabled the component through a nested call.
    if (!c.m_Enabled || c.m_EnableCalled) return;
    c.m_EnableCalled = true;
    auto& s = Runtime::Current().GetImpl();
    if (const ObjectType* t = c.m_Type) {
        if (t->hasFixedUpdate) s.ListAdd(s.fixedList, c.m_FixedSlot, &c);
        if (t->hasUpdate) s.ListAdd(s.updateList, c.m_UpdateSlot, &c);
        if (t->hasLateUpdate) s.ListAdd(s.lateList, c.m_LateSlot, &c);
    }
    // The flag keeps a component that is disabled and enabled again while still queued from being
    // queued twice.
    if (!c.m_Started && !c.m_StartQueued) {
        c.m_StartQueued = true;
        s.startQueue.emplace_back(&c);
    }
    // Comes last, so an OnEnable that disables its own component finds it fully listed and
    // Deactivate can undo that.
    c.OnEnable();
}

// Out of the step lists, without a notification.
void Unlist(Component& c) {
    // Can be repeated: ListRemove ignores a slot of -1. It nulls entries instead of erasing them,
    // so a step list being walked does not shift.
    c.m_EnableCalled = false;
    auto& s = Runtime::Current().GetImpl();
    s.ListRemove(s.fixedList, c.m_FixedSlot);
    s.ListRemove(s.updateList, c.m_UpdateSlot);
    s.ListRemove(s.lateList, c.m_LateSlot);
}

namespace {

// The object and everything below it, parents before children.
std::vector<GameObject*> Subtree(GameObject& root) {
    std::vector<GameObject*> out{&root};
    // The list grows while it is walked, hence the index. A root with children A and B, where A
    // has a child C, gives root, A, B, C.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->GetTransform()->GetChildren()) out.push_back(child->GetGameObject());
    return out;
}
}  // namespace

void Deactivate(Component& c) {
    if (!c.m_EnableCalled) return;
    // Unlisting first clears m_EnableCalled, so an OnDisable that disables or deactivates again
    // returns at the test above.
    Unlist(c);
    c.OnDisable();
}

void RunPendingLifecycle(const std::vector<GameObject*>& objects) {
    // Handles, because an Awake may destroy objects further down the list.
    std::vector<Handle<GameObject>> list(objects.begin(), objects.end());
    for (auto& h : list) {
        GameObject* go = h.Get();
        if (!go || !go->IsActiveInHierarchy()) continue;
        // The count is read on each turn because an Awake may add components. AddComponent has
        // usually woken those already, and Activate then does nothing more.
        for (std::size_t i = 0; i < go->GetAllComponents().size(); ++i) {
            Activate(*go->GetAllComponents()[i]);
            // The remaining components wake when the object is next activated.
            if (!go->IsActiveInHierarchy()) break;
        }
    }
}

namespace {
// Sends OnDisable to an object before its children. The children are copied first, since a handler
// may move them.
void NotifyDestroy(GameObject& go) {
    for (std::size_t i = 0; i < go.GetAllComponents().size(); ++i) {
        Component& c = *go.GetAllComponents()[i];
        if (c.IsDestroyed()) continue;
        Deactivate(c);
    }
    for (Transform* child : std::vector<Transform*>(go.GetTransform()->GetChildren()))
        NotifyDestroy(*child->GetGameObject());
}
}  // namespace

}  // namespace detail

// While this is false, flags change without notifications. For held copies, RunPendingLifecycle
// catches up later.
bool GameObject::RunsLifecycle() const { return m_Scene->IsLive() && !m_LifecycleHeld && !m_BeingDestroyed; }

GameObject* GameObject::Create(const std::string& name) {
    return Runtime::Current().CreationScene().CreateObject(name);
}

GameObject::~GameObject() {
    // Components go in reverse order of creation; the transform (the first) goes last.
    while (!m_Components.empty()) m_Components.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("layer out of range 0..31: " + std::to_string(layer));
        return;
    }
    m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active || IsDestroyed()) return;
    m_ActiveSelf = active;
    Transform* p = m_Transform->GetParent();
    // A root counts as having an active parent. Under an inactive parent only m_ActiveSelf
    // changes, and it takes effect when the parent is switched on.
    RefreshActive(p ? p->GetGameObject()->IsActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf;
    // Also ends the walk at a child that is switched off itself: activating its parent leaves that
    // child and everything below it untouched.
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    const bool runs = RunsLifecycle();
    if (now) {
        if (runs) {
            for (std::size_t i = 0; i < m_Components.size(); ++i) {
                detail::Activate(*m_Components[i]);
                // A callback switched the object off again, and that nested call has already dealt
                // with the children.
                if (!m_ActiveInHierarchy) return;
            }
        }
        for (Transform* child : std::vector<Transform*>(m_Transform->GetChildren())) {
            if (!m_ActiveInHierarchy) return;
            child->GetGameObject()->RefreshActive(true);
        }
    } else {
        for (std::size_t i = 0; i < m_Components.size(); ++i) {
            Component& c = *m_Components[i];
            // Bumped for disabled components too, since they can host routines, and even when no
            // callbacks run.
            ++c.m_Epoch;
            if (runs) detail::Deactivate(c);
        }
        for (Transform* child : std::vector<Transform*>(m_Transform->GetChildren()))
            child->GetGameObject()->RefreshActive(false);
    }
}

Component* GameObject::AddComponent(const ObjectType& type) {
    if (type.kind != ObjectType::Kind::Component) {
        Debug::LogError("AddComponent: " + type.name + " is not a component type");
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* c = dynamic_cast<Component*>(made.get());
    if (!c) {
        Debug::LogError("AddComponent: " + type.name + " cannot be made (abstract?)");
        return nullptr;
    }
    // Until the cast has succeeded the unique_ptr frees the object on failure; from here
    // m_Components takes over ownership.
    made.release();
    // Both must be set before Activate, which reads them.
    c->m_GameObject = this;
    c->m_Type = &type;
    m_Components.emplace_back(c);
    if (IsDestroyed()) {
        // Handles to it test false at once, and its memory goes with the object's.
        Debug::LogWarning("AddComponent: \"" + GetName() + "\" is destroyed; the " + type.name + " never wakes");
        c->DetachHandles();
    } else if (m_BeingDestroyed) {
        Debug::LogWarning("AddComponent: \"" + GetName() + "\" is being destroyed; the " + type.name + " never wakes");
    } else if (RunsLifecycle()) {
        // On an inactive object this returns at once, and the component wakes when the object is
        // activated.
        detail::Activate(*c);
    }
    return c;
}

// Component.

Component::~Component() = default;

Transform* Component::GetTransform() const { return m_GameObject->GetTransform(); }
const std::string& Component::GetObjectName() const { return m_GameObject->GetName(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Only the flag changes here; a later Activate reads it. Unlike deactivating the object, this
    // path leaves m_Epoch alone, so routines go on.
    if (!m_GameObject->RunsLifecycle()) return;
    if (enabled)
        detail::Activate(*this);
    else
        detail::Deactivate(*this);
}

// Destruction.

namespace detail {
void DestroyNow(Object& o) {
    if (o.IsDestroyed()) return;
    auto& s = Runtime::Current().GetImpl();
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        // Handles still work while the callbacks run, so a handler that destroys the same object
        // again gets this far.
        if (go->m_BeingDestroyed) return;
        // Read before the marks below, which turn RunsLifecycle false.
        const bool runs = go->RunsLifecycle();
        // Marked first, so that the subtree's own OnDisable and OnDestroy cannot wake any
        // of it again.
        std::vector<GameObject*> doomed = Subtree(*go);
        for (GameObject* g : doomed) g->m_BeingDestroyed = true;
        // The whole subtree gets its OnDisable before the first OnDestroy.
        if (runs) NotifyDestroy(*go);
        // OnDestroy of the whole subtree, then every handle is cut at once.
        for (GameObject* g : Subtree(*go)) {
            for (std::size_t i = 0; i < g->GetAllComponents().size(); ++i) {
                Component& c = *g->GetAllComponents()[i];
                ++c.m_Epoch;
                if (c.IsDestroyed()) continue;
                // A component that never woke gets no OnDestroy.
                if (c.m_Awoken) c.OnDestroy();
            }
        }
        // Gathered again: OnDestroy may have made children, or moved some out. Nothing of
        // either stays in the step lists or under a live parent, whatever the handlers
        // did, since the memory goes this frame.
        for (GameObject* g : Subtree(*go))
            if (std::find(doomed.begin(), doomed.end(), g) == doomed.end()) doomed.push_back(g);
        for (GameObject* g : doomed) {
            g->m_BeingDestroyed = true;
            for (auto& c : g->GetAllComponents()) {
                ++c->m_Epoch;
                Unlist(*c);
                c->DetachHandles();
            }
            g->DetachHandles();
        }
        for (GameObject* g : doomed) {
            Transform* parent = g->GetTransform()->GetParent();
            // Links within the doomed tree stay as they are. Only the root and objects hanging
            // under a surviving parent are taken out of the parent's list.
            if (g == go || (parent && !parent->GetGameObject()->m_BeingDestroyed)) g->GetTransform()->DetachFromParentList();
            g->m_Scene->MarkHasDead();
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&o)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform cannot be destroyed on its own: destroy its object");
            return;
        }
        ++c->m_Epoch;
        // Unlike the branch above, this sends OnDisable and OnDestroy straight away for this
        // component alone.
        Deactivate(*c);
        if (c->m_Awoken) c->OnDestroy();
        // Its own OnDestroy may have enabled it again.
        Unlist(*c);
        c->DetachHandles();
        c->m_GameObject->m_HasDeadComponents = true;
        // The component stays in its owner's list for now, which is why loops over components test
        // IsDestroyed. An owner losing two components is queued twice.
        s.objectsWithDeadComponents.emplace_back(c->m_GameObject);
        return;
    }
    Debug::LogError("Destroy: only game objects and components can be destroyed");
}
}  // namespace detail

void Destroy(Object* object) {
    if (object) detail::DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* root) {
    if (!root || root->IsDestroyed()) return;
    if (root->GetTransform()->GetParent()) {
        Debug::LogWarning("DontDestroyOnLoad works on root objects only");
        return;
    }
    Scene* from = root->GetScene();
    Scene& to = Runtime::Current().PersistentScene();
    if (from == &to) return;
    // The subtree is gathered before the first move, parents first, and each object changes scene
    // separately.
    for (GameObject* g : detail::Subtree(*root)) to.Adopt(from->Release(g));
}

}  // namespace engine
