/*
 * Clones a game object and its subtree in two passes. The first builds the new objects and
 * components and records which original became which copy; the second copies the field values with
 * that record at hand. The split is needed because a field may refer to something later in the
 * tree, which has no copy until the first pass ends. The copies are held back from the lifecycle
 * until their poses, active flags and fields are in place.
 */
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// Copies object trees field by field through reflection, remapping references that
// point inside the copied tree.
struct ObjectCloner {
    // Original to copy, for objects, transforms and components alike.
    std::unordered_map<const Object*, Object*> map;
    // The work list of the second pass. Transforms are not in it, since CloneTree copies their
    // pose directly.
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Parents before children, the order in which the copies wake later.
    std::vector<GameObject*> copies;

    GameObject* CloneTree(const GameObject& src, Scene& scene, Transform* parent) {
        GameObject* dst = scene.CreateObject(src.GetName());
        // Held before the first AddComponent, which in a live scene would otherwise wake the
        // component before its fields are copied.
        dst->m_LifecycleHeld = true;
        dst->m_Layer = src.m_Layer;
        dst->m_Tag = src.m_Tag;
        dst->m_ActiveSelf = src.m_ActiveSelf;
        copies.push_back(dst);
        map[&src] = dst;
        map[src.GetTransform()] = dst->GetTransform();
        Transform* t = dst->GetTransform();
        const Transform* st = src.GetTransform();
        t->m_LocalPosition = st->m_LocalPosition;
        t->m_LocalRotation = st->m_LocalRotation;
        t->m_LocalScale = st->m_LocalScale;
        if (parent) {
            t->m_Parent = parent;
            parent->m_Children.push_back(t);
            parent->ChildAdded();
        }
        // Starts at 1 because slot 0 is the transform, which the new object already has.
        for (std::size_t i = 1; i < src.m_Components.size(); ++i) {
            const Component* c = src.m_Components[i].get();
            // A destroyed component can still sit in the list. References to a skipped one find no
            // copy and keep their old value.
            if (c->IsDestroyed() || !c->GetType()) continue;
            Component* d = dst->AddComponent(*c->GetType());
            if (!d) continue;
            d->m_Enabled = c->m_Enabled;
            map[c] = d;
            pairs.emplace_back(c, d);
        }
        for (Transform* child : st->m_Children) {
            if (child->IsDestroyed()) continue;
            CloneTree(*child->GetGameObject(), scene, t);
        }
        return dst;
    }

    // A field pointing at the original's own child ends up at the copied child, while one pointing
    // at an object elsewhere in the scene keeps sharing it. Null finds no entry and is copied as
    // it is.
    void RemapHandle(void* d, const void* s, const ValueType& t) {
        const auto& src = *static_cast<const HandleBase*>(s);
        auto& dst = *static_cast<HandleBase*>(d);
        auto it = map.find(src.GetObject());
        if (it != map.end() && (!t.accepts || t.accepts(it->second)))
            dst = HandleBase(it->second);
        else
            dst = src;
    }

    // Recurses through lists and structs, so a reference inside a list of structs is remapped too.
    void CopyValue(const ValueType& t, void* d, const void* s) {
        switch (t.kind) {
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                RemapHandle(d, s, t);
                break;
            case ValueKind::List: {
                const std::size_t n = t.listSize(s);
                t.listResize(d, n);
                for (std::size_t i = 0; i < n; ++i)
                    CopyValue(*t.element, t.listAt(d, i), t.listAt(const_cast<void*>(s), i));
                break;
            }
            case ValueKind::Struct:
                for (const FieldInfo& f : t.fields) CopyValue(*f.type, f.Get(d), f.Get(s));
                break;
            case ValueKind::EventList: {
                // Copies the bindings whole, then patches in place those targets and object
                // arguments that lie inside the tree.
                t.copy(d, s);
                auto& list = *static_cast<EventList*>(d);
                for (auto& b : list.bindings) {
                    auto it = map.find(b.target.GetObject());
                    if (it != map.end()) b.target = Handle<Component>(static_cast<Component*>(it->second));
                    auto ot = map.find(b.argument.objectValue.GetObject());
                    if (ot != map.end()) b.argument.objectValue = Handle<Object>(ot->second);
                }
                break;
            }
            default:
                t.copy(d, s);
                break;
        }
    }

    // Writes the flags without any notification. Under an inactive root the whole tree becomes
    // inactive, yet each child keeps its own m_ActiveSelf.
    static void RecomputeActive(GameObject& go, bool parentActive) {
        go.m_ActiveInHierarchy = parentActive && go.m_ActiveSelf;
        for (Transform* c : go.GetTransform()->m_Children) RecomputeActive(*c->GetGameObject(), go.m_ActiveInHierarchy);
    }
};

GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorldPose) {
    if (!original || original->IsDestroyed()) {
        Debug::LogError("Instantiate: the original is missing or destroyed");
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Debug::LogError("Instantiate: the parent \"" + parent->GetObjectName() + "\" is destroyed");
        return nullptr;
    }
    Scene& scene = parent ? *parent->GetGameObject()->GetScene() : Runtime::Current().CreationScene();
    ObjectCloner cloner;
    GameObject* root = cloner.CloneTree(*original, scene, parent);
    Transform* rt = root->GetTransform();
    const Transform* ot = original->GetTransform();
    if (!parent) {
        // Without a parent, local and world pose are the same. An original at (1,0,0) under an
        // unrotated, unscaled parent at (5,0,0) gives a copy at (6,0,0).
        rt->m_LocalPosition = ot->GetPosition();
        rt->m_LocalRotation = ot->GetRotation();
        rt->m_LocalScale = ot->GetLossyScale();
    } else if (keepWorldPose) {
        // Converts position and rotation only; the scale stays the original's local one. Without
        // keepWorldPose the whole local pose is kept, now relative to the new parent.
        rt->m_LocalPosition = parent->InverseTransformPoint(ot->GetPosition());
        rt->m_LocalRotation = glm::normalize(glm::inverse(parent->GetRotation()) * ot->GetRotation());
    }
    rt->MarkDirty();
    ObjectCloner::RecomputeActive(*root, parent ? parent->GetGameObject()->IsActiveInHierarchy() : true);

    for (auto& [src, dst] : cloner.pairs) {
        // The original first brings its stored fields up to date, since only those are copied; the
        // copy then rebuilds the rest from them. This hook may change the original, hence the
        // cast.
        const_cast<Component*>(src)->OnBeforeSerialize();
        for (const FieldInfo* f : dst->GetType()->AllFields())
            cloner.CopyValue(*f->type, f->Get(static_cast<Object*>(dst)), f->Get(static_cast<const Object*>(src)));
        dst->OnAfterDeserialize();
    }
    // All are released before any of them wakes, so an Awake that activates or extends another
    // copy gets the normal lifecycle.
    for (GameObject* g : cloner.copies) g->m_LifecycleHeld = false;
    if (scene.IsLive()) detail::RunPendingLifecycle(cloner.copies);
    return root;
}

}  // namespace engine
