// What a gate needs from the scene to work: refused when the assets are checked, so that a
// gate that would never count, never knock anything out or never move shows at once.
#pragma once

#include <string>
#include <vector>

class Gate;

// One line per fault of a multiplier or obstacle gate's set-up; none for a plain gate,
// which the game never starts.
std::vector<std::string> GateSetupProblems(const Gate& gate);
