// Making tweens. Every tween is bound to its target (or, for a float tween and a delayed
// call, to an owner): when that is destroyed, or its scene unloaded, the tween dies
// without a sound. New tweens play at once; they advance once per frame in the engine's
// tween phase, in the order they were made, so a later tween on the same property wins.
// Deactivating the target does not pause them. Unless told otherwise they count game
// time and ease with OutQuad.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/conventions.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // World position to `end`.
    static TweenHandle Move(Transform& target, const Vec3& end, float duration);
    // World y to `endY`; x and z stay whatever they are in each step.
    static TweenHandle MoveY(Transform& target, float endY, float duration);
    // World rotation to the euler angles `endDegrees`, the shortest way.
    static TweenHandle Rotate(Transform& target, const Vec3& endDegrees, float duration);
    // Local scale to `end` (a rect transform's scale too).
    static TweenHandle Scale(Transform& target, const Vec3& end, float duration);
    // A float read through `get` when the tween starts and written through `set` each
    // step; bound to `owner`, which `get` and `set` may use.
    static TweenHandle Float(Object& owner, std::function<float()> get, std::function<void(float)> set,
                             float end, float duration);
    // Along a Catmull-Rom path from the target's world position when the tween starts
    // through `points` (world); the ease runs along the path's length.
    static TweenHandle Path(Transform& target, std::vector<Vec3> points, float duration,
                            const PathOptions& options = {});
    // An empty sequence; optionally bound to `owner` as well as to its tweens' targets.
    static SequenceHandle Sequence(Object* owner = nullptr);
    // Calls `callback` after `seconds` of the given clock, unless `owner` goes first.
    static TweenHandle DelayedCall(Object& owner, float seconds, std::function<void()> callback,
                                   TweenClock clock = TweenClock::GameTime);

    // Tweens and delayed calls alive right now (not counting those inside sequences).
    static int ActiveCount();
};

}  // namespace engine
