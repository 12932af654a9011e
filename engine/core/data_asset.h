// Base of designer data records that live outside scenes (the scene order, the game's
// parameters, materials): loaded once, shared by every scene that references them.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

struct ObjectType;
class DataAsset;
DataAsset* CreateDataAsset(const ObjectType& type);

class DataAsset : public Object {
public:
    const ObjectType* GetType() const { return m_Type; }
    // The file it was loaded from, relative to the assets folder; empty for one made in code.
    const std::string& GetAssetPath() const { return m_AssetPath; }
    void SetAssetPath(std::string path) { m_AssetPath = std::move(path); }

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
    // Runs once when the asset has been loaded (or made by CreateDataAsset).
    virtual void OnEnable() {}

private:
    friend DataAsset* CreateDataAsset(const ObjectType& type);
    const ObjectType* m_Type = nullptr;
    std::string m_AssetPath;
};

}  // namespace engine
