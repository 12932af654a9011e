// What has been loaded from the assets folder: parsed files, prefab roots (in the asset
// scene) and data assets, each loaded once per path. Belongs to one Runtime: when the
// Runtime changes, prefabs and data assets are loaded afresh.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/detail/json_source.h"
#include "engine/core/handle.h"

namespace engine {
class DataAsset;
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::assets_detail {

// A path that cannot be followed (bad, outside the assets folder, missing file): reported
// where the path was written.
class PathError : public LoadError {
public:
    using LoadError::LoadError;
};

class Library {
public:
    static Library& Get();

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return m_Root; }
    // Forgets prefabs and data assets of an earlier Runtime.
    void Sync();
    void Forget();

    // Where a checked path leads, links followed; throws PathError when that is no file
    // or is outside the assets folder.
    std::filesystem::path Resolve(const std::string& path) const;
    // Each throws LoadError (or PathError); `path` is already checked.
    const SourceFile& Source(const std::string& path);
    GameObject* Prefab(const std::string& path);
    DataAsset* Asset(const std::string& path);

    std::string PrefabPathOf(const GameObject* root) const;
    std::vector<std::string> PrefabPaths() const;

    // What a failing public call added is taken out again, so nothing half-loaded stays.
    std::size_t Mark() const { return m_Added.size(); }
    void RollBack(std::size_t mark);

    // A prefab named as a template (a { "prefab" } reference) at `pointer` of `file`. Its
    // required references are checked once the whole load is done, so that templates
    // that refer to each other are complete by then.
    void NoteTemplate(GameObject* root, const SourceFile& file, std::string pointer);
    // Throws LoadError, at the reference, for the first noted template with an empty
    // required reference; forgets the notes either way.
    void CheckTemplates();

private:
    struct Added {
        bool isPrefab;
        std::string path;
    };
    std::filesystem::path m_Root;
    Runtime* m_Runtime = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SourceFile>> m_Sources;
    std::unordered_map<std::string, Handle<GameObject>> m_Prefabs;
    std::unordered_map<std::string, DataAsset*> m_Assets;
    std::vector<Added> m_Added;
    struct TemplateNote {
        Handle<GameObject> root;
        const SourceFile* file;
        std::string pointer;
    };
    std::vector<TemplateNote> m_Templates;
};

// The path written at `at`, checked (relative, inside the assets folder) and normalised.
std::string CheckedPath(const Json& written, Cursor& at);

// Loads what a path written in a file names. A bad or missing path is reported where it
// was written; a fault inside the other file is reported there, with where it was needed.
template <class Load>
auto Follow(const Json& written, Cursor& at, Load&& load) -> decltype(load(std::string())) {
    const std::string path = CheckedPath(written, at);
    try {
        return load(path);
    } catch (const PathError& e) {
        at.Fail(e.what());
    } catch (const LoadError& e) {
        throw LoadError(std::string(e.what()) + " (needed by " + Locate(at.File(), at.Pointer()) + ")");
    }
}

}  // namespace engine::assets_detail
