/*
 * Finds slingshots whose flight path could not work and reports them as asset problems. A static
 * initialiser registers the check; when run, it walks the live objects of each checked scene and
 * collects what AimPathProblems says of their slingshots. Each message gains context on the way
 * out: CheckSceneAimPaths puts the object's name in front, then the registered check puts the
 * scene's path before that.
 */
#include "game/aiming/aim_path_check.h"

#include <cmath>

#include "engine/assets/asset_checks.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/aiming/slingshot_controller.h"
#include "game/weapons/weapon_manager.h"

namespace {

// Trims the six decimals of to_string: "2.500000" becomes "2.5", and "10.000000" becomes "10." and
// then "10". The point stops the trimming, so the zero of 10 survives. "inf" and "nan" pass
// unchanged.
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Scenes only: a slingshot prefab's target is set where the prefab is placed.
const bool kRegistered = [] {
    engine::AssetChecks::Register("aim path", [](const engine::CheckContext& ctx, std::vector<std::string>& problems) {
        for (const engine::CheckedScene& checked : ctx.Scenes())
            for (const std::string& message : CheckSceneAimPaths(*checked.scene))
                problems.push_back(checked.path + ": " + message);
    });
    return true;
}();

}  // namespace

std::vector<std::string> AimPathProblems(const SlingshotController& slingshot) {
    std::vector<std::string> problems;
    const auto& start = slingshot.GetAimStart();
    const auto& target = slingshot.GetTargetPosition();
    if (!start) problems.push_back("m_SlingshotAimStart is not set, so the path has no start");
    if (!target) problems.push_back("m_TargetPosition is not set, so the path has no end");
    const engine::GameObject* group = slingshot.GetWeaponGroupTemplate();
    // Only a template that is set but lacks the component is reported here; an unset one passes
    // without a message.
    if (group && !group->GetComponent<WeaponManager>())
        problems.push_back("the group template \"" + group->GetName() + "\" (m_WeaponManagerObject) has no WeaponManager");
    const float speed = slingshot.GetShootSpeed();
    // The negated comparison also catches NaN, which fails every comparison; infinity passes it
    // and needs the second test.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        problems.push_back("m_ShootSpeed is " + Number(speed) + ": a launched group would never reach the target");
    // The remaining checks read both positions, so they need both ends.
    if (!start || !target) return problems;
    const float startZ = start->GetPosition().z;
    const float targetZ = target->GetPosition().z;
    // The path function divides by the square of half this sum: z -5 and 5 give 0, although the
    // two ends are 10 apart.
    if (!std::isfinite(startZ + targetZ) || startZ + targetZ == 0.0f)
        problems.push_back("the aim start's world z (" + Number(startZ) + ") and the target's (" + Number(targetZ) +
                           ") add up to 0: the path function has no parabola");
    if (!(targetZ > startZ))
        problems.push_back("the target's world z (" + Number(targetZ) + ") is not ahead of the aim start's (" +
                           Number(startZ) + "): the flight would never reach it");
    return problems;
}

std::vector<std::string> CheckSceneAimPaths(const engine::Scene& scene) {
    std::vector<std::string> messages;
    for (const auto& go : scene.GetObjects()) {
        if (!go || go->IsDestroyed()) continue;
        const auto* slingshot = go->GetComponent<SlingshotController>();
        if (!slingshot) continue;
        for (const std::string& problem : AimPathProblems(*slingshot))
            messages.push_back("the SlingshotController on \"" + go->GetName() + "\": " + problem);
    }
    return messages;
}
