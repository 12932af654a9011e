// The clock of one tween: delay, duration, loops, direction, pause and callbacks. What it
// moves is left to the kinds of tween derived from it.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine::detail {

struct TweenSettings {
    float duration = 0.0f;
    // Seconds before the tween starts; its start values are read when they have passed.
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    // When set, the ease is this curve evaluated at the fraction of the way.
    std::shared_ptr<const AnimationCurve> easeCurve;
    // Plays in all; -1 for endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::GameTime;
    std::function<void()> onComplete;
    // After each loop, the last one included.
    std::function<void()> onStepComplete;
};

class TweenBase {
public:
    // The most loops one step completes, whatever the duration: a frame always ends.
    static constexpr int kMaxLoopsPerStep = 1000;
    // The tween lives only as long as `owner` does.
    TweenBase(HandleBase owner, float duration);
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    TweenSettings& Settings() { return m_Settings; }
    const TweenSettings& Settings() const { return m_Settings; }

    // Neither killed nor completed, and what it moves still exists.
    bool IsAlive() const { return !m_IsKilled && IsTargetAlive(); }
    bool IsPaused() const { return m_IsPaused; }
    bool HasStarted() const { return m_HasStarted; }
    int CompletedLoops() const { return m_CompletedLoops; }
    void SetPaused(bool paused) { m_IsPaused = paused; }
    // Ends the tween where it stands, without its completion callback.
    void Kill() { m_IsKilled = true; }

    // Owned by a sequence, which drives it: the manager leaves it alone.
    bool IsNested() const { return m_IsNested; }
    void SetNested() { m_IsNested = true; }

    // Moves the tween on by `seconds` of its clock: the manager's step.
    void Advance(float seconds);

    // Reads the start values; a sequence calls it when it first reaches a nested tween.
    void Start();
    // Puts the target where the tween stands `seconds` after its start (delay not
    // included), loops and direction included, without callbacks: a sequence's step.
    void EvaluateAt(float seconds);
    // Delay plus every loop; an endless tween counts one loop.
    float Span() const;

    virtual bool IsTargetAlive() const { return m_Owner.GetObject() != nullptr; }

protected:
    virtual void OnStart() = 0;
    // Puts the target at `eased` of the way from the start value to the end value.
    virtual void Apply(float eased) = 0;
    // Moves the start and end on by one loop, for incremental loops.
    virtual void OnIncrement() {}

private:
    int FiniteLoops() const { return m_Settings.loops < 0 ? 1 : (m_Settings.loops == 0 ? 1 : m_Settings.loops); }
    float EasedAt(float fraction) const;
    // The fraction of the way in loop `loop` after `fraction` of its time (Yoyo reverses).
    float Directed(int loop, float fraction) const;
    // Runs the end of the current loop; false when the tween ended or its target went.
    bool FinishLoop();

    HandleBase m_Owner;
    TweenSettings m_Settings;
    float m_DelayElapsed = 0.0f;
    float m_Position = 0.0f;
    int m_CompletedLoops = 0;
    bool m_IsPaused = false;
    bool m_IsKilled = false;
    bool m_IsNested = false;
    bool m_HasStarted = false;
};

}  // namespace engine::detail
