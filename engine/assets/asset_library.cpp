/*
 * Runs the public loads over the one process-wide Library and turns load errors into text. A guard
 * syncs the library with the current Runtime, marks it, runs the load, checks the templates the
 * load noted, and rolls back to the mark on an exception. Scene loads add their own cleanup,
 * because the library tracks prefabs and data assets but not the objects put into the caller's
 * scene.
 */
#include "engine/assets/asset_library.h"

#include "engine/assets/detail/library.h"
#include "engine/assets/detail/scene_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

using assets_detail::Library;
using assets_detail::LoadError;

namespace {

// Runs one public load: a fault becomes the error text, and what the load had added to
// the library is taken out again.
template <class Load>
bool Guarded(std::string& error, Load&& load) {
    Library& library = Library::Get();
    library.Sync();
    // Taken after Sync, which may empty the maps, so the mark covers only what this load adds.
    const std::size_t mark = library.Mark();
    try {
        load(library);
        // Comes last, when templates that refer to each other have all their fields; an empty
        // required reference fails the load like any other fault.
        library.CheckTemplates();
        return true;
    } catch (const LoadError& e) {
        library.RollBack(mark);
        error = e.what();
    } catch (const std::exception& e) {
        library.RollBack(mark);
        error = std::string("unexpected fault while loading: ") + e.what();
    }
    return false;
}

// A path given by code is checked as one written in a file would be.
std::string CodePath(const std::string& path) {
    // CheckedPath reports through a cursor. The position it would name means nothing to a caller
    // in code, so the message is replaced below.
    assets_detail::SourceFile caller{"(code)", "", {}};
    assets_detail::Cursor at(caller, "");
    try {
        return assets_detail::CheckedPath(assets_detail::Json(path), at);
    } catch (const LoadError&) {
        throw assets_detail::LoadError("\"" + path + "\": not a path inside the assets folder");
    }
}

bool BuildScene(const assets_detail::SourceFile* given, const std::string& path, Scene& into, std::string& error) {
    if (into.IsLive()) {
        error = path + ": a scene file loads into a scene that is being built, not into a live one";
        return false;
    }
    // Declared outside the guard, so that DestroyMade can still reach the objects after a fault.
    assets_detail::SceneBuilder builder(into);
    const bool ok = Guarded(error, [&](Library& library) {
        const assets_detail::SourceFile& file = given ? *given : library.Source(CodePath(path));
        builder.AddScene(file);
        builder.Finish();
    });
    if (!ok) builder.DestroyMade();
    return ok;
}

}  // namespace

void AssetLibrary::SetRoot(const std::filesystem::path& root) { Library::Get().SetRoot(root); }
const std::filesystem::path& AssetLibrary::Root() { return Library::Get().Root(); }

bool AssetLibrary::LoadScene(const std::string& path, Scene& into, std::string& error) {
    return BuildScene(nullptr, path, into, error);
}

bool AssetLibrary::LoadSceneText(const std::string& text, const std::string& name, Scene& into, std::string& error) {
    // Must outlive BuildScene's call to Finish, because the builder's jobs point into this
    // document.
    assets_detail::SourceFile file{name, text, {}};
    try {
        assets_detail::Parse(file);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    return BuildScene(&file, name, into, error);
}

GameObject* AssetLibrary::LoadPrefab(const std::string& path, std::string& error) {
    GameObject* root = nullptr;
    Guarded(error, [&](Library& library) { root = library.Prefab(CodePath(path)); });
    return root;
}

DataAsset* AssetLibrary::LoadDataAsset(const std::string& path, std::string& error) {
    DataAsset* asset = nullptr;
    Guarded(error, [&](Library& library) { asset = library.Asset(CodePath(path)); });
    return asset;
}

std::string AssetLibrary::PrefabPath(const GameObject* root) { return Library::Get().PrefabPathOf(root); }

void AssetLibrary::Forget() { Library::Get().Forget(); }

}  // namespace engine
