// Scenes, prefabs and data assets from the JSON files of the assets folder; the format is
// docs/assets.md. Every load is all or nothing: on a fault it returns false (or null)
// with "file:line:column: what was expected" and leaves nothing of that load behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"

namespace engine {

class GameObject;
class Scene;

class AssetLibrary {
public:
    // The folder that paths in files (and the paths below) are relative to. Changing it
    // forgets what was loaded from the old one.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Fills `into`, a scene that is not live (one being built by the scene manager), from a
    // scene file. Its objects wake when the builder returns; on a fault none is left.
    static bool LoadScene(const std::string& path, Scene& into, std::string& error);
    // The same from text; `name` stands for the file in messages.
    static bool LoadSceneText(const std::string& text, const std::string& name, Scene& into, std::string& error);

    // A prefab's root, loaded once into the Runtime's asset scene (never awake, never
    // found); copies are made with engine::Instantiate. Null with the reason on a fault.
    static GameObject* LoadPrefab(const std::string& path, std::string& error);
    // A data asset, loaded once and shared by every reference to its path.
    static DataAsset* LoadDataAsset(const std::string& path, std::string& error);
    template <class T>
    static T* LoadDataAsset(const std::string& path, std::string& error) {
        DataAsset* a = LoadDataAsset(path, error);
        if (a && !a->GetType()->IsA(TypeRegistry::Get().Of<T>())) {
            error = path + ": is a " + a->GetType()->name + ", not a " + TypeRegistry::Get().Of<T>().name;
            return nullptr;
        }
        return static_cast<T*>(a);
    }

    // The path a loaded prefab root came from; empty for any other object.
    static std::string PrefabPath(const GameObject* root);
    // Forgets parsed files, prefabs and data assets (what was handed out stays alive), so
    // that the next load reads the files again.
    static void Forget();
};

}  // namespace engine
