// Refuses pulses whose swing is too quick to make progress: at run time they do not play.
#include "engine/assets/asset_checks.h"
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

[[maybe_unused]] const bool kRegistered = (engine::AssetChecks::Register("pulse times", &CheckPulses), true);
}  // namespace
