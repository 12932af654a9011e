// The interface's asset checks behind `--check-assets`: pulses whose swing is too quick to
// make progress (at run time they do not play), and menu buttons that take no clicks, so
// that the player could never start or go on.
#include "engine/assets/asset_checks.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pulse_animation.h"
#include "game/util/designer_seconds.h"

namespace {
void CheckPulses(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<UIPulseAnimation>([&](const std::string& file, const UIPulseAnimation& pulse) {
        if (!IsPlayableSeconds(pulse.m_PulseTime))
            problems.push_back(file + ": the UIPulseAnimation on \"" + pulse.GetObjectName() +
                               "\": " + UnplayableSecondsProblem("m_PulseTime", pulse.m_PulseTime));
    });
}

void CheckMenuButtons(const engine::CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachComponent<UIManager>([&](const std::string& file, const UIManager& ui) {
        for (const auto& [field, button] : ui.MenuButtons()) {
            // The face that takes the press may be a child of the element that pops in.
            if (!button || button->GetComponentInChildren<engine::Button>(true)) continue;
            problems.push_back(file + ": UIManager." + field + " \"" + button->GetObjectName() +
                               "\" has no Button on it or below it, so it takes no clicks");
        }
    });
}

[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("pulse times", &CheckPulses),
                                           engine::AssetChecks::Register("menu buttons", &CheckMenuButtons), true);
}  // namespace
