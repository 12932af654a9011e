/*
 * Loads and caches parsed files, prefab roots and data assets by normalised path. A prefab or data
 * asset is listed before its fields are read, so a reference that leads back to it finds the
 * listed object instead of loading it again. Each such listing is also logged in m_Added, which
 * lets a failed public load be undone back to its mark. Templates noted along the way are checked
 * once the outermost load is done.
 */
#include "engine/assets/detail/library.h"

#include <algorithm>

#include "engine/assets/detail/scene_builder.h"
#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/text_file.h"

namespace engine::assets_detail {

Library& Library::Get() {
    static Library library;
    return library;
}

void Library::SetRoot(std::filesystem::path root) {
    // Setting the same root again keeps the caches. Paths are compared as written, so another
    // spelling of the same folder also clears them.
    if (root == m_Root) return;
    m_Root = std::move(root);
    Forget();
}

// Ends every SourceFile, so references returned by Source must not be used afterwards. Prefab
// roots and data assets are only unlisted here, not destroyed.
void Library::Forget() {
    m_Sources.clear();
    m_Prefabs.clear();
    m_Assets.clear();
    m_Added.clear();
}

// Parsed files are kept, since they hold only text and JSON and do not depend on a Runtime. One
// dead prefab handle is enough to drop all prefabs and data assets, because data assets may refer
// to prefabs.
void Library::Sync() {
    Runtime* now = &Runtime::Current();
    bool stale = now != m_Runtime;
    // A new Runtime may sit where the old one was: its prefabs' handles tell.
    for (auto& [path, root] : m_Prefabs) stale = stale || !root;
    if (!stale) return;
    m_Runtime = now;
    m_Prefabs.clear();
    m_Assets.clear();
}

std::filesystem::path Library::Resolve(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // canonical follows links and fails on a path that does not exist, so a missing file ends
    // here.
    const fs::path real = fs::canonical(m_Root / path, ec);
    if (ec) throw PathError("cannot read \"" + path + "\": no such file in the assets folder " + m_Root.string());
    const fs::path realRoot = fs::canonical(m_Root, ec);
    // Compared part by part, so that "assets2" is not taken for inside "assets".
    auto [inRoot, inReal] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    // Inside means that every part of the root was matched. With the root /game/assets, the file
    // /game/assets2/a.json differs at the third part, before the root's end, and is refused.
    if (ec || inRoot != realRoot.end())
        throw PathError("\"" + path + "\" leads out of the assets folder (through a link, to " + real.string() + ")");
    return real;
}

// The file sits behind a unique_ptr, so the returned reference stays valid while nested loads grow
// the map. It is stored only after Parse succeeds, so a syntax error caches nothing.
const SourceFile& Library::Source(const std::string& path) {
    if (auto it = m_Sources.find(path); it != m_Sources.end()) return *it->second;
    std::string text, why;
    if (!ReadTextFile(Resolve(path), kAssetFileLimit, text, why))
        throw PathError("cannot read \"" + path + "\": " + why);
    auto file = std::make_unique<SourceFile>();
    file->path = path;
    file->text = std::move(text);
    Parse(*file);
    return *m_Sources.emplace(path, std::move(file)).first->second;
}

GameObject* Library::Prefab(const std::string& path) {
    // May return a prefab that is still being built further up the call stack, with its fields not
    // yet read. Callers may keep the pointer but cannot count on its contents yet.
    if (auto it = m_Prefabs.find(path); it != m_Prefabs.end()) return it->second.Get();
    const SourceFile& file = Source(path);
    // Built aside and moved into the asset scene once whole; a fault takes the aside
    // scene, and everything in it, away.
    auto aside = std::make_unique<Scene>(path, Scene::Kind::Assets);
    SceneBuilder builder(*aside);
    GameObject* root = builder.AddPrefab(file, path);
    // Listed before its fields are read, so that it may refer to itself (a template of
    // its own kind) and to prefabs that refer back to it.
    m_Prefabs[path] = Handle<GameObject>(root);
    m_Added.push_back({true, path});
    // Reads the fields, which can call Prefab and Asset again for other paths.
    builder.Finish();
    Scene& assets = Runtime::Current().AssetScene();
    // Made lists the objects of the whole tree, nested instances included. Each must move, because
    // the aside scene ends with this method.
    for (GameObject* go : builder.Made())
        if (!go->IsDestroyed()) assets.Adopt(aside->Release(go));
    return root;
}

DataAsset* Library::Asset(const std::string& path) {
    if (auto it = m_Assets.find(path); it != m_Assets.end()) return it->second;
    const SourceFile& file = Source(path);
    Cursor at(file);
    Expect(file.doc.is_object(), file.doc, "a data asset { \"type\", \"fields\" }", at);
    CheckKeys(file.doc, {"type", "fields"}, at);
    const auto typeName = file.doc.find("type");
    if (typeName == file.doc.end()) at.Fail("a data asset needs a \"type\"");
    const ObjectType* type = nullptr;
    {
        Cursor::Step s(at, "type");
        Expect(typeName->is_string(), *typeName, "a data asset type name", at);
        type = TypeRegistry::Get().Find(typeName->get<std::string>());
        if (!type) at.Fail("unknown data asset type \"" + typeName->get<std::string>() + "\"");
        if (type->kind != ObjectType::Kind::DataAsset)
            at.Fail("\"" + type->name + "\" is a component type, not a data asset type");
    }
    DataAsset* asset = CreateDataAsset(*type);
    if (!asset) at.Fail("\"" + type->name + "\" cannot be made (an abstract type?)");
    asset->SetAssetPath(path);
    // The name is the file name up to its first dot: "enemies/slime.asset.json" becomes "slime".
    std::string name = std::filesystem::path(path).filename().string();
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    asset->SetName(name);
    // Listed before the fields are read, so an asset can refer to itself or be part of a ring of
    // references.
    m_Assets[path] = asset;
    m_Added.push_back({false, path});
    if (auto fields = file.doc.find("fields"); fields != file.doc.end()) {
        Cursor::Step s(at, "fields");
        // Without a scope, the resolver refuses { "ref" }: a data asset belongs to no scene.
        ScopeResolver refs(nullptr);
        ReadFields(*type, asset, *fields, at, refs);
    }
    // Both hooks run after the fields are filled in.
    asset->OnAfterDeserialize();
    asset->OnEnable();
    return asset;
}

std::string Library::PrefabPathOf(const GameObject* root) const {
    // Needed because a dead handle also gives null and would otherwise match a null root.
    if (!root) return {};
    for (const auto& [path, handle] : m_Prefabs)
        if (handle.Get() == root) return path;
    return {};
}

std::vector<std::string> Library::PrefabPaths() const {
    std::vector<std::string> out;
    for (const auto& [path, handle] : m_Prefabs) out.push_back(path);
    return out;
}

// Undoes the newest entries first. With a mark of 3 and 5 entries, the fifth goes, then the
// fourth, and the first three stay.
void Library::RollBack(std::size_t mark) {
    m_Templates.clear();
    while (m_Added.size() > mark) {
        // Copied, because pop_back ends the entry.
        const Added a = m_Added.back();
        m_Added.pop_back();
        if (a.isPrefab) {
            auto it = m_Prefabs.find(a.path);
            if (it == m_Prefabs.end()) continue;
            // Only a prefab that was finished has reached the asset scene and needs destroying.
            // One that failed midway went with its aside scene.
            if (GameObject* root = it->second.Get(); root && root->GetScene() == &Runtime::Current().AssetScene())
                Destroy(root);
            m_Prefabs.erase(it);
        } else {
            // The asset itself is kept by the core for the process; nothing refers to it.
            m_Assets.erase(a.path);
        }
    }
}

void Library::NoteTemplate(GameObject* root, const SourceFile& file, std::string pointer) {
    m_Templates.push_back({Handle<GameObject>(root), &file, std::move(pointer)});
}

void Library::CheckTemplates() {
    // Taken out of the member first, so the notes are gone even when a check throws.
    const std::vector<TemplateNote> notes = std::move(m_Templates);
    m_Templates.clear();
    for (const TemplateNote& note : notes) {
        GameObject* root = note.root.Get();
        if (!root) continue;
        std::vector<GameObject*> tree{root};
        // The vector grows while it is walked, hence the index: the root adds its children, they
        // add theirs, until the whole tree is listed.
        for (std::size_t i = 0; i < tree.size(); ++i)
            for (Transform* child : tree[i]->GetTransform()->GetChildren()) tree.push_back(child->GetGameObject());
        for (GameObject* go : tree) {
            for (const auto& c : go->GetAllComponents()) {
                if (c->IsDestroyed()) continue;
                const std::string empty = EmptyRequiredReference(*c);
                if (empty.empty()) continue;
                // The fault is placed at the reference that named the template, not inside the
                // prefab's own file.
                Cursor at(*note.file, note.pointer);
                at.Fail("the template \"" + PrefabPathOf(root) + "\": " + empty);
            }
        }
    }
}

// Gives one spelling per file, which the caches use as their key: "ui/./menu.json" becomes
// "ui/menu.json". This works on the text alone; Resolve deals with links.
std::string CheckedPath(const Json& written, Cursor& at) {
    Expect(written.is_string(), written, "a path relative to the assets folder", at);
    const std::string& s = written.get_ref<const std::string&>();
    if (s.empty()) at.Fail("expected a path relative to the assets folder, got an empty string");
    if (s.front() == '/' || s.find('\\') != std::string::npos || s.find(':') != std::string::npos)
        at.Fail("\"" + s + "\": paths are relative to the assets folder, written with \"/\"");
    std::filesystem::path normal;
    for (const auto& part : std::filesystem::path(s)) {
        if (part == "..") at.Fail("\"" + s + "\": a path may not leave the assets folder (\"..\")");
        if (part == "." || part.empty()) continue;
        normal /= part;
    }
    // Reached by a path such as ".", whose parts were all skipped.
    if (normal.empty()) at.Fail("\"" + s + "\" names no file");
    return normal.generic_string();
}

}  // namespace engine::assets_detail
