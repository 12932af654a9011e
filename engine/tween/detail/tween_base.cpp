#include "engine/tween/detail/tween_base.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

TweenBase::TweenBase(HandleBase owner, float duration) : m_Owner(std::move(owner)) {
    // Not a number counts as no time at all.
    m_Settings.duration = duration > 0.0f ? duration : 0.0f;
}

float TweenBase::EasedAt(float fraction) const {
    if (m_Settings.easeCurve) return m_Settings.easeCurve->Evaluate(fraction);
    return EvaluateEase(m_Settings.ease, fraction);
}

float TweenBase::Directed(int loop, float fraction) const {
    // In a Yoyo tween, loop 1 at fraction 0.25 gives 0.75.
    const bool isBackward = m_Settings.loopType == LoopType::Yoyo && loop % 2 == 1;
    return isBackward ? 1.0f - fraction : fraction;
}

float TweenBase::Span() const {
    // A delay of 0.5 and three loops of 2 seconds give 6.5.
    return m_Settings.delay + m_Settings.duration * static_cast<float>(FiniteLoops());
}

void TweenBase::Start() {
    m_HasStarted = true;
    OnStart();
}

bool TweenBase::FinishLoop() {
    // Puts the target exactly at the loop's end before callbacks run, however far the step
    // overshot.
    Apply(EasedAt(Directed(m_CompletedLoops, 1.0f)));
    ++m_CompletedLoops;
    if (m_Settings.onStepComplete) {
        // The callback may kill this tween or destroy its target; copied, because it may
        // also replace itself.
        auto callback = m_Settings.onStepComplete;
        callback();
        if (!IsAlive()) return false;
    }
    if (m_Settings.loops >= 0 && m_CompletedLoops >= FiniteLoops()) {
        // Set before onComplete runs, so the callback already finds the tween ended.
        m_IsKilled = true;
        if (m_Settings.onComplete) {
            auto callback = std::move(m_Settings.onComplete);
            callback();
        }
        return false;
    }
    if (m_Settings.loopType == LoopType::Incremental) OnIncrement();
    return true;
}

void TweenBase::Advance(float seconds) {
    if (m_IsPaused || !IsAlive()) return;
    if (m_DelayElapsed < m_Settings.delay) {
        m_DelayElapsed += seconds;
        if (m_DelayElapsed < m_Settings.delay) return;
        // The part of this step beyond the delay already counts for the tween.
        seconds = m_DelayElapsed - m_Settings.delay;
    }
    if (!m_HasStarted) {
        Start();
        if (!IsAlive()) return;
    }
    const float duration = m_Settings.duration;
    if (duration <= 0.0f) {
        // An instant tween: every loop at once, or one loop a step when endless.
        for (int done = 0; done < kMaxLoopsPerStep; ++done) {
            if (!FinishLoop() || m_Settings.loops < 0) return;
        }
        return;
    }
    m_Position += seconds;
    if (m_Position >= duration) {
        // Counted by division, not by subtracting the duration: a duration too small to
        // change the position would never end the frame. Loops beyond the bound are
        // skipped, keeping the position within the current loop.
        const double whole = std::floor(static_cast<double>(m_Position) / static_cast<double>(duration));
        const int count = whole >= kMaxLoopsPerStep ? kMaxLoopsPerStep : static_cast<int>(whole);
        for (int done = 0; done < count; ++done)
            if (!FinishLoop()) return;
        m_Position = std::fmod(m_Position, duration);
    }
    Apply(EasedAt(Directed(m_CompletedLoops, std::clamp(m_Position / duration, 0.0f, 1.0f))));
}

void TweenBase::EvaluateAt(float seconds) {
    const float duration = m_Settings.duration;
    const int loops = FiniteLoops();
    if (duration <= 0.0f) {
        Apply(EasedAt(Directed(loops - 1, 1.0f)));
        return;
    }
    const float t = std::clamp(seconds, 0.0f, duration * static_cast<float>(loops));
    // In double and bounded before the cast: a tiny duration gives a huge quotient.
    const int loop = static_cast<int>(std::min(std::floor(static_cast<double>(t) / duration), double(loops - 1)));
    const float fraction = std::min((t - duration * static_cast<float>(loop)) / duration, 1.0f);
    Apply(EasedAt(Directed(loop, fraction)));
}

}  // namespace engine::detail
