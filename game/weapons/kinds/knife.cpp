/*
 * Spins the knife each frame while it is thrown, then fixes it at the contact point and pushes an
 * enemy that is still alive after the hit.
 */
#include "game/weapons/kinds/knife.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "game/enemies/enemy.h"
#include "game/weapons/kinds/weapon_pushes.h"

ENGINE_REGISTER_COMPONENT(Knife, Weapon)

void Knife::Reflect(engine::TypeBuilder<Knife>& t) { t.Field("rotateionSpeed", &Knife::rotateionSpeed); }

void Knife::Initialize() { ResetForGroup(); }

void Knife::OnMove() {
    if (!IsThrowed) return;
    engine::Transform* transform = GetTransform();
    const float degrees = rotateionSpeed * engine::Time::DeltaTime();
    // Multiplying on the right turns the knife about its own x axis whatever way it points; at 720
    // degrees per second a frame of 0.02 seconds adds 14.4 degrees.
    transform->SetLocalRotation(transform->GetLocalRotation() * engine::AngleAxis(degrees, engine::axis::kRight));
}

void Knife::OnHit(const engine::Collision& collision, Enemy* enemy) {
    Weapon::OnHit(collision, enemy);
    const engine::Vec3 contact = collision.GetContact(0).point;
    engine::Transform* transform = GetTransform();
    transform->SetParent(collision.transform.Get(), true);
    transform->SetPosition(contact);
    if (enemy && enemy->HP() > 0) PushStruckPart(enemy, collision, WeaponPushes::kKnife);
}
