/*
 * Collects readable problems about the assets that lead from one level to the next. CheckLevelFlow
 * is registered as one check and covers the boot scene, the parameter assets, and then the asset
 * pair of each MainScene and LevelManager. CheckFlowAssets does the pair comparison for both kinds
 * of component and only appends to the shared problem list.
 */
#include "game/flow/flow_asset_checks.h"

#include "engine/assets/asset_checks.h"
#include "engine/assets/game_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/flow/game_manager_parameters.h"
#include "game/flow/level_manager.h"
#include "game/flow/main_scene.h"
#include "game/flow/scene_data_base.h"

void CheckFlowAssets(const std::string& where, const SceneDataBase* scenes, const GameManagerParameters* parameters,
                     const engine::GameSettings* settings, std::vector<std::string>& problems) {
    // Both pointers are tested before the return, so a component that lacks both assets gets both
    // reports in one run.
    if (!scenes) problems.push_back(where + ": no SceneDataBase set");
    if (!parameters) problems.push_back(where + ": no GameManagerParameters set");
    if (!scenes || !parameters) return;
    // Parameters that do not validate are reported once, with their own file.
    std::string error;
    if (!parameters->Validate(error)) return;
    // The size is widened to a signed 64-bit number, so it compares with m_MaxLevel without a
    // signed/unsigned mix. A list of 8 scenes with an m_MaxLevel of 10 is reported; a longer list
    // is accepted.
    const auto listed = static_cast<std::int64_t>(scenes->m_ScenesOrder.size());
    if (listed < parameters->m_MaxLevel)
        problems.push_back(where + ": " + scenes->GetAssetPath() + " lists " + std::to_string(listed) +
                           " scenes, fewer than m_MaxLevel " + std::to_string(parameters->m_MaxLevel) +
                           " of " + parameters->GetAssetPath());
    if (!settings) return;
    // Every listed name is looked up, even those past m_MaxLevel, and a wrong name listed twice is
    // reported twice.
    for (const std::string& name : scenes->m_ScenesOrder)
        if (!settings->SceneFile(name))
            problems.push_back(where + ": " + scenes->GetAssetPath() + " names \"" + name +
                               "\", which game.json does not list");
}

namespace {
// The boot scene's MainScene is what leads from the boot scene into the levels: without
// one, a game file that lists other scenes never reaches them.
void CheckBootScene(const engine::CheckContext& context, std::vector<std::string>& problems) {
    const engine::GameSettings* settings = context.Settings();
    // With fewer than two scenes there is no other scene to reach, so a missing MainScene is no
    // problem.
    if (!settings || settings->scenes.size() < 2) return;
    const std::string* file = settings->SceneFile(settings->bootScene);
    for (const engine::CheckedScene& checked : context.Scenes()) {
        // Only the boot scene's own file is judged. If that file is not among the checked scenes,
        // nothing is reported here.
        if (!file || checked.path != *file) continue;
        // A destroyed object or one inactive in the hierarchy does not count; the first usable
        // MainScene ends the whole check.
        for (const auto& go : checked.scene->GetObjects())
            if (go && !go->IsDestroyed() && go->IsActiveInHierarchy() && go->GetComponent<MainScene>()) return;
        problems.push_back(checked.path + ": the boot scene has no active MainScene, so no other scene ever loads");
    }
}

void CheckLevelFlow(const engine::CheckContext& context, std::vector<std::string>& problems) {
    CheckBootScene(context, problems);
    context.ForEachDataAsset<GameManagerParameters>([&](const std::string& file, const GameManagerParameters& p) {
        std::string error;
        if (!p.Validate(error)) problems.push_back(file + ": " + error);
    });
    context.ForEachComponent<MainScene>([&](const std::string& file, const MainScene& m) {
        // The number matters only while the override is on: 0 with m_IsSetLevel off passes, 0 with
        // it on is reported.
        if (m.m_IsSetLevel && m.m_SetLevel < 1)
            problems.push_back(file + ": MainScene: m_SetLevel is " + std::to_string(m.m_SetLevel) +
                               " with m_IsSetLevel on: the level override must be 1 or more");
        CheckFlowAssets(file + ": MainScene", m.m_SceneDataBase.Get(), m.GetGameManagerParameters(),
                        context.Settings(), problems);
    });
    // A LevelManager holds its own pair of assets, which may differ from the MainScene's, so it is
    // compared separately.
    context.ForEachComponent<LevelManager>([&](const std::string& file, const LevelManager& l) {
        CheckFlowAssets(file + ": LevelManager", l.m_SceneDataBase.Get(), l.m_GameManagerParameters.Get(),
                        context.Settings(), problems);
    });
}

// The comma expression runs Register while the file's static objects are initialised, then yields
// true for the constant.
[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("level flow", &CheckLevelFlow), true);
}  // namespace
