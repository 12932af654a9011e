#include "game/weapons/weapon_manager.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "game/flow/game_manager.h"
#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(WeaponManager, engine::Component)

void WeaponManager::Reflect(engine::TypeBuilder<WeaponManager>& t) {
    t.Field("m_WeaponType", &WeaponManager::m_WeaponType);
}

WeaponManager* WeaponManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<WeaponManager>();
    return instance.Get();
}

void WeaponManager::Start() { GameManager::Instance()->WeaponGroupInstantiated(); }

void WeaponManager::Initialize(::WeaponType _weaponType, bool) {
    m_WeaponType = _weaponType;
    OnWeaponManagerInitialized.Raise(_weaponType);
}

void WeaponManager::AddWeapon(std::int32_t, bool) {}

void WeaponManager::RemoveWeapon(std::int32_t) {}

void WeaponManager::DivideWeapon(std::int32_t) {}

void WeaponManager::RemoveHitWeapon(Weapon*) {}

void WeaponManager::RemoveObstacleWeapon(Weapon*) {}

void WeaponManager::StartShooting(engine::Vec3, engine::Vec3, float, float) {}

void WeaponManager::ReachedTarget() {
    OnWeaponHitCompleted.Raise();
    engine::Destroy(this);
}
