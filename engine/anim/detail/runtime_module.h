// State a module keeps for the current runtime and steps in one phase of its frame (the
// animators, the tweens). The runtime's hook holds the only strong reference, so the state
// goes with that runtime and the next runtime starts afresh.
#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace engine::detail {

// The state in `slot` if its runtime still runs, else a new one hooked into `phase` of
// the current runtime, where its Step() runs once a frame.
template <class T>
T& CurrentModule(std::weak_ptr<T>& slot, Phase phase) {
    if (auto live = slot.lock()) return *live;
    auto state = std::make_shared<T>();
    slot = state;
    Runtime::Current().AddHook(phase, [state] { state->Step(); });
    return *state;
}

}  // namespace engine::detail
