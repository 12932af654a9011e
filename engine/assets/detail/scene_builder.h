// Makes the objects of a scene or prefab file in a scene that is not live, in three
// passes: every object and component (prefab instances expanded, overrides noted), then
// every field (so that references may point forward), then the after-load notifications.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/detail/value_io.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::assets_detail {

// Ids of one file, or of one prefab instance inside it.
struct Scope {
    std::unordered_map<std::string, Object*> ids;
    // Instance id -> the ids inside that instance, for "instance/inner" paths.
    std::unordered_map<std::string, Scope*> instances;
};

// Resolves { "ref" }, { "prefab" } and { "asset" } references; without a scope (a data
// asset) ids are refused.
class ScopeResolver : public RefResolver {
public:
    explicit ScopeResolver(Scope* scope) : m_Scope(scope) {}
    Object* Resolve(const Json& j, const RefRequest& request, Cursor& at) override;

private:
    Scope* m_Scope;
};

// What is wrong when one of the component's required references is empty ("object
// \"Knife\": Weapon.m_rigidbody is empty, ..."), or its object lacks a component it
// needs beside it; empty when nothing is.
std::string EmptyRequiredReference(const Component& c);

// The object or component an id path ("head", "enemy1/head", 7) names in `scope`.
Object* LookUpId(Scope& scope, const Json& id, Cursor& at);

class SceneBuilder {
public:
    explicit SceneBuilder(Scene& into) : m_Scene(into) {}

    // The "objects" of a scene file.
    void AddScene(const SourceFile& file);
    // The "root" of a prefab file at `path`; returns it.
    GameObject* AddPrefab(const SourceFile& file, const std::string& path);
    // Parents, active flags, fields, then (for a scene) the required references and the
    // components its components need beside them, then OnAfterDeserialize in creation
    // order. A prefab file may leave a required reference for where it is placed: it is
    // checked there, or where it is named as a template.
    void Finish();
    // After a fault: every object made goes again (none of them ever woke).
    void DestroyMade();

    const std::vector<GameObject*>& Made() const { return m_Made; }

private:
    struct FieldJob {
        Object* owner;
        const ObjectType* type;
        const Json* fields;
        Scope* scope;
        const SourceFile* file;
        std::string pointer;
    };
    struct MadeComponent {
        Component* component;
        const SourceFile* file;
        std::string pointer;
    };
    struct ParentJob {
        GameObject* child;
        const Json* parent;
        Scope* scope;
        const SourceFile* file;
        std::string pointer;
    };

    // The root of a prefab file (and all below it), under `parent`, its ids in `scope`.
    GameObject* ExpandPrefab(const SourceFile& file, const std::string& path, Scope& scope, Transform* parent);
    GameObject* BuildObject(const Json& j, Cursor& at, Scope& scope, Transform* parent, bool topLevel);
    GameObject* BuildInstance(const Json& j, Cursor& at, Scope& scope, Transform* parent, bool topLevel);
    // "components" and "children".
    void BuildContents(GameObject& go, const Json& j, Cursor& at, Scope& scope);
    void BuildComponent(GameObject& go, const Json& j, Cursor& at, Scope& scope);
    void BuildOverride(GameObject& root, Scope& inner, const Json& j, Cursor& at, Scope& outer);
    // name, layer, tag, active and transform, where written.
    void ApplySettings(GameObject& go, const Json& j, Cursor& at);
    void Define(Scope& scope, const Json& id, Object* target, Cursor& at);
    void NoteParent(GameObject& go, const Json& j, Cursor& at, Scope& scope);
    Scope& NewScope();
    void CheckRequired(const MadeComponent& made) const;
    void CheckSceneNeeds(const MadeComponent& made) const;

    Scene& m_Scene;
    std::vector<GameObject*> m_Made;
    std::vector<MadeComponent> m_Components;
    bool m_HasScene = false;
    std::vector<FieldJob> m_Fields;
    std::vector<ParentJob> m_Parents;
    std::vector<std::pair<GameObject*, bool>> m_Active;
    std::vector<std::unique_ptr<Scope>> m_Scopes;
    // Prefabs being expanded, outermost first: one that contains itself is a cycle.
    std::vector<std::string> m_Expanding;
};

}  // namespace engine::assets_detail
