// The game file (game.json in the assets folder): the scenes by name, the boot scene, the
// layer names, the tags and which layers touch.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct GameSettings {
    static constexpr int kLayerCount = 32;

    std::string bootScene;
    // Scene name and file (relative to the assets folder), in the order written.
    std::vector<std::pair<std::string, std::string>> scenes;
    std::array<std::string, kLayerCount> layerNames;
    std::vector<std::string> tags;
    // Bit b of row a is set when layers a and b touch; symmetric. Every pair touches
    // unless the file says otherwise.
    std::array<std::uint32_t, kLayerCount> collisionRows;

    GameSettings() { collisionRows.fill(0xffffffffu); }
    bool LayersCollide(int a, int b) const {
        return a >= 0 && b >= 0 && a < kLayerCount && b < kLayerCount && ((collisionRows[a] >> b) & 1u) != 0;
    }
    // The file of a scene, or null when no scene has that name.
    const std::string* SceneFile(const std::string& name) const;
};

// Reads `root`/game.json. On a fault returns false with "game.json:line:column: ...".
bool LoadGameSettings(const std::filesystem::path& root, GameSettings& out, std::string& error);

// Makes `settings` the game's: names the core's layers and tags, and registers every
// scene with the scene manager (its builder loads the file through AssetLibrary).
void ApplyGameSettings(const GameSettings& settings);
// Gives the physics module the game file's collision matrix: the listed layer pairs never
// touch, every other pair does.
void ApplyLayerCollisions(const GameSettings& settings);
// The settings applied last (defaults before any).
const GameSettings& CurrentGameSettings();

}  // namespace engine
