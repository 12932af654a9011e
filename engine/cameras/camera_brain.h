// The brain sits on the main camera and drives it from the live virtual camera, once a
// frame in the runtime's camera phase (after the after-frame steps, so it sees where
// everything ended up). A change of live camera blends from what was on screen to the new
// camera: the brain's default blend, or the first matching pair blend (exact pair, then
// from the old camera to any, then from any to the new one).
#pragma once

#include <vector>

#include "engine/cameras/camera_blend.h"
#include "engine/cameras/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {

class VirtualCamera;
namespace detail {
class CameraSystem;
}

class CameraBrain : public Component {
public:
    const CameraBlendDefinition& GetDefaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_DefaultBlend = blend; }
    std::vector<CameraPairBlend>& CustomBlends() { return m_CustomBlends; }
    // The blend used for a change from `from` to `to` (either may be null).
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // The virtual camera the brain followed in its last update, or null.
    VirtualCamera* GetLiveCamera() const { return m_Live.Get(); }
    bool IsBlending() const { return m_IsBlending; }
    // What the brain last gave the main camera.
    const CameraState& GetOutput() const { return m_Output; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CameraBrain>& t);

private:
    friend class detail::CameraSystem;
    void UpdateBrain(float deltaTime);
    void Apply(const CameraState& state);

    CameraBlendDefinition m_DefaultBlend;
    std::vector<CameraPairBlend> m_CustomBlends;

    Handle<VirtualCamera> m_Live;
    CameraState m_Output;
    bool m_HasOutput = false;
    bool m_IsBlending = false;
    // The outgoing camera while it lives, else a frozen copy of what was on screen.
    Handle<VirtualCamera> m_BlendFromCamera;
    CameraState m_BlendFromState;
    CameraBlendDefinition m_Blend;
    float m_BlendElapsed = 0.0f;
};

}  // namespace engine
