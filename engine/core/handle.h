// Weak handles to engine objects: a handle tests false once its target is destroyed, so
// a member that can outlive what it points at never dangles.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(const Object* o) : m_Anchor(o ? o->GetAnchor() : nullptr) {
        detail::Retain(m_Anchor);
        if (o && o->IsDestroyed()) Reset();
    }
    HandleBase(const HandleBase& o) : m_Anchor(o.m_Anchor) { detail::Retain(m_Anchor); }
    HandleBase(HandleBase&& o) noexcept : m_Anchor(std::exchange(o.m_Anchor, nullptr)) {}
    HandleBase& operator=(const HandleBase& o) {
        if (this != &o) {
            detail::Retain(o.m_Anchor);
            detail::Release(m_Anchor);
            m_Anchor = o.m_Anchor;
        }
        return *this;
    }
    HandleBase& operator=(HandleBase&& o) noexcept {
        if (this != &o) {
            detail::Release(m_Anchor);
            m_Anchor = std::exchange(o.m_Anchor, nullptr);
        }
        return *this;
    }
    ~HandleBase() { detail::Release(m_Anchor); }

    Object* GetObject() const { return m_Anchor ? m_Anchor->target : nullptr; }
    void Reset() {
        detail::Release(m_Anchor);
        m_Anchor = nullptr;
    }
    // True when the handle was set, whether or not its target still lives.
    bool IsSet() const { return m_Anchor != nullptr; }
    // Who the handle names, alive or not: the same for every handle to one target, also
    // after it is destroyed, and null for an empty handle. For maps keyed by handles.
    const void* GetIdentity() const { return m_Anchor; }
    bool operator==(const HandleBase& o) const { return GetObject() == o.GetObject(); }

private:
    detail::Anchor* m_Anchor = nullptr;
};

template <class T>
class Handle : public HandleBase {
public:
    using Target = T;
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* t) : HandleBase(t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : HandleBase(o) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }
    bool operator==(const T* t) const { return Get() == t; }
    bool operator==(const Handle& o) const { return GetObject() == o.GetObject(); }
};

}  // namespace engine
