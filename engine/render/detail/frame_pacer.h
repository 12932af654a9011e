// Keeps a window's frames to a rate where the swap does not (vsync refused or not honoured,
// as under a virtual X server, software GL or some remote desktops): told when each frame
// ends, it says how long to sleep before the next one starts. It holds frames a little
// apart less than the display's period, so that where vsync holds the swap has already
// waited longer and there is nothing left to sleep: a pacer at exactly the period would
// drift against the display's own clock and now and then push a frame past its refresh.
#pragma once

#include <chrono>

namespace engine::detail {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    void SetRate(double framesPerSecond);
    // The sleep due after a frame that ended at `now`. A frame that ran late moves the
    // schedule on instead of making the next frames hurry to catch up.
    Clock::duration FrameEnded(Clock::time_point now);
    Clock::duration GetPeriod() const { return m_Period; }

private:
    Clock::duration m_Period;
    Clock::time_point m_Next{};
    bool m_HasStarted = false;
};

}  // namespace engine::detail
