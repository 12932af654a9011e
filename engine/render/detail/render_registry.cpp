/*
 * Files each renderer under its kind and stores its list position in the renderer itself, so that
 * removal needs no search.
 */
#include "engine/render/detail/render_registry.h"

namespace engine::detail {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry s_Registry;
    return s_Registry;
}

void RenderRegistry::Add(Renderer& r) {
    if (r.m_RegistrySlot >= 0) return;
    auto& list = m_Renderers[static_cast<int>(r.m_Kind)];
    r.m_RegistrySlot = static_cast<int>(list.size());
    list.push_back(&r);
}

void RenderRegistry::Remove(Renderer& r) {
    if (r.m_RegistrySlot < 0) return;
    auto& list = m_Renderers[static_cast<int>(r.m_Kind)];
    Renderer* last = list.back();
    list[static_cast<std::size_t>(r.m_RegistrySlot)] = last;
    last->m_RegistrySlot = r.m_RegistrySlot;
    list.pop_back();
    // Comes last: when r is itself the last entry, the lines above write its old slot back.
    r.m_RegistrySlot = -1;
}

}  // namespace engine::detail
