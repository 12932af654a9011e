// The scene-object short forms, reached from a component: each works on the component's
// own scene object and its transform.
#pragma once

#include "engine/core/component.h"
#include "game/util/scene_object_extensions.h"

namespace Corvane::Extensions {

// Each call looks up the component's scene object and hands it on, so results and null cases are
// those of SceneObjectExtensions. The component pointer is followed without a test and must not be
// null. Its const covers the component alone: the setters and the adding forms still change the
// object.
class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    template <class T>
    static T* GetOrAddComponent(const engine::Component* c) {
        // The object is searched before anything is added, so a component already there is
        // returned and no second one is made.
        return SceneObjectExtensions::GetOrAddComponent<T>(c->GetGameObject());
    }

    static engine::Renderer* GetRenderer(const engine::Component* c) {
        return SceneObjectExtensions::GetRenderer(c->GetGameObject());
    }
    static engine::MeshRenderer* GetMeshRenderer(const engine::Component* c) {
        return SceneObjectExtensions::GetMeshRenderer(c->GetGameObject());
    }
    // Null also when the object has no renderer, since the cast to MeshRenderer then starts from
    // null.
    static engine::Material* GetMaterial(const engine::Component* c) {
        return SceneObjectExtensions::GetMaterial(c->GetGameObject());
    }
    static engine::Rigidbody* GetRigidbody(const engine::Component* c) {
        return SceneObjectExtensions::GetRigidbody(c->GetGameObject());
    }
    static engine::Collider* GetCollider(const engine::Component* c) {
        return SceneObjectExtensions::GetCollider(c->GetGameObject());
    }
    static engine::MeshCollider* GetMeshCollider(const engine::Component* c) {
        return SceneObjectExtensions::GetMeshCollider(c->GetGameObject());
    }
    static engine::MeshFilter* GetMeshFilter(const engine::Component* c) {
        return SceneObjectExtensions::GetMeshFilter(c->GetGameObject());
    }
    // The mesh returned is this filter's own copy, whereas SetMesh hands the filter the given mesh
    // itself, as its shared one.
    static engine::Mesh* GetMesh(const engine::Component* c) {
        return SceneObjectExtensions::GetMesh(c->GetGameObject());
    }
    static void SetMesh(const engine::Component* c, engine::Mesh* mesh) {
        SceneObjectExtensions::SetMesh(c->GetGameObject(), mesh);
    }
    static engine::Rigidbody* GetOrAddRigidbody(const engine::Component* c) {
        return SceneObjectExtensions::GetOrAddRigidbody(c->GetGameObject());
    }
    // When a collider has to be added, this call does not pass it the mesh of the object's filter.
    static engine::MeshCollider* GetOrAddMeshCollider(const engine::Component* c) {
        return SceneObjectExtensions::GetOrAddMeshCollider(c->GetGameObject());
    }

    static engine::Vec3 GetPosition(const engine::Component* c) {
        return SceneObjectExtensions::GetPosition(c->GetGameObject());
    }
    // Moves the component's whole object.
    static void SetPosition(const engine::Component* c, const engine::Vec3& position) {
        SceneObjectExtensions::SetPosition(c->GetGameObject(), position);
    }
    static engine::Quat GetRotation(const engine::Component* c) {
        return SceneObjectExtensions::GetRotation(c->GetGameObject());
    }
    static void SetRotation(const engine::Component* c, const engine::Quat& rotation) {
        SceneObjectExtensions::SetRotation(c->GetGameObject(), rotation);
    }
    static engine::Vec3 GetLocalScale(const engine::Component* c) {
        return SceneObjectExtensions::GetLocalScale(c->GetGameObject());
    }
    // Relative to the parent: under an unrotated parent of world scale 2, a local scale of 3 gives
    // a lossy scale of 6.
    static void SetLocalScale(const engine::Component* c, const engine::Vec3& localScale) {
        SceneObjectExtensions::SetLocalScale(c->GetGameObject(), localScale);
    }
    static engine::Vec3 GetLossyScale(const engine::Component* c) {
        return SceneObjectExtensions::GetLossyScale(c->GetGameObject());
    }

    // Reaches the component's object and everything below it, but not its parents or siblings.
    static void SetLayerRecursively(const engine::Component* c, int layer) {
        SceneObjectExtensions::SetLayerRecursively(c->GetGameObject(), layer);
    }
};

}  // namespace Corvane::Extensions
