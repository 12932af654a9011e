/*
 * Parents the struck bullet to the body part and hides its model, leaving the push to the shared
 * helper.
 */
#include "game/weapons/kinds/bullet.h"

#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "game/weapons/kinds/weapon_pushes.h"

ENGINE_REGISTER_COMPONENT(Bullet, Weapon)

void Bullet::Reflect(engine::TypeBuilder<Bullet>& t) { t.Field("m_BulletMesh", &Bullet::m_BulletMesh, engine::kRequired); }

void Bullet::Initialize() { ResetForGroup(); }

void Bullet::OnMove() {}

void Bullet::OnHit(const engine::Collision& collision, Enemy* enemy) {
    Weapon::OnHit(collision, enemy);
    // It stays where the contact found it, inside the part.
    GetTransform()->SetParent(collision.transform.Get(), true);
    // Only the model child is switched off; the bullet's own object stays active on the part.
    m_BulletMesh->SetActive(false);
    PushStruckPart(enemy, collision, WeaponPushes::kBullet);
}
