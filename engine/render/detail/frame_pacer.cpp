#include "engine/render/detail/frame_pacer.h"

#include <algorithm>

namespace engine::detail {

FramePacer::FramePacer(double framesPerSecond) : m_Period() { SetRate(framesPerSecond); }

namespace {
// The share of the display's period that frames are held apart.
constexpr double kPeriodShare = 0.95;
}  // namespace

void FramePacer::SetRate(double framesPerSecond) {
    const double rate = std::clamp(framesPerSecond, 1.0, 1000.0);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kPeriodShare / rate));
    if (period == m_Period) return;
    m_Period = period;
    m_HasStarted = false;
}

FramePacer::Clock::duration FramePacer::FrameEnded(Clock::time_point now) {
    if (!m_HasStarted) {
        m_HasStarted = true;
        m_Next = now + m_Period;
        return Clock::duration::zero();
    }
    if (now >= m_Next) {
        // Late: the next frame is due a whole period after this one.
        m_Next = now + m_Period;
        return Clock::duration::zero();
    }
    const Clock::duration sleep = m_Next - now;
    m_Next += m_Period;
    return sleep;
}

}  // namespace engine::detail
