// An image file as a shared asset: images that show the same sprite point at the same
// Sprite, so code can ask which sprite an image shows by comparing pointers.
#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"

namespace engine {

class Sprite : public DataAsset {
public:
    // The PNG file relative to the assets folder, e.g. "sprites/gear.png".
    const std::string& GetPath() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }

    static void Reflect(TypeBuilder<Sprite>& t);

private:
    std::string m_Path;
};

}  // namespace engine
