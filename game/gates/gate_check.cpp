/*
 * Turns a gate's set-up into readable fault lines and registers that test with the asset checks
 * under the name "gates". The faults matched here are ones the running game passes over silently,
 * by skipping the gate or leaving its door still.
 */
#include "game/gates/gate_check.h"

#include "engine/assets/asset_checks.h"
#include "engine/core/game_object.h"
#include "game/gates/multiplier_gate.h"
#include "game/gates/obstacle_gate.h"
#include "game/util/designer_seconds.h"

// Faults are gathered, not stopped at the first: a movable multiplier gate without collider, door
// part or label gives at least three lines.
std::vector<std::string> GateSetupProblems(const Gate& gate) {
    std::vector<std::string> problems;
    const auto* multiplier = dynamic_cast<const MultiplierGate*>(&gate);
    const bool isObstacle = dynamic_cast<const ObstacleGate*>(&gate) != nullptr;
    if (!multiplier && !isObstacle) return problems;
    const std::string who = "gate \"" + gate.GetGameObject()->GetName() + "\"";
    if (const engine::Collider* collider = gate.Collider()) {
        // The kind of collider must match the observer GatesManager adds: trigger enters for a
        // multiplier gate, collision enters for an obstacle gate.
        if (multiplier && !collider->IsTrigger())
            problems.push_back(who + ": a multiplier gate's collider must be a trigger, or the weapons bounce off it");
        if (isObstacle && collider->IsTrigger())
            problems.push_back(who + ": an obstacle gate's collider must be solid, or it knocks nothing out");
    } else {
        problems.push_back(who + ": no m_collider, so nothing that flies through it is seen");
    }
    if (gate.IsMovable()) {
        if (!gate.m_Gate) problems.push_back(who + ": movable, but m_Gate names no door part to move");
        if (!gate.GetMovalableDoor().EndPositionTransform)
            problems.push_back(who + ": movable, but its door has no EndPositionTransform to move to");
        // The same test Gate::Initialize applies before it starts the door, so the check and the
        // game agree on which durations work.
        if (!IsPlayableSeconds(gate.GetMovalableDoor().MoveDuration))
            problems.push_back(who + ": movable, but its door's " +
                               UnplayableSecondsProblem("MoveDuration", gate.GetMovalableDoor().MoveDuration));
    }
    if (multiplier && !multiplier->GetTextLabel()) problems.push_back(who + ": no m_textLabel to show its operation");
    return problems;
}

namespace {

void CheckGates(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<Gate>([&](const std::string& file, const Gate& gate) {
        for (const std::string& line : GateSetupProblems(gate)) problems.push_back(file + ": " + line);
    });
}

// The comma expression registers the check during static initialisation and yields true; the
// constant exists only to make that call happen.
[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("gates", &CheckGates), true);

}  // namespace
