#include "game/weapons/kinds/arrow.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "game/enemies/enemy.h"
#include "game/weapons/kinds/weapon_pushes.h"

ENGINE_REGISTER_COMPONENT(Arrow, Weapon)

namespace {
constexpr float kDeadEffectSeconds = 1.0f;
}

// m_HitOffset is fixed at 3.0 and the other fields are never used: nothing of the
// arrow's own is stored.
void Arrow::Reflect(engine::TypeBuilder<Arrow>&) {}

void Arrow::Initialize() { ResetForGroup(); }

void Arrow::OnMove() {}

void Arrow::OnHit(const engine::Collision& collision, Enemy* enemy) {
    Weapon::OnHit(collision, enemy);
    const engine::Vec3 contact = collision.GetContact(0).point;
    engine::Transform* transform = GetTransform();
    transform->SetParent(collision.transform.Get(), true);
    transform->SetPosition(contact - engine::SafeNormalize(transform->Forward()) * m_HitOffset);
    PushStruckPart(enemy, collision, WeaponPushes::kArrow);
    // A hit on an enemy already dead counts as a kill too.
    if (enemy && enemy->HP() <= 0) PushStruckPart(enemy, collision, WeaponPushes::kArrowKill);
}

engine::Routine Arrow::DeadEffect(engine::Handle<Enemy> enemy, engine::Collision collision, engine::ContactPoint) {
    float elapsed = 0.0f;
    while (true) {
        PushStruckPart(enemy.Get(), collision, WeaponPushes::kArrowDeadEffect);
        elapsed += engine::Time::DeltaTime() / kDeadEffectSeconds;
        co_await engine::WaitForEndOfFrame{};
        if (elapsed > 1.0f) break;
    }
}
