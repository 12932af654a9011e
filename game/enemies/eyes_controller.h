// The cartoon eyes of an enemy: they follow a look target within per-axis limits, blink
// for a second of real time at a survived hit, turn to crosses at death, and against an
// enemy of the chicken kind look from chicken to chicken.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

class Weapon;

class EyesController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EyesController>& t);

    void LookAtTarget(engine::Transform* _TargetTransform);
    engine::Transform* GetLookTarget() const { return m_LookTarget.Get(); }
    // Turns the chicken round on (once) and adds the weapon to it.
    void AddEyeTarget(Weapon* _TargetWeapon);
    // The blink of a survived hit.
    void OnHitEyes();
    void DeadEyes();

    void Start() override;
    void Update() override;

private:
    void EnableEyes();
    // The eyeballs, or the closed eyes of a blink.
    void ShowOpenEyes(bool open);
    void LookStep();
    void LoopStep();

    engine::Handle<engine::Transform> m_LookTarget;
    engine::Quat m_InitialEyeRotation{1, 0, 0, 0};
    bool m_EyesDead = false;
    bool m_EyesHit = false;
    bool m_EyesLoopWeapons = false;
    std::vector<engine::Handle<Weapon>> m_LoopWeapons;
    std::int32_t m_LoopIndex = 0;
    float m_LoopTime = 1.0f;
    float m_StartTime = 0.0f;
    engine::Handle<engine::Transform> m_EyeLeft;
    engine::Handle<engine::Transform> m_EyeRight;
    engine::Handle<engine::GameObject> m_CrossLeft;
    engine::Handle<engine::GameObject> m_CrossRight;
    engine::Handle<engine::GameObject> m_EyebrowLeft;
    engine::Handle<engine::GameObject> m_EyebrowRight;
    engine::Handle<engine::GameObject> m_BlinkLeft;
    engine::Handle<engine::GameObject> m_BlinkRight;
    // Limits of each eyeball's local euler angles, per axis, on the 0..360 scale.
    engine::Vec3 m_MinRotation{0.0f};
    engine::Vec3 m_MaxRotation{0.0f};
};
