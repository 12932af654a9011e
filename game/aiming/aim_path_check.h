// The asset check behind `--check-assets` for the flight path: a level whose aim start and
// target give no usable path, or whose shoot speed is not positive, is refused when its scene is checked, since at run time the
// path function yields infinities (z sum 0) or the flight never ends (target not ahead).
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}
class SlingshotController;

// What is wrong with the path of this slingshot, one line each; empty when it can fly.
std::vector<std::string> AimPathProblems(const SlingshotController& slingshot);

// The problems of every slingshot in the scene, each naming the scene and the slingshot.
std::vector<std::string> CheckSceneAimPaths(const engine::Scene& scene);
