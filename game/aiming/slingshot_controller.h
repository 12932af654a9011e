// The slingshot: the pull (an animator float driven by a routine), the aim (the curve
// width from the slide, the preview and the turn of the pivot), the launch, and the making
// of each weapon group from its template. The hub passes it the touches while the level runs.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/weapons/weapon_type.h"

class DrawProjectile;
class PoolScript;
class WeaponManager;

class SlingshotController : public engine::Component {
public:
    // Gate of StartAiming, DragAim and Shoot.
    bool m_CanAim = false;
    // Template of a weapon group; it carries a WeaponManager.
    engine::Handle<engine::GameObject> m_WeaponManagerObject;
    // The group made last: waiting in the slingshot, or launched.
    engine::Handle<WeaponManager> m_WeaponManager;
    // The kind of the groups made from now on.
    ::WeaponType m_WeaponType = ::WeaponType::Bullet;
    // Raised at each launch; an event of this slingshot alone.
    engine::Event<> OnShoot;

    static void Reflect(engine::TypeBuilder<SlingshotController>& t);

    void Start() override;

    // Makes the next weapon group, waiting in the slingshot, and returns it. Needs nothing
    // that the first frame sets: the hub asks for the first group while it is being created.
    WeaponManager* InitializeWeaponGroup();
    // Starts the pull towards full.
    void StartAiming();
    // One aim step: curve width from the horizontal displacement, preview, pivot turn.
    void DragAim(engine::Vec2 _Displacement);
    // Locks aiming, releases the pull and launches the waiting group.
    void Shoot();

    // The two ends of the path, as the scene sets them.
    const engine::Handle<engine::Transform>& GetAimStart() const { return m_SlingshotAimStart; }
    const engine::Handle<engine::Transform>& GetTargetPosition() const { return m_TargetPosition; }
    const engine::GameObject* GetWeaponGroupTemplate() const { return m_WeaponManagerObject.Get(); }
    float GetShootSpeed() const { return m_ShootSpeed; }
    // The speed a launch uses when m_ShootSpeed is not a positive number.
    static constexpr float kFallbackShootSpeed = 2.0f;

private:
    engine::Routine PullAnimation(float _NormalizedPullTarget, float _RateMultiplier);
    // Seconds to go from the current pull to the target at the given rate.
    float CalculatePullTime(float _TargetNormalizedZoomPosition, float _RateMultiplier) const;
    void SetPullAmount(float _NewPullAmount);
    void SetPullAnimation();
    // Where the preview would fade with the pull; it does nothing.
    void SetProjectileFade();
    // Stops the pull routine started last, and starts and keeps a new one.
    void RestartPull(float _NormalizedPullTarget, float _RateMultiplier);
    // The hub's shared pool; nothing reads it.
    PoolScript* m_Pool() const;

    engine::Handle<DrawProjectile> m_DrawProjectile;
    engine::Handle<engine::Animator> m_Animator;
    // The horizontal aim of the last aim step (displacement x + 0.01); it carries over
    // from shot to shot.
    float m_XCurve = 0.0f;
    engine::RoutineHandle m_AimRoutine;
    float m_CurrentPullAmount = 0.0f;
    // Full pulls per second at rate multiplier 1.
    float m_PullRate = 5.0f;
    // Maps the linear pull progress to the pull amount.
    engine::AnimationCurve m_PullTween;
    engine::Handle<engine::Transform> m_SlingshotPivot;
    engine::Handle<engine::Transform> m_SlingshotAimStart;
    engine::Handle<engine::Transform> m_TargetPosition;
    engine::Handle<engine::Transform> m_WeaponPosition;
    // Forward speed of a launched group.
    float m_ShootSpeed = kFallbackShootSpeed;
};
