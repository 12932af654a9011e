// The enabled animators of the current runtime, evaluated once per frame in its
// animation phase, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace engine::detail {

class AnimatorSystem {
public:
    // Made (and hooked into the current runtime's frame) on first use; it goes with that
    // runtime's hooks.
    static AnimatorSystem& Current();
    // The current runtime's system if one was made, else null.
    static AnimatorSystem* Existing();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    // One frame of game time for every animator enabled before it began.
    void Step();

private:
    std::vector<Handle<Animator>> m_Animators;
};

}  // namespace engine::detail
