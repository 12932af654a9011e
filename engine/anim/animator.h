// Drives named children of its object from float and bool parameters, through the
// controller stored in its fields (see animator_controller.h). It runs in the engine's
// animation phase, after the tweens. A disabled animator leaves the pose as it stands and
// its clock stops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {

class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& t);

    // Setting a parameter the controller does not declare adds it.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    // 0 and false for a parameter never declared nor set.
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // The name of the state playing, "" when none.
    const std::string& GetCurrentStateName() const;
    // Seconds since the current state began (while enabled).
    float GetStateTime() const { return m_StateTime; }

    // Moves the pose on by `seconds`: the animation phase calls it.
    void Evaluate(float seconds);

    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    // Seconds over which a new state blends in from the pose it found.
    float m_TransitionTime = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        std::string name;
        float number = 0.0f;
        bool flag = false;
    };
    Value* FindValue(std::string_view name);
    const Value* FindValue(std::string_view name) const;
    Value& ValueFor(std::string_view name);
    int ChooseState() const;
    void EnterState(int index);
    Transform* Bone(const std::string& name);
    Vec3 ReadChannel(Transform& bone, AnimatorChannel channel) const;
    void WriteChannel(Transform& bone, AnimatorChannel channel, const Vec3& value, const Vec3* from, float blend);

    std::vector<Value> m_Values;
    int m_Current = -2;
    float m_StateTime = 0.0f;
    // The pose found when the current state began, per track, for the blend into it.
    std::vector<Vec3> m_TransitionFrom;
    struct BoneSlot {
        std::string name;
        Handle<Transform> transform;
    };
    std::vector<BoneSlot> m_Bones;
    bool m_IsRegistered = false;
};

}  // namespace engine
