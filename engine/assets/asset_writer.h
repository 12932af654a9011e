// Writes scenes, prefabs and data assets back in the format of docs/assets.md, so that a
// tool (or a test) can store what it built and load it again to an equal scene.
#pragma once

#include <string>

namespace engine {

class DataAsset;
class GameObject;
class Scene;

// Each runs the OnBeforeSerialize of everything it writes first. A reference that the
// format cannot hold (to an object outside what is written that is no prefab root, to a
// data asset made in code) fails the save with the reason, rather than being dropped.
bool SaveScene(const Scene& scene, std::string& json, std::string& error);
bool SavePrefab(const GameObject& root, std::string& json, std::string& error);
bool SaveDataAsset(const DataAsset& asset, std::string& json, std::string& error);

// Writes `text` to `path` under the assets folder (replacing the file as a whole).
bool WriteAssetFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
