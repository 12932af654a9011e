/*
 * Gives each object a rising id and an anchor holding one reference for the object itself.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Anchor(new detail::Anchor{this, 1}) {}

Object::~Object() {
    m_Anchor->target = nullptr;
    detail::Release(m_Anchor);
}

}  // namespace engine
