// Handles to running tweens. A handle is weak: once its tween has completed or been
// killed, or its target destroyed, every call on it does nothing.
//
//   TweenHandle door = Tweens::Move(*gate, end, 2.0f).SetEase(Ease::InOutSine)
//                          .SetLoops(-1, LoopType::Yoyo);
//   door.Pause(); ... door.Play();
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

namespace detail {
class TweenBase;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenBase> tween) : m_Tween(std::move(tween)) {}

    // Settings; they take effect from the tween's next step, so set them where it is made.
    TweenHandle& SetEase(Ease ease);
    // The ease becomes `curve` evaluated at the fraction of the way.
    TweenHandle& SetEase(const AnimationCurve& curve);
    // `loops` plays in all (-1 for endless).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetClock(TweenClock clock);
    // Runs once when the last loop ends; never after a kill or when the target went.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs at the end of every loop, the last one included (before OnComplete).
    TweenHandle& OnStepComplete(std::function<void()> callback);

    // Holds the tween where it stands in time and direction.
    void Pause();
    // Plays a paused tween on from where it stood.
    void Play();
    // Ends the tween where it stands, without completing it.
    void Kill();

    // Neither completed, killed, nor bereft of its target.
    bool IsActive() const;
    bool IsPlaying() const;
    int CompletedLoops() const;

protected:
    friend class SequenceHandle;
    std::shared_ptr<detail::TweenBase> Lock() const;
    std::weak_ptr<detail::TweenBase> m_Tween;
};

// A sequence plays the tweens appended to it one after another; loops, pause, play and
// kill apply to it as a whole (not to the tweens in it). It starts playing as soon as it
// is made, and its own ease is Linear unless set. A tween in it reads its start values
// when the sequence first reaches it and keeps them for every loop; its own loops play
// Restart or Yoyo (Incremental ones as Restart, endless ones once), and its callbacks
// do not run.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    using TweenHandle::TweenHandle;

    // Moves `tween` into the sequence, after the ones already there. A tween can belong to
    // one sequence only; appending it again does nothing.
    SequenceHandle& Append(const TweenHandle& tween);
};

}  // namespace engine
