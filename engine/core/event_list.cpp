/*
 * Runs a designer-set list of calls by looking each operation up by name on its target's type, and
 * hands out the ids that event tokens carry.
 */
#include "engine/core/event_list.h"

#include "engine/core/event.h"

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// Counting starts at 1 because a token with id 0 tests false.
std::uint64_t detail::NextEventTokenId() {
    static std::uint64_t next = 1;
    return next++;
}

void EventList::Invoke() const {
    // A binding may change the list (a click that reloads the scene): run a copy.
    const std::vector<EventBinding> snapshot = bindings;
    for (const EventBinding& b : snapshot) {
        Component* target = b.target.Get();
        if (!target) continue;
        const ObjectType* type = target->GetType();
        const Operation* op = type ? type->FindOperation(b.operation) : nullptr;
        if (!op) {
            Debug::LogWarning("event list: " + (type ? type->name : std::string("?")) + " has no operation \"" +
                              b.operation + "\"");
            continue;
        }
        op->call(target, b.argument);
    }
    // Copied after the bindings have run, so a listener added by a binding is still called in this
    // pass.
    const auto listeners = m_Listeners;
    for (const auto& l : listeners) l();
}

}  // namespace engine
