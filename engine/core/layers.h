// The project's layer names and tags, so that files and code can say "Weapon" rather than
// 8. Filled from the game file at start-up; empty (every layer unnamed, any tag allowed)
// until then.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // Names layer `index` (0..31); an empty name clears it.
    static void SetName(int index, std::string name);
    // The layer of that name, or -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // The name of layer `index`; empty when it has none (or is out of range).
    static const std::string& LayerToName(int index);
    // Forgets every name and tag.
    static void Clear();

    // The allowed tags besides "Untagged". While the list is empty, any tag is allowed.
    static void SetTags(std::vector<std::string> tags);
    static const std::vector<std::string>& Tags();
    static bool IsTag(const std::string& tag);
};

}  // namespace engine
