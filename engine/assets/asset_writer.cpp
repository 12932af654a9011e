/*
 * Turns scenes, prefabs and data assets into indented JSON text, and stores text as a file. Saving
 * objects takes two passes over the same trees: Writer::Collect numbers them, runs their
 * notifications and plans component ids, then WriteObject builds the JSON. WriteFields is handed
 * the Writer so that references get their written form from it, which is why the ids must exist
 * before the first object is written. A reference with no written form throws, and Guarded turns
 * that into a false return with the reason.
 */
#include "engine/assets/asset_writer.h"

#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/assets/asset_library.h"
#include "engine/assets/detail/value_io.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine {

using assets_detail::Json;
using assets_detail::LoadError;

namespace {

// Indents objects and long lists, but keeps a list of plain values (a vector, a colour,
// a layer list) on one line, as a designer would write it.
void Pretty(const Json& j, int indent, std::string& out) {
    auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            pad(indent + 2);
            // Dumping the key as a JSON string adds the quotes and escapes.
            out += Json(it.key()).dump() + ": ";
            Pretty(it.value(), indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        pad(indent);
        out += "}";
    } else if (j.is_array()) {
        // An empty list counts as flat and gives "[]". [1, 2] stays on one line, while a single
        // nested list or object puts each element on its own line.
        bool flat = true;
        for (const auto& e : j) flat = flat && !e.is_structured();
        if (flat) {
            out += "[";
            for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            pad(indent + 2);
            Pretty(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        pad(indent);
        out += "]";
    } else {
        out += j.dump();
    }
}

std::string PrettyText(const Json& j) {
    std::string out;
    Pretty(j, 0, out);
    out += '\n';
    return out;
}

// Holds the ids of one save, so each save makes its own Writer and its numbers start at 1 again.
class Writer : public assets_detail::RefNamer {
public:
    // Numbers every object of the trees to write and runs the before-storing notifications.
    void Collect(const std::vector<const GameObject*>& roots) {
        // All trees are numbered first, so that a field can refer to an object of a later tree.
        // Component ids are planned last, because OnBeforeSerialize may still change the fields
        // they are planned from.
        for (const GameObject* root : roots) Number(*root);
        for (const GameObject* go : m_Order)
            for (const auto& c : go->GetAllComponents())
                if (!c->IsDestroyed()) c->OnBeforeSerialize();
        PlanComponentIds();
    }

    Json WriteObject(const GameObject& go) {
        Json j;
        j["name"] = go.GetName();
        // at() throws for an object that has no number, so Collect must have run on the same
        // roots.
        j["id"] = m_ObjectIds.at(&go);
        const std::string& layer = Layers::LayerToName(go.GetLayer());
        // A layer without a name is written as its number.
        j["layer"] = layer.empty() ? Json(go.GetLayer()) : Json(layer);
        j["tag"] = go.GetTag();
        j["active"] = go.IsActiveSelf();
        const Transform& t = *go.GetTransform();
        j["transform"] = {{"position", Value(t.GetLocalPosition())},
                          {"rotation", assets_detail::EulerJson(t.GetLocalEulerAngles())},
                          {"scale", Value(t.GetLocalScale())}};
        Json comps = Json::array();
        const auto& all = go.GetAllComponents();
        // Starts at 1, so what sits in slot 0 does not appear under "components"; the transform
        // has its own key above.
        for (std::size_t i = 1; i < all.size(); ++i) {
            const Component& c = *all[i];
            if (c.IsDestroyed() || !c.GetType()) continue;
            Json cj;
            cj["type"] = c.GetType()->name;
            // Only a component that some field refers to, and that its type alone would not find,
            // has an id here.
            if (auto id = m_ComponentIds.find(&c); id != m_ComponentIds.end()) cj["id"] = id->second;
            if (!c.IsEnabled()) cj["enabled"] = false;
            try {
                cj["fields"] = assets_detail::WriteFields(*c.GetType(), &c, *this);
            } catch (const LoadError& e) {
                // Children are written outside this try, so a fault deep in the tree is named
                // once, with the object that holds the field.
                throw LoadError("object \"" + go.GetName() + "\", " + e.what());
            }
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        Json children = Json::array();
        for (const Transform* child : t.GetChildren())
            if (!child->IsDestroyed()) children.push_back(WriteObject(*child->GetGameObject()));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

    // Picks the written form of a reference. An object numbered in this save wins over a prefab
    // path, so a loaded prefab that is saved again refers to its own root by "ref" and not by the
    // file it came from.
    Json Name(const engine::Object& target, bool) override {
        if (auto* go = dynamic_cast<const GameObject*>(&target)) {
            if (auto it = m_ObjectIds.find(go); it != m_ObjectIds.end()) return {{"ref", it->second}};
            const std::string prefab = AssetLibrary::PrefabPath(go);
            if (!prefab.empty()) return {{"prefab", prefab}};
            Refuse("object \"" + go->GetName() + "\", which is neither written here nor a prefab's root");
        }
        if (auto* c = dynamic_cast<const Component*>(&target)) {
            const GameObject* go = c->GetGameObject();
            if (auto id = m_ComponentIds.find(c); id != m_ComponentIds.end()) return {{"ref", id->second}};
            if (auto it = m_ObjectIds.find(go); it != m_ObjectIds.end())
                return {{"ref", it->second}, {"component", c->GetType()->name}};
            const std::string prefab = AssetLibrary::PrefabPath(go);
            // This form has only a type to go by, so a second component of that type on the root
            // could not be told from the first and is refused.
            if (!prefab.empty() && IsFirstOfItsType(*c)) return {{"prefab", prefab}, {"component", c->GetType()->name}};
            Refuse("a " + c->GetType()->name + " of object \"" + go->GetName() +
                   "\", which is neither written here nor on a prefab's root");
        }
        if (auto* a = dynamic_cast<const DataAsset*>(&target)) {
            if (!a->GetAssetPath().empty()) return {{"asset", a->GetAssetPath()}};
            Refuse("data asset \"" + a->GetName() + "\", which was made in code and has no file");
        }
        Refuse("an object of a kind the format does not hold");
    }

private:
    template <class T>
    Json Value(const T& v) {
        return assets_detail::WriteValue(ValueTypeOf<T>(), &v, *this);
    }

    [[noreturn]] void Refuse(const std::string& what) const {
        throw LoadError("cannot write a reference to " + what);
    }

    void Number(const GameObject& go) {
        // The size is read before the new entry is made, so ids run 1, 2, 3, with a parent before
        // its children.
        m_ObjectIds[&go] = static_cast<int>(m_ObjectIds.size()) + 1;
        m_Order.push_back(&go);
        for (const Transform* child : go.GetTransform()->GetChildren())
            if (!child->IsDestroyed()) Number(*child->GetGameObject());
    }

    // { "ref": object, "component": type } finds the first component of that type; any
    // other referenced component gets an id of its own.
    static bool IsFirstOfItsType(const Component& c) {
        for (const auto& other : c.GetGameObject()->GetAllComponents()) {
            if (other->IsDestroyed() || !other->GetType()) continue;
            // IsA also accepts derived types: when a component of a derived type stands before c,
            // a lookup by c's type finds that one, and c needs an id.
            if (other->GetType()->IsA(*c.GetType())) return other.get() == &c;
        }
        return false;
    }

    void PlanComponentIds() {
        for (const GameObject* go : m_Order)
            for (const auto& c : go->GetAllComponents()) {
                if (c->IsDestroyed() || !c->GetType()) continue;
                for (const FieldInfo* f : c->GetType()->AllFields())
                    assets_detail::ForEachReference(*f->type, f->Get(static_cast<const engine::Object*>(c.get())),
                                                    [&](const engine::Object* o) {
                                                        auto* target = dynamic_cast<const Component*>(o);
                                                        if (!target || m_ComponentIds.count(target)) return;
                                                        if (!m_ObjectIds.count(target->GetGameObject())) return;
                                                        // With two components of one type on an object, a
                                                        // reference to the first needs no id, while one to
                                                        // the second gives it "c1" if it is the first
                                                        // planned. Targets outside the written trees are
                                                        // passed over here and left to Name.
                                                        if (IsFirstOfItsType(*target)) return;
                                                        m_ComponentIds[target] =
                                                            "c" + std::to_string(m_ComponentIds.size() + 1);
                                                    });
            }
    }

    std::unordered_map<const GameObject*, int> m_ObjectIds;
    std::unordered_map<const Component*, std::string> m_ComponentIds;
    std::vector<const GameObject*> m_Order;
};

template <class Write>
bool Guarded(std::string& json, std::string& error, Write&& write) {
    try {
        // Assigned only once building and formatting have both succeeded, so a failed save leaves
        // the caller's text as it was. The formatting can fail too: dump() throws on a string that
        // is not valid UTF-8.
        json = PrettyText(write());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

bool SaveScene(const Scene& scene, std::string& json, std::string& error) {
    return Guarded(json, error, [&] {
        const std::vector<GameObject*> roots = scene.GetRootObjects();
        Writer w;
        w.Collect({roots.begin(), roots.end()});
        Json objects = Json::array();
        for (const GameObject* root : roots) objects.push_back(w.WriteObject(*root));
        return Json{{"objects", std::move(objects)}};
    });
}

bool SavePrefab(const GameObject& root, std::string& json, std::string& error) {
    return Guarded(json, error, [&] {
        Writer w;
        w.Collect({&root});
        return Json{{"root", w.WriteObject(root)}};
    });
}

bool SaveDataAsset(const DataAsset& asset, std::string& json, std::string& error) {
    return Guarded(json, error, [&] {
        if (!asset.GetType()) throw LoadError("data asset \"" + asset.GetName() + "\" has no registered type");
        const_cast<DataAsset&>(asset).OnBeforeSerialize();
        // Collect is not run, so no object has a number here: an object in the fields can be
        // written only as a prefab's root, and a component only as one on such a root.
        Writer w;
        try {
            return Json{{"type", asset.GetType()->name}, {"fields", assets_detail::WriteFields(*asset.GetType(), &asset, w)}};
        } catch (const LoadError& e) {
            throw LoadError("data asset \"" + asset.GetAssetPath() + "\", " + e.what());
        }
    });
}

bool WriteAssetFile(const std::string& path, const std::string& text, std::string& error) {
    const std::filesystem::path full = AssetLibrary::Root() / path;
    std::error_code ec;
    // A folder that cannot be made is not reported here; the file below then fails to open, and
    // the check after the flush reports that.
    if (full.has_parent_path()) std::filesystem::create_directories(full.parent_path(), ec);
    // Written aside and renamed over the old file, so that a failed write loses nothing.
    const std::filesystem::path temp = full.string() + ".writing";
    {
        // The inner block closes the file before the rename, which some systems refuse for an open
        // file. "a.json" is first written as "a.json.writing".
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing pushes the buffered text out, so that a write error shows before the old file
        // is replaced.
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, full, ec);
    if (ec) {
        error = "cannot replace " + full.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
