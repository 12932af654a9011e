// Blends a figure between its animation and its ragdoll. Each ragdoll part is a rigid body
// paired with the bone it stands for; the designer's named states say whether the bodies
// follow the animation (kinematic, pinned to their bones) or fall under physics (dynamic,
// the bones then follow the bodies), and for a falling state how strongly each body is
// still pulled back to the pose it had when the state began. Runs after animation and
// before the biped IK.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"

namespace engine {

enum class RagdollMode {
    // Bodies are kinematic and copy their bones' poses.
    Kinematic,
    // Bodies move under physics and the bones copy theirs.
    Dynamic,
};

struct RagdollMixerState {
    std::string name;
    RagdollMode mode = RagdollMode::Kinematic;
    // Dynamic only: 0 lets the bodies fall freely, 1 holds them at the pose of the
    // moment the state began.
    float pinWeight = 0.0f;

    static void Reflect(StructBuilder<RagdollMixerState>& b) {
        b.Field("name", &RagdollMixerState::name)
            .Field("mode", &RagdollMixerState::mode)
            .Field("pinWeight", &RagdollMixerState::pinWeight);
    }
};

struct RagdollPart {
    Handle<Rigidbody> body;
    Handle<Transform> bone;

    static void Reflect(StructBuilder<RagdollPart>& b) {
        b.Field("body", &RagdollPart::body).Field("bone", &RagdollPart::bone);
    }
};

class RagdollMixer : public Component {
public:
    static void Reflect(TypeBuilder<RagdollMixer>& t);

    // Begins the named state. Asking for the state already current changes nothing; an
    // unknown name is reported and changes nothing. Returns whether the name is known.
    bool TransitionTo(const std::string& name);
    // "" before the first transition.
    const std::string& GetCurrentStateName() const;

    // One frame of the current state; the engine's ragdoll phase calls it.
    void Solve();

    std::vector<RagdollPart> m_Parts;
    std::vector<RagdollMixerState> m_States;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PinPose {
        Vec3 position{0.0f};
    };
    void EnterState(int index);
    void FollowBones();
    void FollowBodies(float pinWeight);

    int m_Current = -1;
    std::vector<PinPose> m_PinPoses;
    // Parts ordered parents first, so that a bone set from its body is not moved again
    // by its parent afterwards.
    std::vector<std::size_t> m_ParentsFirst;
    bool m_IsRegistered = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RagdollMode, {"Kinematic", 0}, {"Dynamic", 1})
