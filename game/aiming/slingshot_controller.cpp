#include "game/aiming/slingshot_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/equations.h"
#include "game/flow/game_manager.h"
#include "game/util/pool_script.h"
#include "game/weapons/weapon_manager.h"

ENGINE_REGISTER_COMPONENT(SlingshotController, engine::Component)

namespace {
constexpr float kAimOffset = 0.01f;
constexpr float kWidthPerAim = 10.0f;
// How far ahead of the slingshot the pivot looks along the path.
constexpr float kPivotLookAhead = 1.0f;
constexpr float kReleaseRate = 10.0f;
constexpr float kTurnBackDelay = 1.0f;
constexpr float kTurnBackSeconds = 1.0f;
}  // namespace

void SlingshotController::Reflect(engine::TypeBuilder<SlingshotController>& t) {
    t.Field("m_CanAim", &SlingshotController::m_CanAim)
        .Field("m_PullTween", &SlingshotController::m_PullTween)
        .Field("m_SlingshotPivot", &SlingshotController::m_SlingshotPivot)
        .Field("m_SlingshotAimStart", &SlingshotController::m_SlingshotAimStart)
        .Field("m_TargetPosition", &SlingshotController::m_TargetPosition)
        .Field("m_WeaponPosition", &SlingshotController::m_WeaponPosition)
        .Field("m_ShootSpeed", &SlingshotController::m_ShootSpeed)
        .Field("m_WeaponManagerObject", &SlingshotController::m_WeaponManagerObject, engine::kRequired)
        .Field("m_WeaponManager", &SlingshotController::m_WeaponManager)
        .Field("m_WeaponType", &SlingshotController::m_WeaponType)
        .Operation("InitializeWeaponGroup", &SlingshotController::InitializeWeaponGroup)
        .Operation("StartAiming", &SlingshotController::StartAiming)
        .Operation("Shoot", &SlingshotController::Shoot);
}

PoolScript* SlingshotController::m_Pool() const {
    GameManager* hub = GameManager::Instance();
    return hub ? hub->m_PoolScript.Get() : nullptr;
}

void SlingshotController::Start() {
    // Both may be missing on a bare slingshot (the hub's rigs built in code): it then aims
    // and shoots without pull pose or preview. The shipped prefab has both.
    m_Animator = GetComponent<engine::Animator>();
    m_DrawProjectile = GetComponent<DrawProjectile>();
}

WeaponManager* SlingshotController::InitializeWeaponGroup() {
    engine::GameObject* group = engine::Instantiate(m_WeaponManagerObject.Get(), m_WeaponPosition.Get());
    if (!group) return nullptr;
    group->GetTransform()->SetLocalPosition(engine::Vec3(0.0f));
    group->GetTransform()->SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    m_WeaponManager = group->GetComponent<WeaponManager>();
    if (!m_WeaponManager) {
        engine::Debug::LogError("SlingshotController: the group template \"" + group->GetName() + "\" has no WeaponManager");
        engine::Destroy(group);
        return nullptr;
    }
    m_WeaponManager->Initialize(m_WeaponType, false);
    return m_WeaponManager.Get();
}

void SlingshotController::StartAiming() {
    if (!m_CanAim) return;
    RestartPull(1.0f, 1.0f);
    if (m_DrawProjectile) m_DrawProjectile->ResetLine();
}

void SlingshotController::DragAim(engine::Vec2 _Displacement) {
    if (!m_CanAim) return;
    m_XCurve = _Displacement.x + kAimOffset;
    const float width = m_XCurve * kWidthPerAim;
    // A rig without its aim start or target (a bare test slingshot) keeps only the curve.
    if (!m_SlingshotAimStart || !m_TargetPosition) return;
    const engine::Vec3 start = m_SlingshotAimStart->GetPosition();
    const engine::Vec3 target = m_TargetPosition->GetPosition();
    if (m_DrawProjectile) m_DrawProjectile->DrawLine(start, target, width);
    if (!m_SlingshotPivot) return;
    const engine::Vec3 own = GetTransform()->GetPosition();
    const float z1 = own.z + kPivotLookAhead;
    const float x1 = Equations::CalculateParabolicXPosition(z1, start.z, target.z, width);
    m_SlingshotPivot->LookAt(engine::Vec3(x1, own.y, z1), engine::axis::kUp);
}

void SlingshotController::Shoot() {
    if (!m_CanAim) return;
    m_CanAim = false;
    RestartPull(0.0f, kReleaseRate);
    if (m_DrawProjectile) m_DrawProjectile->ResetLine();
    OnShoot.Raise();
    // Without a waiting group or the path's ends there is nothing to launch.
    if (!m_WeaponManager || !m_SlingshotAimStart || !m_TargetPosition) return;
    engine::Transform* group = m_WeaponManager->GetTransform();
    const engine::Vec3 start = m_SlingshotAimStart->GetPosition();
    group->SetParent(nullptr, true);
    group->SetPosition(start);
    // The launch does not wait for the pull, and its width is that of the last aim step,
    // which may belong to an earlier shot.
    // A speed of 0 or less would keep the group in the air forever: the level could not go on.
    float speed = m_ShootSpeed;
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Debug::LogWarning("SlingshotController: m_ShootSpeed " + std::to_string(speed) + " cannot launch; using " +
                                  std::to_string(kFallbackShootSpeed));
        speed = kFallbackShootSpeed;
    }
    m_WeaponManager->StartShooting(start, m_TargetPosition->GetPosition(), m_XCurve * kWidthPerAim, speed);
}

void SlingshotController::RestartPull(float _NormalizedPullTarget, float _RateMultiplier) {
    StopRoutine(m_AimRoutine);
    m_AimRoutine = StartRoutine(PullAnimation(_NormalizedPullTarget, _RateMultiplier));
}

float SlingshotController::CalculatePullTime(float _TargetNormalizedZoomPosition, float _RateMultiplier) const {
    return std::abs(_TargetNormalizedZoomPosition - m_CurrentPullAmount) / (m_PullRate * _RateMultiplier);
}

void SlingshotController::SetPullAmount(float _NewPullAmount) {
    m_CurrentPullAmount = std::clamp(m_PullTween.Evaluate(_NewPullAmount), 0.0f, 1.0f);
}

void SlingshotController::SetPullAnimation() {
    if (m_Animator) m_Animator->SetFloat("PullRatio", m_CurrentPullAmount);
}

void SlingshotController::SetProjectileFade() {}

engine::Routine SlingshotController::PullAnimation(float _NormalizedPullTarget, float _RateMultiplier) {
    float timeElapsed = 0.0f;
    const float zoomTime = CalculatePullTime(_NormalizedPullTarget, _RateMultiplier);
    // Already taken through the curve: a routine that starts from a partial pull curves
    // that amount again.
    const float initialZoomPosition = m_CurrentPullAmount;
    while (timeElapsed < zoomTime) {
        // The fraction is taken before the time step, so the first step holds the start.
        const float v = initialZoomPosition + (_NormalizedPullTarget - initialZoomPosition) * timeElapsed / zoomTime;
        timeElapsed += engine::Time::DeltaTime();
        SetPullAmount(v);
        SetPullAnimation();
        SetProjectileFade();
        co_await engine::NextFrame{};
    }
    SetPullAmount(_NormalizedPullTarget);
    SetPullAnimation();
    SetProjectileFade();
    if (_NormalizedPullTarget != 0.0f) co_return;

    co_await engine::WaitForSeconds{kTurnBackDelay};
    if (m_SlingshotPivot) engine::Tweens::Rotate(*m_SlingshotPivot, engine::Vec3(0.0f), kTurnBackSeconds);
    co_await engine::WaitForSeconds{kTurnBackSeconds};
}
