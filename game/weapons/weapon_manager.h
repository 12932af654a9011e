// The weapon group of one shot: made by the slingshot from its template, launched, and
// ended at the end of its flight.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/weapons/weapon_type.h"

class Weapon;

class WeaponManager : public engine::Component {
public:
    ::WeaponType m_WeaponType = ::WeaponType::Bullet;

    static inline engine::Event<::WeaponType> OnWeaponManagerInitialized;
    static inline engine::Event<Weapon*> OnWeaponInstantiated;
    static inline engine::Event<> OnWeaponReachedEnemy;
    static inline engine::Event<> OnWeaponHitCompleted;

    static void Reflect(engine::TypeBuilder<WeaponManager>& t);
    // The group of the scene, found by type when the cached one is gone.
    static WeaponManager* Instance();

    // Before its first frame a new group hands the view back to the slingshot camera.
    void Start() override;

    void Initialize(::WeaponType _weaponType, bool removeLastWeapons);
    void AddWeapon(std::int32_t _WeaponAmount, bool isMultiply);
    void RemoveWeapon(std::int32_t _WeaponAmount);
    // A dividing gate: the count becomes count / _Divisor, rounded up.
    void DivideWeapon(std::int32_t _Divisor);
    void RemoveHitWeapon(Weapon* weapon);
    void RemoveObstacleWeapon(Weapon* weapon);
    void StartShooting(engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _CurveWidth, float _ForwardSpeed);
    // The end of the flight.
    void ReachedTarget();

private:
    static inline engine::Handle<WeaponManager> instance;
};
