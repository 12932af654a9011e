/*
 * Steers the object it sits on from whichever virtual camera is live. CameraSystem::Step calls
 * UpdateBrain for brains that OnEnable has registered; it looks up the live camera, runs that
 * camera's pipeline and passes the state to Apply. When the live camera changes, BlendBetween
 * picks the blend, and later updates mix the outgoing picture with the new state until its time is
 * up. m_Output outlasts each update, so it can serve as the start of the next blend.
 */
#include "engine/cameras/camera_brain.h"

#include "engine/cameras/detail/camera_system.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain, engine::Component)

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("m_DefaultBlend", &CameraBrain::m_DefaultBlend).Field("m_CustomBlends", &CameraBrain::m_CustomBlends);
}

void CameraBrain::OnEnable() { detail::CameraSystem::Current().Add(*this); }

void CameraBrain::OnDisable() {
    // Find, unlike Current, does not install a system, so disabling a brain when its runtime has
    // none creates nothing.
    if (auto* system = detail::CameraSystem::Find()) system->Remove(*this);
}

namespace {
// An unset end stands for any camera; one that was set and has gone matches nothing.
bool Matches(const Handle<VirtualCamera>& end, const VirtualCamera* camera) {
    return end.IsSet() ? (camera && end.Get() == camera) : true;
}
}  // namespace

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const CameraPairBlend* fromAny = nullptr;
    const CameraPairBlend* anyTo = nullptr;
    for (const CameraPairBlend& b : m_CustomBlends) {
        const bool fromSet = b.m_From.IsSet(), toSet = b.m_To.IsSet();
        if (!Matches(b.m_From, from) || !Matches(b.m_To, to)) continue;
        // An exact pair wins wherever it stands in the list. With the entries A to any, any to B
        // and A to B, a change from A to B takes the third; without that one it takes the first.
        if (fromSet && toSet) return b.m_Blend;
        if (fromSet && !fromAny) fromAny = &b;
        if (toSet && !anyTo) anyTo = &b;
    }
    if (fromAny) return fromAny->m_Blend;
    if (anyTo) return anyTo->m_Blend;
    return m_DefaultBlend;
}

void CameraBrain::UpdateBrain(float deltaTime) {
    VirtualCamera* live = VirtualCamera::FindLive();
    if (live != m_Live.Get()) {
        const CameraBlendDefinition blend = BlendBetween(m_Live.Get(), live);
        // The first picture is cut to, as there is nothing to blend from. The test on the time
        // also keeps the division by m_Blend.m_Time below from dividing by zero.
        const bool blends = live && m_HasOutput && blend.m_Style != CameraBlendStyle::Cut && blend.m_Time > 0.0f;
        if (blends) {
            // Interrupting a blend starts the next one from the picture as it stands.
            m_BlendFromCamera = m_IsBlending ? Handle<VirtualCamera>() : m_Live;
            m_BlendFromState = m_Output;
            m_Blend = blend;
            m_BlendElapsed = 0.0f;
        }
        m_IsBlending = blends;
        m_Live = live;
    }
    // With no live camera the transform and lens stay as they were. m_Output stays too, so the
    // next camera can blend in from it.
    if (!live) {
        m_IsBlending = false;
        return;
    }
    live->UpdateCameraState(deltaTime);
    CameraState out = live->GetState();
    if (m_IsBlending) {
        if (VirtualCamera* from = m_BlendFromCamera.Get(); from && from->IsActiveAndEnabled()) {
            from->UpdateCameraState(deltaTime);
            m_BlendFromState = from->GetState();
        }
        m_BlendElapsed += deltaTime;
        // Half a second into a two second blend gives t = 0.25, before the style shapes it.
        const float t = Clamp01(m_BlendElapsed / m_Blend.m_Time);
        out = BlendCameraStates(m_BlendFromState, out, EvaluateCameraBlend(m_Blend.m_Style, t));
        if (t >= 1.0f) {
            m_IsBlending = false;
            m_BlendFromCamera.Reset();
        }
    }
    m_Output = out;
    m_HasOutput = true;
    Apply(out);
}

void CameraBrain::Apply(const CameraState& state) {
    Transform* t = GetTransform();
    t->SetPosition(state.rawPosition);
    t->SetRotation(state.rawOrientation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.lens.m_FieldOfView);
        camera->SetNearClipPlane(state.lens.m_NearClipPlane);
        camera->SetFarClipPlane(state.lens.m_FarClipPlane);
    }
}

}  // namespace engine
