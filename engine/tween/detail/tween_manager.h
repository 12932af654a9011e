// The running tweens of the current runtime, advanced once per frame in its tween phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/detail/tween_base.h"

namespace engine::detail {

class TweenManager {
public:
    // The manager of the current runtime, made (and hooked into its frame) on first use.
    // A new runtime gets a new manager: the old one dies with the old runtime's hooks.
    static TweenManager& Current();

    void Add(std::shared_ptr<TweenBase> tween);
    // The runtime's tween phase: this frame's game and real time.
    void Step();
    // One frame: every tween made before this call, in creation order.
    void Update(float gameSeconds, float realSeconds);
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenBase>> m_Tweens;
};

}  // namespace engine::detail
