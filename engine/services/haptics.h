// Haptic feedback. Desktop machines have no vibration motor, so a haptic is recorded (what
// played, in order: tests and the headless summary read it) and, when the call asks for
// it, handed to a rumble output that the window code installs for game controllers.
// Single-threaded: call from the main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class HapticKind {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

std::string_view ToString(HapticKind kind);

// One haptic as it was asked for.
struct PlayedHaptic {
    HapticKind kind = HapticKind::Selection;
    bool fallBackToVibration = false;
    bool rumbleControllers = false;
    bool hasHost = false;
    int controller = -1;

    bool operator==(const PlayedHaptic&) const = default;
};

// Motor strengths in 0..1 and a length, for a controller's two rumble motors.
struct RumblePattern {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    std::uint32_t durationMs = 0;
};

// Our own feel for each kind: short and sharp for impacts, longer for outcomes.
RumblePattern RumblePatternFor(HapticKind kind);

// Where controller rumble goes; the window code implements it over its input layer.
class RumbleOutput {
public:
    virtual ~RumbleOutput() = default;
    // `controller` is a controller number, or -1 for every connected controller.
    virtual void Rumble(const RumblePattern& pattern, int controller) = 0;
};

class Haptics {
public:
    // The process-wide haptics the game plays through.
    static Haptics& Instance();

    // Plays one haptic, only while the switch is on. `host` would carry timed patterns on
    // a phone; here it is only noted. `controller` -1 means every connected controller.
    void Play(HapticKind kind, bool fallBackToVibration = false, bool rumbleControllers = false,
              const Object* host = nullptr, int controller = -1);

    // The global switch. It starts on and is not stored between runs.
    void SetEnabled(bool isEnabled) { m_IsEnabled = isEnabled; }
    bool IsEnabled() const { return m_IsEnabled; }

    // Every haptic that played since the last ClearPlayed, oldest first.
    const std::vector<PlayedHaptic>& GetPlayed() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }

    // Not owned; must outlive its use here. nullptr stops the rumble.
    void SetRumbleOutput(RumbleOutput* output) { m_RumbleOutput = output; }

    // Back to the state of a fresh run: on, nothing recorded, no rumble output.
    void Reset();

private:
    bool m_IsEnabled = true;
    std::vector<PlayedHaptic> m_Played;
    RumbleOutput* m_RumbleOutput = nullptr;
};

}  // namespace engine
