// The whole-folder check behind `slingswarm --check-assets`: every scene, prefab and data
// asset is loaded, then the game's own rules look at what loaded. Each problem is one
// line, starting with the file it is about.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"

namespace engine {

struct GameSettings;
class Scene;

struct CheckedScene {
    std::string path;
    const Scene* scene;
};
struct CheckedPrefab {
    std::string path;
    const GameObject* root;
};
struct CheckedDataAsset {
    std::string path;
    const DataAsset* asset;
};

// What a rule may look at. Scenes are loaded but never woken: fields hold what the files
// say.
class CheckContext {
public:
    const std::filesystem::path& Root() const { return m_Root; }
    // Null when game.json did not load.
    const GameSettings* Settings() const { return m_Settings; }
    const std::vector<CheckedScene>& Scenes() const { return m_Scenes; }
    const std::vector<CheckedPrefab>& Prefabs() const { return m_Prefabs; }
    const std::vector<CheckedDataAsset>& DataAssets() const { return m_DataAssets; }

    // Every object of every loaded scene and prefab (inactive ones too), with its file.
    void ForEachObject(const std::function<void(const std::string& file, const GameObject&)>& visit) const;
    // Every component that is a T (or derives from T), with its file.
    template <class T>
    void ForEachComponent(const std::function<void(const std::string& file, const T&)>& visit) const {
        ForEachObject([&](const std::string& file, const GameObject& go) {
            for (const auto& c : go.GetAllComponents())
                if (auto* t = dynamic_cast<const T*>(c.get()); t && !c->IsDestroyed()) visit(file, *t);
        });
    }
    template <class T>
    void ForEachDataAsset(const std::function<void(const std::string& file, const T&)>& visit) const {
        for (const auto& a : m_DataAssets)
            if (auto* t = dynamic_cast<const T*>(a.asset)) visit(a.path, *t);
    }

private:
    friend class AssetChecks;
    std::filesystem::path m_Root;
    const GameSettings* m_Settings = nullptr;
    std::vector<CheckedScene> m_Scenes;
    std::vector<CheckedPrefab> m_Prefabs;
    std::vector<CheckedDataAsset> m_DataAssets;
};

class AssetChecks {
public:
    using Rule = std::function<void(const CheckContext&, std::vector<std::string>& problems)>;
    // Adds a rule (a rule of the same name is replaced). Rules run in the order added.
    static void Register(std::string name, Rule rule);
    static void Unregister(const std::string& name);

    // Loads root/game.json and every *.scene.json, *.prefab.json and *.asset.json under
    // `root`, then runs the rules. A game.json that does not load is the one problem told. Needs a Runtime; leaves the asset library on `root`.
    static std::vector<std::string> Run(const std::filesystem::path& root);
};

}  // namespace engine
