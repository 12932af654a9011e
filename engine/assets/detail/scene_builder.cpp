/*
 * Builds the objects of a scene or prefab file in two phases. The Add methods make objects and
 * components, define their ids and queue parents, active flags and fields as jobs; Finish then
 * carries the jobs out. Queuing lets a reference name something written later in the file. Each
 * expanded file gets a Scope of its own for ids, and faults are reported at the file and pointer
 * kept with each job. Jobs point into the parsed documents, so those must live until Finish
 * returns.
 */
#include "engine/assets/detail/scene_builder.h"

#include "engine/assets/detail/library.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine::assets_detail {

namespace {

// Ids are strings without "/" (which joins an instance's id to an id inside it), or
// whole numbers.
std::string IdText(const Json& id, Cursor& at) {
    // The number 7 and the string "7" give the same text and so are the same id.
    if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
    if (id.is_string()) {
        const std::string& s = id.get_ref<const std::string&>();
        if (!s.empty()) return s;
    }
    at.Fail("expected an id: a non-empty string or a whole number, got " + Describe(id));
}

// Fills the resolver parameter of ReadValue for transform values, which hold no references; it
// fails if one is asked for.
class NoReferences : public RefResolver {
public:
    Object* Resolve(const Json&, const RefRequest&, Cursor& at) override { at.Fail("no reference is allowed here"); }
};

// Sets only the parts that are written. An instance or override that gives just "position" keeps
// the prefab's rotation and scale.
void ReadTransform(Transform& t, const Json& j, Cursor& at) {
    Expect(j.is_object(), j, "a transform { \"position\", \"rotation\", \"scale\" }", at);
    CheckKeys(j, {"position", "rotation", "scale"}, at);
    NoReferences none;
    if (auto it = j.find("position"); it != j.end()) {
        Cursor::Step s(at, "position");
        Vec3 p;
        ReadValue(ValueTypeOf<Vec3>(), &p, *it, at, none);
        t.SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Cursor::Step s(at, "rotation");
        Quat q;
        ReadValue(ValueTypeOf<Quat>(), &q, *it, at, none);
        t.SetLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Cursor::Step s(at, "scale");
        Vec3 v;
        ReadValue(ValueTypeOf<Vec3>(), &v, *it, at, none);
        t.SetLocalScale(v);
    }
}

std::string TagNames() {
    std::string out = "Untagged";
    for (const auto& t : Layers::Tags()) out += ", " + t;
    return out;
}

}  // namespace

// Follows an id through nested prefab instances. For "house/door/lock", "house" is looked up among
// this scope's instances, "door" among those of the house, and "lock" among the ids inside the
// door. An id without "/" goes straight to the ids of the given scope.
Object* LookUpId(Scope& scope, const Json& id, Cursor& at) {
    const std::string path = id.is_number_integer() ? std::to_string(id.get<std::int64_t>()) : IdText(id, at);
    Scope* s = &scope;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // The last part may name an object or a component; the parts before it must name
        // instances.
        if (slash == std::string::npos) {
            auto it = s->ids.find(part);
            if (it == s->ids.end())
                at.Fail("no object or component has the id \"" + path + "\"" +
                        (from ? " (nothing inside the prefab instance has the id \"" + part + "\")" : ""));
            return it->second;
        }
        auto it = s->instances.find(part);
        if (it == s->instances.end())
            at.Fail("\"" + path + "\": no prefab instance has the id \"" + part + "\"");
        s = it->second;
        from = slash + 1;
    }
}

// Turns a written reference into an object, loading the prefab or data asset it names if that is
// not loaded yet. This may start a nested load while the present one is still under way.
Object* ScopeResolver::Resolve(const Json& j, const RefRequest& request, Cursor& at) {
    const char* shapes = "a reference: null, { \"ref\": id }, { \"prefab\": path } or { \"asset\": path }";
    Expect(j.is_object(), j, shapes, at);
    CheckKeys(j, {"ref", "prefab", "asset", "component"}, at);
    const auto ref = j.find("ref"), prefab = j.find("prefab"), asset = j.find("asset");
    // Each form present counts one, so both none and two, such as "ref" with "asset", are refused.
    // "component" only narrows a reference and does not count as a form.
    const int forms = (ref != j.end()) + (prefab != j.end()) + (asset != j.end());
    if (forms != 1) at.Fail(std::string("expected ") + shapes + " (exactly one of \"ref\", \"prefab\", \"asset\")");
    const auto component = j.find("component");
    Object* found = nullptr;
    if (ref != j.end()) {
        Cursor::Step s(at, "ref");
        // A null scope marks the fields of a data asset.
        if (!m_Scope) at.Fail("a data asset cannot refer to scene objects: use { \"prefab\" } or { \"asset\" }");
        found = LookUpId(*m_Scope, *ref, at);
    } else if (prefab != j.end()) {
        Cursor::Step s(at, "prefab");
        found = Follow(*prefab, at, [](const std::string& path) { return Library::Get().Prefab(path); });
        // The prefab may still be incomplete here if it is part of a ring of references, so its
        // required references are only noted for a later check.
        Library::Get().NoteTemplate(static_cast<GameObject*>(found), at.File(), at.Pointer());
    } else {
        Cursor::Step s(at, "asset");
        if (component != j.end()) at.Fail("a data asset reference takes no \"component\"");
        found = Follow(*asset, at, [](const std::string& path) { return Library::Get().Asset(path); });
    }
    // The steps above have ended, so a fault found here points at the whole reference and not at
    // one of its keys.
    return FitReference(found, component == j.end() ? nullptr : &*component, request, at);
}

// Scopes are allocated one by one because jobs and instance tables keep their addresses; growing
// the vector must not move them.
Scope& SceneBuilder::NewScope() {
    m_Scopes.push_back(std::make_unique<Scope>());
    return *m_Scopes.back();
}

// Setting m_HasScene makes Finish check required references and scene needs. Objects listed here
// are the only ones that may have a "parent" key.
void SceneBuilder::AddScene(const SourceFile& file) {
    Cursor at(file);
    Expect(file.doc.is_object(), file.doc, "a scene { \"objects\": [ ... ] }", at);
    CheckKeys(file.doc, {"objects"}, at);
    Scope& scope = NewScope();
    m_HasScene = true;
    ForEachListed(file.doc, "objects", "a list of objects", at,
                  [&](const Json& o) { BuildObject(o, at, scope, nullptr, true); });
}

GameObject* SceneBuilder::AddPrefab(const SourceFile& file, const std::string& path) {
    return ExpandPrefab(file, path, NewScope(), nullptr);
}

// Builds a prefab's tree from its parsed file into this builder's scene. The path must be in the
// form CheckedPath gives, as the cycle check compares it with such paths.
GameObject* SceneBuilder::ExpandPrefab(const SourceFile& file, const std::string& path, Scope& scope, Transform* parent) {
    Cursor at(file);
    Expect(file.doc.is_object(), file.doc, "a prefab { \"root\": { ... } }", at);
    CheckKeys(file.doc, {"root"}, at);
    auto root = file.doc.find("root");
    if (root == file.doc.end()) at.Fail("a prefab needs a \"root\" object");
    Cursor::Step s(at, "root");
    // Open for as long as the tree is being built, so an instance nested at any depth can see
    // which prefabs it lies within.
    m_Expanding.push_back(path);
    GameObject* go = BuildObject(*root, at, scope, parent, false);
    m_Expanding.pop_back();
    return go;
}

GameObject* SceneBuilder::BuildObject(const Json& j, Cursor& at, Scope& scope, Transform* parent, bool topLevel) {
    Expect(j.is_object(), j, "an object { \"name\", \"components\", ... } or a prefab instance { \"prefab\": path }", at);
    // The presence of "prefab" alone decides that this is an instance.
    if (j.contains("prefab")) return BuildInstance(j, at, scope, parent, topLevel);
    // Children and prefab roots get their parent from where they are written, so for them "parent"
    // is an unknown key.
    if (topLevel)
        CheckKeys(j, {"name", "id", "layer", "tag", "active", "transform", "components", "children", "parent"}, at);
    else
        CheckKeys(j, {"name", "id", "layer", "tag", "active", "transform", "components", "children"}, at);

    // This name stays if the file gives none.
    GameObject* go = m_Scene.CreateObject("GameObject");
    // Recorded before anything else can fail, so that the cleanup after a fault finds the object.
    m_Made.push_back(go);
    ApplySettings(*go, j, at);
    if (parent) go->GetTransform()->SetParent(parent, false);
    if (auto id = j.find("id"); id != j.end()) {
        Cursor::Step s(at, "id");
        Define(scope, *id, go, at);
    }
    BuildContents(*go, j, at, scope);
    if (topLevel) NoteParent(*go, j, at, scope);
    return go;
}

// Expands the prefab's file again for each instance instead of copying the loaded root, then
// applies what the instance changes. The order matters: the prefab's own settings and fields are
// applied or queued first, so those of the instance come later and win.
GameObject* SceneBuilder::BuildInstance(const Json& j, Cursor& at, Scope& scope, Transform* parent, bool topLevel) {
    if (topLevel)
        CheckKeys(j, {"prefab", "id", "name", "layer", "tag", "active", "transform", "components", "children",
                      "overrides", "parent"},
                  at);
    else
        CheckKeys(j, {"prefab", "id", "name", "layer", "tag", "active", "transform", "components", "children",
                      "overrides"},
                  at);
    // A scope of its own keeps the prefab's ids apart from this file's, so two instances of one
    // prefab do not clash.
    Scope& inner = NewScope();
    GameObject* root = nullptr;
    {
        Cursor::Step s(at, "prefab");
        const Json& written = *j.find("prefab");
        const std::string path = CheckedPath(written, at);
        // Without this check, a prefab that contains itself would expand forever. If a.json holds
        // an instance of b.json and that holds one of a.json, the message reads "prefab cycle:
        // a.json -> b.json -> a.json".
        for (const std::string& open : m_Expanding) {
            if (open != path) continue;
            std::string chain;
            for (const std::string& p : m_Expanding) chain += p + " -> ";
            at.Fail("prefab cycle: " + chain + path);
        }
        root = Follow(written, at, [&](const std::string& p) {
            return ExpandPrefab(Library::Get().Source(p), p, inner, parent);
        });
    }
    if (auto id = j.find("id"); id != j.end()) {
        Cursor::Step s(at, "id");
        Define(scope, *id, root, at);
        // The id is entered twice: by itself it names the instance's root, and as the first part
        // of a longer id it opens the inner scope. An instance without an id cannot be reached
        // into from elsewhere in the file.
        scope.instances[IdText(*id, at)] = &inner;
    }
    ApplySettings(*root, j, at);
    // Added components and children belong to this file, not to the prefab.
    BuildContents(*root, j, at, scope);
    // Runs after the instance's own contents, but targets are looked up in the inner scope, so an
    // override reaches the prefab's objects and not those added here.
    ForEachListed(j, "overrides", "a list of overrides", at,
                  [&](const Json& o) { BuildOverride(*root, inner, o, at, scope); });
    if (topLevel) NoteParent(*root, j, at, scope);
    return root;
}

void SceneBuilder::BuildContents(GameObject& go, const Json& j, Cursor& at, Scope& scope) {
    ForEachListed(j, "components", "a list of components", at, [&](const Json& c) { BuildComponent(go, c, at, scope); });
    ForEachListed(j, "children", "a list of objects", at,
                  [&](const Json& c) { BuildObject(c, at, scope, go.GetTransform(), false); });
}

// Changes one object or component of an instance. Settings such as name and layer are applied at
// once, while fields are queued behind the prefab's own, so the override is read last. Without
// "target", it applies to the instance's root.
void SceneBuilder::BuildOverride(GameObject& root, Scope& inner, const Json& j, Cursor& at, Scope& outer) {
    Expect(j.is_object(), j, "an override { \"target\", \"component\", \"fields\", ... }", at);
    CheckKeys(j, {"target", "name", "layer", "tag", "active", "transform", "component", "fields"}, at);
    Object* target = &root;
    if (auto t = j.find("target"); t != j.end()) {
        Cursor::Step s(at, "target");
        target = LookUpId(inner, *t, at);
    }
    // A target may be a component id; settings then go to the object that holds it.
    auto* targetComponent = dynamic_cast<Component*>(target);
    GameObject& go = targetComponent ? *targetComponent->GetGameObject() : *static_cast<GameObject*>(target);
    ApplySettings(go, j, at);
    const auto component = j.find("component");
    const auto fields = j.find("fields");
    // An override with settings alone is complete. "component" alone would change nothing, so it
    // is reported.
    if (fields == j.end()) {
        if (component != j.end()) at.Fail("an override with \"component\" needs \"fields\"");
        return;
    }
    // A component named as target is itself the owner of the fields; "component" is needed only
    // when the target is an object.
    Component* owner = targetComponent;
    if (component != j.end()) {
        Cursor::Step s(at, "component");
        owner = static_cast<Component*>(
            FitReference(target, &*component, RefRequest{RefRequest::Want::Component, nullptr, {}}, at));
    }
    if (!owner)
        at.Fail("an override with \"fields\" needs \"component\" (a type name) or a component id as \"target\"");
    if (dynamic_cast<Transform*>(owner)) at.Fail("the transform is overridden with \"transform\", not \"fields\"");
    Cursor::Step s(at, "fields");
    // The outer scope is stored because ids inside these fields are written in the overriding
    // file, while "target" was looked up inside the prefab.
    m_Fields.push_back({owner, owner->GetType(), &*fields, &outer, &at.File(), at.Pointer()});
}

// Makes the component at once, so that its id can be referred to, and leaves its fields to Finish,
// when every object of the load exists.
void SceneBuilder::BuildComponent(GameObject& go, const Json& j, Cursor& at, Scope& scope) {
    Expect(j.is_object(), j, "a component { \"type\", \"fields\" }", at);
    CheckKeys(j, {"type", "id", "enabled", "fields"}, at);
    auto typeName = j.find("type");
    if (typeName == j.end()) at.Fail("a component needs a \"type\"");
    const ObjectType* type = nullptr;
    Component* c = nullptr;
    {
        Cursor::Step s(at, "type");
        Expect(typeName->is_string(), *typeName, "a component type name", at);
        const std::string& name = typeName->get_ref<const std::string&>();
        // Caught before the type lookup, so that the message can say where the transform belongs.
        if (name == "Transform") at.Fail("the transform is written as the object's \"transform\", not as a component");
        type = TypeRegistry::Get().Find(name);
        if (!type) at.Fail("unknown component type \"" + name + "\"");
        if (type->kind != ObjectType::Kind::Component) at.Fail("\"" + name + "\" is a data asset type, not a component");
        c = go.AddComponent(*type);
        if (!c) at.Fail("\"" + name + "\" cannot be made (an abstract type?)");
    }
    // Recorded after the "type" step has ended, so the pointer names the component as a whole,
    // such as "/objects/2/components/0". The checks in Finish report there.
    m_Components.push_back({c, &at.File(), at.Pointer()});
    if (auto enabled = j.find("enabled"); enabled != j.end()) {
        Cursor::Step s(at, "enabled");
        Expect(enabled->is_boolean(), *enabled, "true or false", at);
        c->SetEnabled(enabled->get<bool>());
    }
    if (auto id = j.find("id"); id != j.end()) {
        Cursor::Step s(at, "id");
        // Objects and components share one table of ids, so a component cannot reuse the id of an
        // object in the same scope.
        Define(scope, *id, c, at);
    }
    if (auto fields = j.find("fields"); fields != j.end()) {
        Cursor::Step s(at, "fields");
        m_Fields.push_back({c, type, &*fields, &scope, &at.File(), at.Pointer()});
    }
}

// Applies only the keys that are present. It serves new objects, instances and overrides alike, so
// a missing key must leave the current value untouched.
void SceneBuilder::ApplySettings(GameObject& go, const Json& j, Cursor& at) {
    if (auto name = j.find("name"); name != j.end()) {
        Cursor::Step s(at, "name");
        Expect(name->is_string(), *name, "a string", at);
        go.SetName(name->get<std::string>());
    }
    if (auto layer = j.find("layer"); layer != j.end()) {
        Cursor::Step s(at, "layer");
        // Stays negative unless a valid layer is found. The number 31 is accepted; 32, -1 and 2.5
        // leave it at -1 and end in the fault below, as does a name whose lookup gives a negative
        // result.
        int value = -1;
        if (layer->is_string()) value = Layers::NameToLayer(layer->get<std::string>());
        else if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 && layer->get<std::int64_t>() < 32)
            value = static_cast<int>(layer->get<std::int64_t>());
        if (value < 0) at.Fail("expected a layer name (layers: " + LayerNames() + "), got " + Describe(*layer));
        go.SetLayer(value);
    }
    if (auto tag = j.find("tag"); tag != j.end()) {
        Cursor::Step s(at, "tag");
        Expect(tag->is_string(), *tag, "a tag name", at);
        if (!Layers::IsTag(tag->get<std::string>()))
            at.Fail("unknown tag \"" + tag->get<std::string>() + "\" (tags: " + TagNames() + ")");
        go.SetTag(tag->get<std::string>());
    }
    if (auto active = j.find("active"); active != j.end()) {
        Cursor::Step s(at, "active");
        Expect(active->is_boolean(), *active, "true or false", at);
        // Only queued: an instance or override may add a later entry for the same object, and
        // Finish applies them in order, so the last one holds.
        m_Active.emplace_back(&go, active->get<bool>());
    }
    if (auto t = j.find("transform"); t != j.end()) {
        Cursor::Step s(at, "transform");
        ReadTransform(*go.GetTransform(), *t, at);
    }
}

// Enters an id in its scope. "/" is refused because LookUpId splits at it and could never find
// such an id.
void SceneBuilder::Define(Scope& scope, const Json& id, Object* target, Cursor& at) {
    const std::string text = IdText(id, at);
    if (text.find('/') != std::string::npos) at.Fail("an id cannot hold \"/\": \"" + text + "\"");
    // emplace leaves an existing entry alone and reports false, which is how a duplicate is
    // noticed.
    if (!scope.ids.emplace(text, target).second) at.Fail("the id \"" + text + "\" is used twice in this file");
}

// Only records the wish, because the parent may be listed after its child.
void SceneBuilder::NoteParent(GameObject& go, const Json& j, Cursor& at, Scope& scope) {
    auto parent = j.find("parent");
    if (parent == j.end()) return;
    Cursor::Step s(at, "parent");
    m_Parents.push_back({&go, &*parent, &scope, &at.File(), at.Pointer()});
}

// Carries out the queued jobs once every object and id exists. Parents and active flags come
// before the scene checks, which ask whether objects are active in their hierarchy. The checks
// come before the hooks, so a fault found by them means that no OnAfterDeserialize of this builder
// has run.
void SceneBuilder::Finish() {
    for (const ParentJob& p : m_Parents) {
        Cursor at(*p.file, p.pointer);
        // An id may also name a component, in which case the cast gives null.
        auto* parent = dynamic_cast<GameObject*>(LookUpId(*p.scope, *p.parent, at));
        if (!parent) at.Fail("a parent must be an object id, not a component id");
        // Sees the links made by earlier jobs. If A is to go under B and B under A, the first job
        // succeeds; the second finds that A is already below B and fails.
        if (parent == p.child || parent->GetTransform()->IsChildOf(p.child->GetTransform()))
            at.Fail("\"" + p.child->GetName() + "\" cannot be a child of its own descendant \"" + parent->GetName() + "\"");
        p.child->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    for (auto& [go, active] : m_Active) go->SetActive(active);
    // Jobs run in the order they were queued. For a field set by both a prefab and an override,
    // the prefab's value is read first and the override's after it.
    for (const FieldJob& f : m_Fields) {
        Cursor at(*f.file, f.pointer);
        ScopeResolver refs(f.scope);
        ReadFields(*f.type, f.owner, *f.fields, at, refs);
    }
    // A prefab loaded by itself skips these checks. If a reference names it as a template,
    // Library::CheckTemplates looks at its required references instead; if it is expanded into a
    // scene, its components are in this list.
    if (m_HasScene) {
        for (const MadeComponent& made : m_Components) {
            CheckRequired(made);
            CheckSceneNeeds(made);
        }
    }
    // By now the fields of all components of this load have been read, so a hook may look at other
    // components.
    for (const MadeComponent& made : m_Components) made.component->OnAfterDeserialize();
}

namespace {
// The type must be a reference or a list of them, since any other value is cast to a handle. A
// list counts as empty when it has no entries or when even one entry is empty, so a list of one
// object and one null is empty.
bool IsEmptyReference(const ValueType& type, const void* value) {
    if (type.kind != ValueKind::List) return static_cast<const HandleBase*>(value)->GetObject() == nullptr;
    const std::size_t n = type.listSize(value);
    if (n == 0) return true;
    for (std::size_t i = 0; i < n; ++i)
        if (IsEmptyReference(*type.element, type.listAt(const_cast<void*>(value), i))) return true;
    return false;
}

// The component's own line of its file, with the field, for the message.
[[noreturn]] void FailAt(const SourceFile& file, const std::string& pointer, const std::string& what) {
    Cursor at(file, pointer);
    at.Fail(what);
}
}  // namespace

namespace {
// A component of a derived type also meets the need.
bool Holds(const GameObject& go, const ObjectType& wanted) {
    for (const auto& other : go.GetAllComponents())
        if (!other->IsDestroyed() && other->GetType() && other->GetType()->IsA(wanted)) return true;
    return false;
}
}  // namespace

// Returns the first problem as text, or an empty string if there is none. It does not throw,
// because its two callers report at different places: CheckRequired at the component,
// CheckTemplates at the reference to the template.
std::string EmptyRequiredReference(const Component& c) {
    for (const FieldInfo* f : c.GetType()->AllFields()) {
        if (!f->required || !IsEmptyReference(*f->type, f->Get(static_cast<const Object*>(&c)))) continue;
        const bool isList = f->type->kind == ValueKind::List;
        return "object \"" + c.GetObjectName() + "\": " + c.GetType()->name + "." + f->name + " is " +
               (isList ? "an empty list or has an empty entry" : "empty") + ", and the component cannot work without it";
    }
    // Walks up the base types, so that a need declared on a base also holds for the types derived
    // from it.
    for (const ObjectType* t = c.GetType(); t; t = t->Base()) {
        for (const std::type_index& need : t->objectNeeds) {
            const ObjectType* wanted = TypeRegistry::Get().Find(need);
            // A needed type that is not registered is passed over.
            if (wanted && !Holds(*c.GetGameObject(), *wanted))
                return "object \"" + c.GetObjectName() + "\": " + c.GetType()->name + " needs a " + wanted->name +
                       " on the same object, and there is none";
        }
    }
    return {};
}

void SceneBuilder::CheckRequired(const MadeComponent& made) const {
    if (made.component->IsDestroyed()) return;
    const std::string empty = EmptyRequiredReference(*made.component);
    if (!empty.empty()) FailAt(*made.file, made.pointer, empty);
}

// Checks that the scene holds the component types this one needs somewhere. It relies on the
// active flags and parents already being set, so it belongs after those steps of Finish.
void SceneBuilder::CheckSceneNeeds(const MadeComponent& made) const {
    const Component& c = *made.component;
    if (c.IsDestroyed()) return;
    // Looks first through the objects of this load, then through the persistent scene, so a need
    // can be met by an object that was there before. An inactive or destroyed object does not
    // count.
    auto held = [&](const ObjectType& wanted) {
        auto holds = [&](const GameObject& go) { return !go.IsDestroyed() && go.IsActiveInHierarchy() && Holds(go, wanted); };
        for (const GameObject* go : m_Made)
            if (holds(*go)) return true;
        for (const auto& go : Runtime::Current().PersistentScene().GetObjects())
            if (go && holds(*go)) return true;
        return false;
    };
    for (const ObjectType* t = c.GetType(); t; t = t->Base()) {
        for (const std::type_index& need : t->sceneNeeds) {
            const ObjectType* wanted = TypeRegistry::Get().Find(need);
            if (!wanted || held(*wanted)) continue;
            FailAt(*made.file, made.pointer,
                   "object \"" + c.GetObjectName() + "\": " + c.GetType()->name + " needs a " + wanted->name +
                       " on an active object of the scene, and there is none");
        }
    }
}

// Takes back what a failed scene load put into the caller's scene. The queued jobs still point at
// these objects, so Finish must not be called on this builder afterwards.
void SceneBuilder::DestroyMade() {
    for (GameObject* go : m_Made)
        if (!go->IsDestroyed()) Destroy(go);
    m_Made.clear();
    m_Components.clear();
}

}  // namespace engine::assets_detail
