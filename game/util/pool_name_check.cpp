/*
 * Registers two asset rules that catch pool mistakes before the game runs. The first goes through
 * the level scenes named in the settings, finds each one's pool and reports the names that no
 * template there bears. The second goes through the PoolScript components and reports weapon
 * templates that carry no Weapon. Both add lines of text to the list of problems they are given.
 */
#include "game/util/pool_name_check.h"

#include <algorithm>

#include "engine/assets/asset_checks.h"
#include "engine/assets/game_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/util/pool_names.h"
#include "game/weapons/weapon.h"

// The result holds views of the constants in PoolNames, not of the pool's own strings, so it stays
// valid after the scene is gone.
std::vector<std::string_view> MissingPoolNames(const PoolScript& pool) {
    std::vector<std::string_view> missing;
    const auto& list = pool.GetSpawnDetailsList();
    for (std::string_view name : PoolNames::kAll) {
        const bool found = std::any_of(list.begin(), list.end(), [name](const PoolScript::SpawnDetails& d) {
            // The template is tested before its name is read; an entry without one matches no
            // name. The comparison is exact, so "hitindicator" does not stand for "HitIndicator".
            return d.Template && d.Template->GetName() == name;
        });
        if (!found) missing.push_back(name);
    }
    return missing;
}

std::vector<std::string> CheckScenePoolNames(const engine::Scene& scene, const std::string& file) {
    const PoolScript* pool = nullptr;
    for (const auto& go : scene.GetObjects()) {
        if (!go || go->IsDestroyed() || !go->IsActiveInHierarchy()) continue;
        // The assignment is the test: the search ends at the first pool found and leaves null when
        // there is none. A name held only by a second active pool is therefore still reported.
        if ((pool = go->GetComponent<PoolScript>())) break;
    }
    std::vector<std::string> messages;
    if (!pool) {
        messages.push_back(file + ": no active PoolScript, so none of the " + std::to_string(PoolNames::kAll.size()) +
                           " pools the game uses exists");
        // One line stands for all the names here, and returning keeps the null pool from being
        // dereferenced below.
        return messages;
    }
    for (std::string_view name : MissingPoolNames(*pool))
        messages.push_back(file + ": the PoolScript on \"" + pool->GetObjectName() + "\" has no pool named \"" +
                           std::string(name) + "\" (no template of that name)");
    return messages;
}

namespace {

// A weapon is taken from its pool by name; a template of that name without a Weapon
// gives the group nothing to throw.
void CheckWeaponTemplates(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<PoolScript>([&](const std::string& file, const PoolScript& pool) {
        for (const PoolScript::SpawnDetails& d : pool.GetSpawnDetailsList()) {
            if (!d.Template) continue;
            const std::string& name = d.Template->GetName();
            // Only weapon names are held to this: a "HitIndicator" template without a Weapon
            // passes.
            const bool isWeapon =
                std::find(PoolNames::kWeapons.begin(), PoolNames::kWeapons.end(), name) != PoolNames::kWeapons.end();
            if (isWeapon && !d.Template->GetComponent<Weapon>())
                problems.push_back(file + ": the weapon template \"" + name + "\" in the pool of \"" +
                                   pool.GetObjectName() + "\" holds no Weapon");
        }
    });
}

void CheckLevelScenes(const engine::CheckContext& context, std::vector<std::string>& problems) {
    // Without game.json there is no telling the level scenes; its fault is reported already.
    const engine::GameSettings* settings = context.Settings();
    if (!settings) return;
    for (const auto& [name, file] : settings->scenes) {
        // The boot scene is told by its name in the settings, not by its file.
        if (name == settings->bootScene) continue;
        for (const engine::CheckedScene& checked : context.Scenes()) {
            if (checked.path != file) continue;
            for (std::string& line : CheckScenePoolNames(*checked.scene, checked.path)) problems.push_back(std::move(line));
        }
    }
}

// The comma operator runs both registrations in turn and leaves true as the value, so the rules
// are registered when this constant is initialized.
[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("pool names", &CheckLevelScenes),
                                           engine::AssetChecks::Register("weapon templates", &CheckWeaponTemplates), true);

}  // namespace
