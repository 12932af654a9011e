/*
 * Steers a pair of eyeballs each frame and swaps them for closed or crossed eyes as the enemy is
 * hit or dies. Other code sets the look target directly or fills the weapon round, and LoopStep
 * then replaces that target at each turn. The dead and hit flags are shared by all the steps:
 * either one stops the turning, and death cannot be undone here.
 */
#include "game/enemies/eyes_controller.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(EyesController, engine::Component)

namespace {
constexpr float kTurnSpeed = 5.0f;
constexpr float kBlinkSeconds = 1.0f;

// Both overloads skip an empty handle, so a face may lack any of its parts.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(const engine::Handle<engine::Transform>& t, bool active) {
    if (t) t->GetGameObject()->SetActive(active);
}
}  // namespace

void EyesController::Reflect(engine::TypeBuilder<EyesController>& t) {
    t.Field("m_LoopWeapons", &EyesController::m_LoopWeapons)
        .Field("m_LoopIndex", &EyesController::m_LoopIndex)
        .Field("m_LoopTime", &EyesController::m_LoopTime)
        .Field("m_StartTime", &EyesController::m_StartTime)
        .Field("m_EyeLeft", &EyesController::m_EyeLeft)
        .Field("m_EyeRight", &EyesController::m_EyeRight)
        .Field("m_CrossLeft", &EyesController::m_CrossLeft)
        .Field("m_CrossRight", &EyesController::m_CrossRight)
        .Field("m_EyebrowLeft", &EyesController::m_EyebrowLeft)
        .Field("m_EyebrowRight", &EyesController::m_EyebrowRight)
        .Field("m_BlinkLeft", &EyesController::m_BlinkLeft)
        .Field("m_BlinkRight", &EyesController::m_BlinkRight)
        .Field("m_MinRotation", &EyesController::m_MinRotation)
        .Field("m_MaxRotation", &EyesController::m_MaxRotation)
        .Operation("LookAtTarget", &EyesController::LookAtTarget)
        .Operation("AddEyeTarget", &EyesController::AddEyeTarget)
        .Operation("OnHitEyes", &EyesController::OnHitEyes)
        .Operation("DeadEyes", &EyesController::DeadEyes);
}

void EyesController::LookAtTarget(engine::Transform* _TargetTransform) {
    m_LookTarget = engine::Handle<engine::Transform>(_TargetTransform);
}

void EyesController::AddEyeTarget(Weapon* _TargetWeapon) {
    m_EyesLoopWeapons = true;
    // Duplicates are kept: a weapon added twice gets two turns in each round.
    m_LoopWeapons.emplace_back(_TargetWeapon);
}

void EyesController::Start() {
    // This must be read before the first LookStep turns the eye, since EnableEyes puts both eyes
    // back to it after a blink.
    if (m_EyeLeft) m_InitialEyeRotation = m_EyeLeft->GetRotation();
}

void EyesController::Update() {
    // The look step runs first, so a target picked by LoopStep is followed from the next frame on.
    LookStep();
    LoopStep();
}

void EyesController::LookStep() {
    if (!m_LookTarget || m_EyesDead || m_EyesHit) return;
    // The direction is taken from this object and not from each eyeball, so both eyes share one
    // goal and stay parallel.
    const engine::Vec3 d = engine::SafeNormalize(m_LookTarget->GetPosition() - GetTransform()->GetPosition());
    // The eyeballs' forward axis points away from the target: the pupils sit on their back.
    const engine::Quat goal = engine::LookRotation(-d, engine::axis::kRight);
    // The share of the remaining turn made this frame: a frame of 0.02 s covers a tenth of it, and
    // one of 0.2 s or longer snaps to the goal, because the clamp stops at 1.
    const float factor = engine::Clamp01(engine::Time::DeltaTime() * kTurnSpeed);
    for (engine::Transform* eye : {m_EyeLeft.Get(), m_EyeRight.Get()}) {
        if (!eye) continue;
        eye->SetRotation(engine::Nlerp(eye->GetRotation(), goal, factor));
        const engine::Vec3 e = eye->GetLocalEulerAngles();
        // The limits are applied after the turn, on the local angles: with limits of 150 and 210
        // an angle of 230 becomes 210. Limits left at 0 hold every axis at 0.
        eye->SetLocalEulerAngles({engine::Clamp(e.x, m_MinRotation.x, m_MaxRotation.x),
                                  engine::Clamp(e.y, m_MinRotation.y, m_MaxRotation.y),
                                  engine::Clamp(e.z, m_MinRotation.z, m_MaxRotation.z)});
    }
}

void EyesController::LoopStep() {
    if (!m_EyesLoopWeapons || m_LoopWeapons.empty()) return;
    const float now = engine::Time::GameTime();
    // With the default values the first switch comes once game time passes 1 s, and the next more
    // than 1 s after that one.
    if (!(now > m_StartTime + m_LoopTime)) return;
    m_StartTime = now;
    const auto index = static_cast<std::size_t>(m_LoopIndex);
    // An empty handle still uses up its turn with a null target, and the eyes then hold still. A
    // stored index of -1 becomes a huge number in the cast, fails the size test and counts up to 0
    // below.
    Weapon* weapon = index < m_LoopWeapons.size() ? m_LoopWeapons[index].Get() : nullptr;
    m_LookTarget = engine::Handle<engine::Transform>(weapon ? weapon->GetTransform() : nullptr);
    m_LoopIndex = m_LoopIndex + 1 >= static_cast<std::int32_t>(m_LoopWeapons.size()) ? 0 : m_LoopIndex + 1;
}

void EyesController::OnHitEyes() {
    // A hit during a blink neither restarts nor lengthens it, so at most one reopening call is
    // pending.
    if (m_EyesDead || m_EyesHit) return;
    m_EyesHit = true;
    ShowOpenEyes(false);
    // Real time, so that a slowed or paused game does not stretch the blink; bound to this
    // controller, so that it dies with the enemy's scene.
    engine::Tweens::DelayedCall(*this, kBlinkSeconds, [this] { EnableEyes(); }, engine::TweenClock::RealTime);
}

void EyesController::EnableEyes() {
    // The enemy may die while the delayed call is waiting; without this test the eyeballs would
    // reappear beside the crosses.
    if (m_EyesDead) return;
    m_EyesHit = false;
    ShowOpenEyes(true);
    // The left eye's start rotation serves both.
    if (m_EyeLeft) m_EyeLeft->SetRotation(m_InitialEyeRotation);
    if (m_EyeRight) m_EyeRight->SetRotation(m_InitialEyeRotation);
}

void EyesController::ShowOpenEyes(bool open) {
    SetActive(m_EyeLeft, open);
    SetActive(m_EyeRight, open);
    SetActive(m_BlinkLeft, !open);
    SetActive(m_BlinkRight, !open);
}

void EyesController::DeadEyes() {
    if (m_EyesDead) return;
    // Set before the swap and never cleared in this class, it also turns a pending EnableEyes into
    // a no-op.
    m_EyesDead = true;
    SetActive(m_EyeLeft, false);
    SetActive(m_EyeRight, false);
    SetActive(m_EyebrowLeft, false);
    SetActive(m_EyebrowRight, false);
    SetActive(m_CrossLeft, true);
    SetActive(m_CrossRight, true);
}
