/*
 * Turns a hit into an endless flight around a fixed loop that ends with the enemy's death. Shoot
 * starts the flying animation, OnHit detaches the chicken and starts the path tween, and a handler
 * on the enemy's death event passes that tween to Land, which replaces it with a descent.
 */
#include "game/weapons/kinds/chicken.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enemy.h"
#include "game/weapons/kinds/weapon_pushes.h"

ENGINE_REGISTER_COMPONENT(Chicken, Weapon)

namespace {
constexpr float kLapSeconds = 1.0f;
constexpr float kMaxLapDelay = 0.5f;
constexpr float kLookAhead = 0.01f;
constexpr float kFallSeconds = 5.0f;
constexpr float kMaxFallDelay = 2.0f;
constexpr float kGroundY = 0.0f;
}  // namespace

void Chicken::Reflect(engine::TypeBuilder<Chicken>& t) {
    t.Field("m_animator", &Chicken::m_animator, engine::kRequired)
        .Field("pathsParent", &Chicken::pathsParent, engine::kRequired)
        .Field("m_movePath", &Chicken::m_movePath, engine::kRequired)
        .Field("lookAt", &Chicken::lookAt)
        .Field("m_HitParticle", &Chicken::m_HitParticle);
}

void Chicken::Initialize() { GetTransform()->SetRotation(engine::IdentityQuat()); }

void Chicken::OnMove() {}

void Chicken::Shoot() {
    Weapon::Shoot();
    m_animator->SetBool("Fly", true);
}

void Chicken::OnHit(const engine::Collision& collision, Enemy* enemy) {
    Weapon::OnHit(collision, enemy);
    engine::Transform* transform = GetTransform();
    pathsParent->SetParent(nullptr, true);
    // Leaving the group keeps the group's onward flight from carrying the laps along.
    transform->SetParent(nullptr, true);
    Collider->SetEnabled(false);

    // The lap is fixed where the chicken struck: later moves of its points change nothing.
    std::vector<engine::Vec3> lap;
    lap.reserve(m_movePath.size());
    for (const auto& point : m_movePath) lap.push_back(point->GetPosition());
    engine::PathOptions options;
    options.resolution = 10;
    options.lookAhead = kLookAhead;
    options.rotationLock = engine::AxisLock::X | engine::AxisLock::Y;
    engine::Handle<engine::ParticleSystem> burst = m_HitParticle;
    // The random delay keeps chickens that strike together out of step. The handle is kept because
    // a loop count of -1 never finishes by itself.
    engine::TweenHandle laps = engine::Tweens::Path(*transform, std::move(lap), kLapSeconds, options)
                                   .SetEase(engine::Ease::Flash)
                                   .SetLoops(-1, engine::LoopType::Incremental)
                                   .SetDelay(engine::Random::Range(0.0f, kMaxLapDelay))
                                   .OnStepComplete([burst] {
                                       if (burst) burst->Play(true);
                                   });

    // Without an enemy there is no death to wait for: the laps go on for good.
    if (enemy) {
        // The enemy's event can outlive the chicken, so the handler holds a handle and checks it.
        engine::Handle<Chicken> self(this);
        enemy->OnEnemyDead.Add([self, laps] {
            if (self) self->Land(laps);
        });
    }
    PushStruckPart(enemy, collision, WeaponPushes::kChicken);
}

void Chicken::Land(engine::TweenHandle lap) {
    // Killed first, or the endless path and the descent would both drive the position.
    lap.Kill();
    engine::Handle<engine::Animator> animator = m_animator;
    // Only y is tweened, so the chicken sinks straight down from where the lap stopped. A delay of
    // 1.5 seconds puts the landing, and the standing pose, 6.5 seconds after the death.
    engine::Tweens::MoveY(*GetTransform(), kGroundY, kFallSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(engine::Random::Range(0.0f, kMaxFallDelay))
        .OnComplete([animator] {
            if (animator) animator->SetBool("Idle A", true);
        });
}
