// The asset check behind `--check-assets` for the test panel: a TestManager whose panel is
// set needs all five of its buttons, or the kinds of the missing ones cannot be picked.
// The rule registers itself as "test panel buttons".
#include <string>
#include <vector>

#include "engine/assets/asset_checks.h"
#include "game/devtools/test_manager.h"

namespace {

void CheckTestPanels(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<TestManager>([&](const std::string& file, const TestManager& manager) {
        for (std::string_view field : manager.MissingButtons())
            problems.push_back(file + ": the TestManager on \"" + manager.GetObjectName() +
                               "\" has a panel but no button in " + std::string(field));
    });
}

[[maybe_unused]] const bool kRegistered =
    (engine::AssetChecks::Register("test panel buttons", &CheckTestPanels), true);

}  // namespace
