/*
 * Computes a camera's state at most once per frame: place, then turn, then a closing stage, with
 * the object's extensions called after each. All of them work in m_State, which also holds the
 * last frame's place and turn for damping to start from. m_HasState and m_LastUpdateFrame decide
 * whether a call is skipped, damped or set in place. Enabling lists the camera with CameraSystem,
 * which FindLive asks for the live one.
 */
#include "engine/cameras/virtual_camera.h"

#include <cmath>

#include "engine/cameras/camera_extension.h"
#include "engine/cameras/detail/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera, engine::Component)

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("m_Priority", &VirtualCamera::m_Priority)
        .Field("m_Follow", &VirtualCamera::m_Follow)
        .Field("m_LookAt", &VirtualCamera::m_LookAt)
        .Field("m_Lens", &VirtualCamera::m_Lens)
        .Field("m_FollowOffset", &VirtualCamera::m_FollowOffset)
        .Field("m_FollowDamping", &VirtualCamera::m_FollowDamping)
        .Field("m_LookAtOffset", &VirtualCamera::m_LookAtOffset)
        .Field("m_AimDamping", &VirtualCamera::m_AimDamping);
}

void VirtualCamera::OnEnable() { detail::CameraSystem::Current().Add(*this); }

void VirtualCamera::OnDisable() {
    if (auto* system = detail::CameraSystem::Find()) system->Remove(*this);
}

VirtualCamera* VirtualCamera::FindLive() {
    auto* system = detail::CameraSystem::Find();
    return system ? system->FindLive() : nullptr;
}

namespace {
// The share of the way left that a damped value covers in `dt`.
float DampShare(float dampingSeconds, float dt) {
    // Tested before the time step, so an undamped camera reaches its place even when no time
    // passes, and the division below never sees zero.
    if (dampingSeconds <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    // Exponential, so two short steps leave the same remainder as one long step and the pace does
    // not depend on the frame rate. With dt equal to the damping time the share is 1 - 1/e, about
    // 0.63.
    return 1.0f - std::exp(-dt / dampingSeconds);
}
}  // namespace

void VirtualCamera::UpdateCameraState(float deltaTime) {
    const int frame = Time::FrameCount();
    // Several brains, or the two sides of a blend, may ask for the same camera in one frame; a
    // second pass would damp it twice.
    if (m_HasState && m_LastUpdateFrame == frame) return;
    const bool damps = m_HasState && m_LastUpdateFrame == frame - 1;
    m_LastUpdateFrame = frame;
    m_HasState = true;

    const Transform* own = GetTransform();
    CameraState& s = m_State;
    // Lens and up direction are reset each frame, so what an extension adds to them does not pile
    // up.
    s.lens = m_Lens;
    s.referenceUp = axis::kUp;

    if (const Transform* follow = m_Follow.Get()) {
        const Vec3 place = follow->GetPosition() + m_FollowOffset;
        if (damps) {
            // Starts from last frame's place, including what extensions wrote there. From 4
            // towards 10 with a share of 0.5 gives 7.
            for (int i = 0; i < 3; ++i)
                s.rawPosition[i] += (place[i] - s.rawPosition[i]) * DampShare(m_FollowDamping[i], deltaTime);
        } else {
            s.rawPosition = place;
        }
    } else {
        s.rawPosition = own->GetPosition();
    }
    RunExtensions(CameraStage::Body, deltaTime);

    s.hasLookAt = false;
    if (const Transform* lookAt = m_LookAt.Get()) {
        s.hasLookAt = true;
        s.lookAtPoint = lookAt->GetPosition() + m_LookAtOffset;
        const Vec3 direction = s.lookAtPoint - s.rawPosition;
        // Standing on the point itself gives no direction: keep the last turn.
        if (glm::dot(direction, direction) > 1e-12f) {
            const Quat turn = LookRotation(direction, s.referenceUp);
            s.rawOrientation = damps ? Nlerp(s.rawOrientation, turn, DampShare(m_AimDamping, deltaTime)) : turn;
        } else if (!damps) {
            // Without a usable last turn, the camera's own transform supplies one.
            s.rawOrientation = own->GetRotation();
        }
    } else {
        s.rawOrientation = own->GetRotation();
    }
    RunExtensions(CameraStage::Aim, deltaTime);
    RunExtensions(CameraStage::Finalize, deltaTime);
}

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    const auto& components = GetGameObject()->GetAllComponents();
    // By index, and without copying the list: this runs three times a frame.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* extension = dynamic_cast<CameraExtension*>(c))
            extension->PostPipelineStageCallback(*this, stage, m_State, deltaTime);
    }
}

}  // namespace engine
