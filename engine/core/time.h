// The game clock (scaled by the time scale) and the real clock, as of the current frame.
#pragma once

namespace engine {

class Time {
public:
    // Game time since the application started (scaled); does not reset per scene.
    static float GameTime();
    // Real time since the application started (never scaled).
    static float RealTime();
    // This frame's duration in game time; inside a physics step, the physics step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static bool InFixedStep();
};

}  // namespace engine
