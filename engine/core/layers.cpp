/*
 * Keeps one process-wide table of layer names and tags, built on first use and shared by all the
 * calls here. Setters replace entries in it, and lookups search it from the start, so of two
 * layers with the same name the lower index wins.
 */
#include "engine/core/layers.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
struct Table {
    std::array<std::string, Layers::kCount> names;
    std::vector<std::string> tags;
};
Table& Get() {
    static Table t;
    return t;
}
// LayerToName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

void Layers::SetName(int index, std::string name) {
    if (index < 0 || index >= kCount) return;
    Get().names[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(const std::string& name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Get().names;
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    if (index < 0 || index >= kCount) return kNoName;
    return Get().names[static_cast<std::size_t>(index)];
}

void Layers::Clear() { Get() = Table{}; }

void Layers::SetTags(std::vector<std::string> tags) { Get().tags = std::move(tags); }
const std::vector<std::string>& Layers::Tags() { return Get().tags; }

bool Layers::IsTag(const std::string& tag) {
    const auto& tags = Get().tags;
    return tag == "Untagged" || tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
