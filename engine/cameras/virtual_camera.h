// A virtual camera: a way of looking at the scene that the brain on the main camera can
// take over. Of the enabled virtual cameras the one with the highest priority is live; of
// equal priorities the one enabled most recently. Each frame the brain runs the live
// camera's pipeline: the body stage places it (at the follow target plus an offset, with
// damping; at its own transform without a target), the aim stage turns it (towards the
// look-at target, with damping; as its own transform without one), and the finalize stage
// closes it; after each stage the camera's extensions may adjust the state.
//
// We wrote our own because none of the libraries we build on offers camera rigs, and
// these need to live in our component model and scene files.
#pragma once

#include <cstdint>

#include "engine/cameras/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

class VirtualCamera : public Component {
public:
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    // Null leaves the camera without that target.
    Transform* GetFollow() const { return m_Follow.Get(); }
    void SetFollow(Transform* target) { m_Follow = target; }
    Transform* GetLookAt() const { return m_LookAt.Get(); }
    void SetLookAt(Transform* target) { m_LookAt = target; }

    const LensSettings& GetLens() const { return m_Lens; }
    void SetLens(const LensSettings& lens) { m_Lens = lens; }
    // World offset from the follow target to the camera.
    const Vec3& GetFollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(const Vec3& offset) { m_FollowOffset = offset; }
    // Per axis, seconds in which the camera covers about two thirds of the way left to
    // its place; 0 keeps it on its place.
    const Vec3& GetFollowDamping() const { return m_FollowDamping; }
    void SetFollowDamping(const Vec3& seconds) { m_FollowDamping = seconds; }
    // World offset from the look-at target to the point aimed at.
    const Vec3& GetLookAtOffset() const { return m_LookAtOffset; }
    void SetLookAtOffset(const Vec3& offset) { m_LookAtOffset = offset; }
    // As the follow damping, for the turn towards the look-at target.
    float GetAimDamping() const { return m_AimDamping; }
    void SetAimDamping(float seconds) { m_AimDamping = seconds; }

    // Runs the pipeline once a frame (later calls in the same frame do nothing). Damping
    // starts from the last frame's state; a camera that missed a frame starts in place.
    void UpdateCameraState(float deltaTime);
    // The state of the last update.
    const CameraState& GetState() const { return m_State; }
    // The next update places and turns the camera without damping.
    void InvalidateState() { m_HasState = false; }

    // The live virtual camera of the running scenes, or null.
    static VirtualCamera* FindLive();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<VirtualCamera>& t);

private:
    void RunExtensions(CameraStage stage, float deltaTime);

    int m_Priority = 0;
    Handle<Transform> m_Follow;
    Handle<Transform> m_LookAt;
    LensSettings m_Lens;
    Vec3 m_FollowOffset{0.0f, 3.0f, -8.0f};
    Vec3 m_FollowDamping{0.0f};
    Vec3 m_LookAtOffset{0.0f};
    float m_AimDamping = 0.0f;

    CameraState m_State;
    bool m_HasState = false;
    int m_LastUpdateFrame = -1;
};

}  // namespace engine
