/*
 * Keeps a list of handles to the enabled animators and evaluates them with the frame's delta time
 * on each Step.
 */
#include "engine/anim/detail/animator_system.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/detail/runtime_module.h"
#include "engine/core/time.h"

namespace engine::detail {

namespace {
std::weak_ptr<AnimatorSystem> g_Current;
}  // namespace

AnimatorSystem& AnimatorSystem::Current() { return CurrentModule(g_Current, Phase::Animation); }

AnimatorSystem* AnimatorSystem::Existing() { return g_Current.lock().get(); }

void AnimatorSystem::Add(Animator& animator) { m_Animators.emplace_back(&animator); }

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find_if(m_Animators.begin(), m_Animators.end(),
                           [&](const Handle<Animator>& h) { return h.Get() == &animator; });
    // Only empties the slot: erasing here would shift the list under Step if an animator is
    // disabled during it.
    if (it != m_Animators.end()) it->Reset();
}

void AnimatorSystem::Step() {
    const float seconds = Time::DeltaTime();
    // Animators added during the loop wait for the next step; indexing stays valid if the list
    // reallocates.
    const std::size_t count = m_Animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = m_Animators[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Evaluate(seconds);
    }
    std::erase_if(m_Animators, [](const Handle<Animator>& h) { return !h; });
}

}  // namespace engine::detail
