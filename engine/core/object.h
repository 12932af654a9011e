// Base of everything the engine hands out by handle: game objects, components and data
// assets. An object's anchor outlives it, so that handles can tell it is gone.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and the handles to it. Single-threaded by design: the whole
// game runs on the main thread, so the count is a plain integer.
struct Anchor {
    Object* target = nullptr;
    std::uint32_t refs = 0;
};
inline void Retain(Anchor* a) {
    if (a) ++a->refs;
}
inline void Release(Anchor* a) {
    if (a && --a->refs == 0) delete a;
}
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::uint64_t GetInstanceId() const { return m_InstanceId; }
    // True from the moment Destroy was called, although the memory lives on to the
    // end of the frame.
    bool IsDestroyed() const { return m_Anchor->target == nullptr; }

    detail::Anchor* GetAnchor() const { return m_Anchor; }

protected:
    // Cuts every handle loose; called by the engine when the object is destroyed.
    void DetachHandles() { m_Anchor->target = nullptr; }
    friend class Runtime;
    friend class Scene;

private:
    std::string m_Name;
    std::uint64_t m_InstanceId;
    detail::Anchor* m_Anchor;
};

}  // namespace engine
