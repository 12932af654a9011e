// A designer-set list of calls, as a button's click list: each binding names a target
// component, one of its bindable operations and an optional constant argument. Code may
// add listeners at run time; those are not stored and never copied.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;

struct EventArgument {
    enum class Kind { None, Int, Float, Bool, String, Object };
    Kind kind = Kind::None;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;
    Handle<Object> objectValue;
    bool operator==(const EventArgument& o) const {
        return kind == o.kind && intValue == o.intValue && floatValue == o.floatValue &&
               boolValue == o.boolValue && stringValue == o.stringValue &&
               objectValue.GetObject() == o.objectValue.GetObject();
    }
};

struct EventBinding {
    Handle<Component> target;
    std::string operation;
    EventArgument argument;
    bool operator==(const EventBinding& o) const {
        return target.GetObject() == o.target.GetObject() && operation == o.operation &&
               argument == o.argument;
    }
};

class EventList {
public:
    std::vector<EventBinding> bindings;

    EventList() = default;
    EventList(const EventList& o) : bindings(o.bindings) {}
    EventList& operator=(const EventList& o) {
        bindings = o.bindings;
        return *this;
    }
    bool operator==(const EventList& o) const { return bindings == o.bindings; }

    void AddListener(std::function<void()> listener) { m_Listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    std::size_t ListenerCount() const { return m_Listeners.size(); }
    // Runs the bindings in order (skipping targets that are gone or operations that do
    // not exist, with a warning), then the run-time listeners in the order added.
    void Invoke() const;

private:
    std::vector<std::function<void()>> m_Listeners;
};

}  // namespace engine
