// Short forms of common operations on a scene object: fetch or add a component, read and
// write the transform's world pose and scales, fetch or replace the mesh, and move a whole
// object tree to one layer.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/conventions.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace Corvane::Extensions {

// Calls `fn` on `root` and every object below it, depth first: each object before its
// children, the children in sibling order, one child's whole subtree before the next.
template <class Fn>
void VisitTree(engine::GameObject* root, Fn&& fn) {
    fn(root);
    for (engine::Transform* child : root->GetTransform()->GetChildren()) VisitTree(child->GetGameObject(), fn);
}

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    // The object's component of type T; one is added when it has none.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }

    // The object's own component of that kind, or null.
    static engine::Rigidbody* GetRigidbody(const engine::GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }
    static engine::Collider* GetCollider(const engine::GameObject* go) { return go->GetComponent<engine::Collider>(); }
    static engine::MeshCollider* GetMeshCollider(const engine::GameObject* go) {
        return go->GetComponent<engine::MeshCollider>();
    }
    static engine::Renderer* GetRenderer(const engine::GameObject* go) { return go->GetComponent<engine::Renderer>(); }
    static engine::MeshRenderer* GetMeshRenderer(const engine::GameObject* go) {
        return go->GetComponent<engine::MeshRenderer>();
    }
    // The renderer's own copy of its material (changing it touches no other renderer);
    // null when the renderer is of a kind that has no material.
    static engine::Material* GetMaterial(const engine::GameObject* go) {
        auto* mesh = dynamic_cast<engine::MeshRenderer*>(GetRenderer(go));
        return mesh ? mesh->GetMaterialInstance() : nullptr;
    }
    static engine::MeshFilter* GetMeshFilter(const engine::GameObject* go) {
        return go->GetComponent<engine::MeshFilter>();
    }
    // The filter's own copy of its mesh (editing it touches no other filter); null when
    // the object has no filter or the filter no mesh.
    static engine::Mesh* GetMesh(const engine::GameObject* go) {
        engine::MeshFilter* filter = GetMeshFilter(go);
        return filter ? filter->GetMeshInstance() : nullptr;
    }
    // Gives the filter `mesh` to draw; does nothing on an object without a filter.
    static void SetMesh(const engine::GameObject* go, engine::Mesh* mesh) {
        if (engine::MeshFilter* filter = GetMeshFilter(go)) filter->SetSharedMesh(mesh);
    }
    static engine::Rigidbody* GetOrAddRigidbody(engine::GameObject* go) {
        return GetOrAddComponent<engine::Rigidbody>(go);
    }
    static engine::MeshCollider* GetOrAddMeshCollider(engine::GameObject* go) {
        return GetOrAddComponent<engine::MeshCollider>(go);
    }

    // World position and rotation of the object's transform.
    static engine::Vec3 GetPosition(const engine::GameObject* go) { return go->GetTransform()->GetPosition(); }
    static void SetPosition(engine::GameObject* go, const engine::Vec3& position) {
        go->GetTransform()->SetPosition(position);
    }
    static engine::Quat GetRotation(const engine::GameObject* go) { return go->GetTransform()->GetRotation(); }
    static void SetRotation(engine::GameObject* go, const engine::Quat& rotation) {
        go->GetTransform()->SetRotation(rotation);
    }
    // Scale relative to the parent.
    static engine::Vec3 GetLocalScale(const engine::GameObject* go) { return go->GetTransform()->GetLocalScale(); }
    static void SetLocalScale(engine::GameObject* go, const engine::Vec3& localScale) {
        go->GetTransform()->SetLocalScale(localScale);
    }
    // The resulting world scale; it has no setter.
    static engine::Vec3 GetLossyScale(const engine::GameObject* go) { return go->GetTransform()->GetLossyScale(); }

    // Puts `obj` and every object below it on `layer`, in the order of VisitTree.
    static void SetLayerRecursively(engine::GameObject* obj, int layer) {
        VisitTree(obj, [layer](engine::GameObject* go) { go->SetLayer(layer); });
    }
};

}  // namespace Corvane::Extensions
