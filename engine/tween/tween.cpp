/*
 * Forwards handle calls to a tween that the handle does not own. Calls that change a tween first
 * go through Lock, which yields a strong pointer for the length of the call, or null if the tween
 * is gone or dead. Setters return the handle either way, so a chain on a dead handle runs through
 * harmlessly.
 */
#include "engine/tween/tween.h"

#include "engine/tween/detail/sequence_tween.h"
#include "engine/tween/detail/tween_base.h"

namespace engine {

// A dead tween can still be in memory while something holds it, so a successful lock alone is not
// enough.
std::shared_ptr<detail::TweenBase> TweenHandle::Lock() const {
    auto t = m_Tween.lock();
    return t && t->IsAlive() ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) {
        t->Settings().ease = ease;
        // Drops a curve set earlier, so that the named ease replaces it.
        t->Settings().easeCurve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    // The tween gets its own copy, so the caller's curve may change or go away afterwards.
    if (auto t = Lock()) t->Settings().easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = Lock()) {
        t->Settings().loops = loops;
        t->Settings().loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Lock()) t->Settings().delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (auto t = Lock()) t->Settings().clock = clock;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->Settings().onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->Settings().onStepComplete = std::move(callback);
    return *this;
}

// A tween inside a sequence plays on the sequence's clock: only the sequence pauses,
// plays or kills it.
void TweenHandle::Pause() {
    if (auto t = Lock(); t && !t->IsNested()) t->SetPaused(true);
}

void TweenHandle::Play() {
    if (auto t = Lock(); t && !t->IsNested()) t->SetPaused(false);
}

void TweenHandle::Kill() {
    if (auto t = Lock(); t && !t->IsNested()) t->Kill();
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

bool TweenHandle::IsPlaying() const {
    auto t = Lock();
    return t && !t->IsPaused();
}

// Skips the IsAlive test, so the count of an ended tween stays readable until the object is freed;
// then it is 0.
int TweenHandle::CompletedLoops() const {
    auto t = m_Tween.lock();
    return t ? t->CompletedLoops() : 0;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    auto self = Lock();
    auto child = tween.Lock();
    // The cast is unchecked: a SequenceHandle must only ever be made around a SequenceTween.
    if (self && child) static_cast<detail::SequenceTween&>(*self).Append(std::move(child));
    return *this;
}

}  // namespace engine
