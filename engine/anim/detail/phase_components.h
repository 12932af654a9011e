// The enabled components of one kind in the current runtime, stepped once a frame in one
// phase, in the order they were enabled. Shared by the solvers that run after animation.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/detail/runtime_module.h"
#include "engine/core/handle.h"

namespace engine::detail {

template <class T, Phase kPhase>
class PhaseComponents {
public:
    static PhaseComponents& Current() { return CurrentModule(Slot(), kPhase); }
    static PhaseComponents* Existing() { return Slot().lock().get(); }

    void Add(T& component) { m_Components.emplace_back(&component); }
    void Remove(T& component) {
        auto it = std::find_if(m_Components.begin(), m_Components.end(),
                               [&](const Handle<T>& h) { return h.Get() == &component; });
        if (it != m_Components.end()) it->Reset();
    }
    // Solves every component that was enabled before the step began.
    void Step() {
        const std::size_t count = m_Components.size();
        for (std::size_t i = 0; i < count; ++i) {
            T* c = m_Components[i].Get();
            if (c && c->IsActiveAndEnabled()) c->Solve();
        }
        std::erase_if(m_Components, [](const Handle<T>& h) { return !h; });
    }

private:
    static std::weak_ptr<PhaseComponents>& Slot() {
        static std::weak_ptr<PhaseComponents> slot;
        return slot;
    }
    std::vector<Handle<T>> m_Components;
};

// Registers `component` with its phase while it is enabled.
template <class T, Phase kPhase>
void JoinPhase(T& component, bool& isRegistered) {
    if (!isRegistered) PhaseComponents<T, kPhase>::Current().Add(component);
    isRegistered = true;
}
template <class T, Phase kPhase>
void LeavePhase(T& component, bool& isRegistered) {
    if (isRegistered)
        if (auto* list = PhaseComponents<T, kPhase>::Existing()) list->Remove(component);
    isRegistered = false;
}

}  // namespace engine::detail
