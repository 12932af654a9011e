#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(Weapon, engine::Component)

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
    t.Field("WeaponType", &Weapon::WeaponType).Field("Damage", &Weapon::Damage);
}

void Weapon::OnHit(const engine::Collision&, Enemy*) { OnHitEvent.Raise(this); }

void Weapon::Shoot() { IsThrowed = true; }

void Weapon::Recycle() {
    IsThrowed = false;
    Hitted = false;
}
