// The asset checks behind `--check-assets` for the level flow: the cycle parameters must
// give every level a scene, and the scene order list must name enough loadable scenes.
#pragma once

#include <string>
#include <vector>

namespace engine {
struct GameSettings;
}
class GameManagerParameters;
class SceneDataBase;

// Problems of one pair of assets that a scene's loader uses together, each starting with
// `where`: a missing asset, a list shorter than m_MaxLevel, a name game.json lacks. The
// parameters' own range is not looked at here. `settings` may be null (no game file
// loaded): the names are then not looked up.
void CheckFlowAssets(const std::string& where, const SceneDataBase* scenes, const GameManagerParameters* parameters,
                     const engine::GameSettings* settings, std::vector<std::string>& problems);
