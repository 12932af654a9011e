// Multicast events. Handlers are added and removed by identity (an object and one of its
// member functions) or by a token for handlers that carry their own context. Raising
// calls a snapshot of the handlers in attach order, so handlers that attach or detach
// during a raise do not disturb it; raising with no handler does nothing.
//
//   static inline engine::Event<glm::vec2> OnSlide;      // class-wide
//   OnSlide.Add(this, &GameManager::DragTouch);
//   OnSlide.Remove(this, &GameManager::DragTouch);
//   OnSlide.Raise(displacement);
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// Names a handler that was added with its own context, for removing it later.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
std::uint64_t NextEventTokenId();
}

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class T, class... P>
    void Add(T* object, void (T::*member)(P...)) {
        Slot s;
        s.identity = IdentityOf(object, member);
        if constexpr (std::is_base_of_v<Object, T>) s.life = HandleBase(object);
        s.fn = [object, member](Args... a) { (object->*member)(a...); };
        Modify().push_back(std::move(s));
    }
    // Removes the most recently added matching handler; does nothing when none matches.
    template <class T, class... P>
    void Remove(T* object, void (T::*member)(P...)) {
        RemoveWhere([id = IdentityOf(object, member)](const Slot& s) { return s.identity == id; });
    }
    template <class T, class... P>
    bool IsAttached(T* object, void (T::*member)(P...)) const {
        const auto id = IdentityOf(object, member);
        return std::any_of(m_Slots->begin(), m_Slots->end(), [&](const Slot& s) { return s.identity == id; });
    }
    EventToken Add(Function fn) {
        Slot s;
        s.token = {detail::NextEventTokenId()};
        s.fn = std::move(fn);
        EventToken t = s.token;
        Modify().push_back(std::move(s));
        return t;
    }
    void Remove(EventToken token) {
        RemoveWhere([token](const Slot& s) { return s.token == token; });
    }
    bool IsAttached(EventToken token) const {
        return std::any_of(m_Slots->begin(), m_Slots->end(), [&](const Slot& s) { return s.token == token; });
    }
    void Clear() { Modify().clear(); }
    std::size_t HandlerCount() const { return m_Slots->size(); }

    void Raise(Args... args) const {
        if (m_Slots->empty()) return;
        // Holding the list keeps it alive and unchanged: edits during the raise copy it.
        const std::shared_ptr<std::vector<Slot>> snapshot = m_Slots;
        for (const Slot& s : *snapshot) {
            // A handler whose object has been destroyed is skipped rather than called on
            // memory that is about to go.
            if (s.life.IsSet() && !s.life.GetObject()) continue;
            s.fn(args...);
        }
    }

private:
    using Identity = std::array<std::byte, sizeof(void*) + 2 * sizeof(void*)>;
    struct Slot {
        Identity identity{};
        EventToken token;
        HandleBase life;
        Function fn;
    };

    template <class T, class M>
    static Identity IdentityOf(T* object, M member) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Identity id{};
        const void* p = object;
        std::memcpy(id.data(), &p, sizeof(void*));
        std::memcpy(id.data() + sizeof(void*), &member, sizeof(M));
        return id;
    }
    std::vector<Slot>& Modify() {
        if (m_Slots.use_count() > 1) m_Slots = std::make_shared<std::vector<Slot>>(*m_Slots);
        return *m_Slots;
    }
    template <class Pred>
    void RemoveWhere(Pred pred) {
        auto& v = *m_Slots;
        for (std::size_t i = v.size(); i-- > 0;) {
            if (pred(v[i])) {
                auto& m = Modify();
                m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Slot>> m_Slots = std::make_shared<std::vector<Slot>>();
};

}  // namespace engine
