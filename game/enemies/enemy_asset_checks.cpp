// Refuses enemies that would start a level with no hit points: their health bar would
// divide by zero and the first hit would find them dead already.
#include "engine/assets/asset_checks.h"
#include "game/enemies/enemy.h"

namespace {
void CheckEnemies(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<Enemy>([&](const std::string& file, const Enemy& enemy) {
        std::string error;
        if (!enemy.Validate(error)) problems.push_back(file + ": enemy \"" + enemy.GetObjectName() + "\": " + error);
    });
}

[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("enemy hit points", &CheckEnemies), true);
}  // namespace
