/*
 * Records each requested haptic and, when the caller asks for rumble and an output is installed,
 * turns its kind into motor strengths and a duration for that output. Play checks the switch
 * first, so while it is off there is neither a record nor a rumble. The record grows with each
 * haptic played until it is cleared.
 */
#include "engine/services/haptics.h"

namespace engine {

std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

RumblePattern RumblePatternFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            // The values are low-frequency strength, high-frequency strength and milliseconds: a
            // selection runs the high-frequency motor alone for 30 ms.
            return {0.0f, 0.3f, 30};
        case HapticKind::Success:
            return {0.3f, 0.6f, 120};
        case HapticKind::Warning:
            return {0.6f, 0.4f, 150};
        case HapticKind::Failure:
            return {0.8f, 0.6f, 250};
        case HapticKind::LightImpact:
            return {0.2f, 0.4f, 40};
        case HapticKind::MediumImpact:
            return {0.45f, 0.6f, 60};
        case HapticKind::HeavyImpact:
            return {0.8f, 0.8f, 80};
        case HapticKind::RigidImpact:
            return {0.3f, 0.9f, 30};
        case HapticKind::SoftImpact:
            return {0.5f, 0.2f, 80};
    }
    // A value outside the enumerators gets zero strengths and zero length.
    return {};
}

Haptics& Haptics::Instance() {
    static Haptics instance;
    return instance;
}

void Haptics::Play(HapticKind kind, bool fallBackToVibration, bool rumbleControllers,
                   const Object* host, int controller) {
    if (!m_IsEnabled) {
        return;
    }
    // The host is reduced to a flag, so the record holds no pointer that could outlive the object.
    // Recording does not depend on an output being installed.
    m_Played.push_back({kind, fallBackToVibration, rumbleControllers, host != nullptr, controller});
    if (rumbleControllers && m_RumbleOutput) {
        m_RumbleOutput->Rumble(RumblePatternFor(kind), controller);
    }
}

void Haptics::Reset() {
    m_IsEnabled = true;
    m_Played.clear();
    // Later haptics are still recorded, but reach no controller until an output is set again.
    m_RumbleOutput = nullptr;
}

}  // namespace engine
