/*
 * Builds each kind of tween, hands it to the current TweenManager and returns a weak handle to it.
 * Targets are passed by reference and end values are fixed here, while start values are read
 * later, when the tween starts. Since a tween is already with the manager when its handle comes
 * back, settings chained on the handle reach it before its next step.
 */
#include "engine/tween/tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/detail/sequence_tween.h"
#include "engine/tween/detail/tween_manager.h"
#include "engine/tween/detail/value_tweens.h"

namespace engine {

namespace {

template <class T, class... A>
TweenHandle Launch(A&&... args) {
    auto tween = std::make_shared<T>(std::forward<A>(args)...);
    // Taken before the move below, which leaves `tween` empty.
    std::weak_ptr<detail::TweenBase> weak = tween;
    detail::TweenManager::Current().Add(std::move(tween));
    return TweenHandle(std::move(weak));
}

}  // namespace

TweenHandle Tweens::Move(Transform& target, const Vec3& end, float duration) {
    using T = detail::ValueTween<Vec3, detail::WorldPositionAccess>;
    return Launch<T>(HandleBase(&target), detail::WorldPositionAccess{&target}, end, duration);
}

TweenHandle Tweens::MoveY(Transform& target, float endY, float duration) {
    using T = detail::ValueTween<float, detail::WorldYAccess>;
    return Launch<T>(HandleBase(&target), detail::WorldYAccess{&target}, endY, duration);
}

// The angles become a quaternion at once, and that keeps no count of turns: 370 degrees ends like
// 10, and 360 like 0, so a full spin needs several tweens.
TweenHandle Tweens::Rotate(Transform& target, const Vec3& endDegrees, float duration) {
    return Launch<detail::RotateTween>(target, EulerToQuat(endDegrees), duration);
}

TweenHandle Tweens::Scale(Transform& target, const Vec3& end, float duration) {
    using T = detail::ValueTween<Vec3, detail::LocalScaleAccess>;
    return Launch<T>(HandleBase(&target), detail::LocalScaleAccess{&target}, end, duration);
}

// Both functions are moved into the tween, so whatever they capture lives as long as it does.
TweenHandle Tweens::Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration) {
    using T = detail::ValueTween<float, detail::FloatAccess>;
    return Launch<T>(HandleBase(&owner), detail::FloatAccess{std::move(get), std::move(set)}, end, duration);
}

TweenHandle Tweens::Path(Transform& target, std::vector<Vec3> points, float duration, const PathOptions& options) {
    return Launch<detail::PathTween>(target, std::move(points), duration, options);
}

// Does the steps of Launch by hand because the result must be a SequenceHandle, which alone offers
// Append. A null owner is allowed.
SequenceHandle Tweens::Sequence(Object* owner) {
    auto sequence = std::make_shared<detail::SequenceTween>(HandleBase(owner));
    std::weak_ptr<detail::TweenBase> weak = sequence;
    detail::TweenManager::Current().Add(std::move(sequence));
    return SequenceHandle(std::move(weak));
}

TweenHandle Tweens::DelayedCall(Object& owner, float seconds, std::function<void()> callback, TweenClock clock) {
    TweenHandle h = Launch<detail::TimerTween>(HandleBase(&owner), seconds);
    // The wait is the timer's duration and the callback its completion, so killing the handle
    // cancels the call.
    h.SetClock(clock).OnComplete(std::move(callback));
    return h;
}

int Tweens::ActiveCount() { return detail::TweenManager::Current().ActiveCount(); }

}  // namespace engine
