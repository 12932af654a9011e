#include "engine/cameras/detail/camera_system.h"

#include <algorithm>
#include <memory>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine::detail {

namespace {
// Held strongly only by the runtime's hook, so that it goes with that runtime.
std::weak_ptr<CameraSystem> g_Current;
const Runtime* g_Runtime = nullptr;
}  // namespace

CameraSystem& CameraSystem::Current() {
    Runtime& rt = Runtime::Current();
    if (auto live = g_Current.lock(); live && g_Runtime == &rt) return *live;
    auto system = std::make_shared<CameraSystem>();
    g_Current = system;
    g_Runtime = &rt;
    rt.AddHook(Phase::Cameras, [system] { system->Step(); });
    return *system;
}

CameraSystem* CameraSystem::Find() {
    if (!Runtime::Exists()) return nullptr;
    auto live = g_Current.lock();
    return live && g_Runtime == &Runtime::Current() ? live.get() : nullptr;
}

void CameraSystem::Add(VirtualCamera& camera) {
    Remove(camera);
    m_Cameras.emplace_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
    std::erase_if(m_Cameras, [&](const Handle<VirtualCamera>& h) { return !h || h.Get() == &camera; });
}

void CameraSystem::Add(CameraBrain& brain) {
    Remove(brain);
    m_Brains.emplace_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
    std::erase_if(m_Brains, [&](const Handle<CameraBrain>& h) { return !h || h.Get() == &brain; });
}

VirtualCamera* CameraSystem::FindLive() const {
    VirtualCamera* live = nullptr;
    // Later entries were enabled later, so >= hands a tie to the most recent.
    for (const auto& h : m_Cameras) {
        VirtualCamera* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!live || c->GetPriority() >= live->GetPriority()) live = c;
    }
    return live;
}

void CameraSystem::Step() {
    const float dt = Time::DeltaTime();
    // By index: a brain's camera extensions may enable or disable other brains.
    for (std::size_t i = 0; i < m_Brains.size(); ++i) {
        CameraBrain* brain = m_Brains[i].Get();
        if (brain && brain->IsActiveAndEnabled()) brain->UpdateBrain(dt);
    }
}

}  // namespace engine::detail
