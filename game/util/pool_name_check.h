// The asset check behind `--check-assets` for pool names: every name the game asks a pool
// for must be the name of a template in each level scene's pool list (every scene of
// game.json but the boot scene), since at run time a request for a missing one yields
// nothing. The rule registers itself as "pool names".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/util/pool_script.h"

namespace engine {
class Scene;
}

// The names of PoolNames::kAll that no entry's template bears, in that list's order.
std::vector<std::string_view> MissingPoolNames(const PoolScript& pool);

// One line per pool name the scene's pool lacks, starting with `file`; every name is
// lacking when the scene has no active pool. The pool is the one the level's hub finds:
// the first PoolScript on an active object, in creation order.
std::vector<std::string> CheckScenePoolNames(const engine::Scene& scene, const std::string& file);
