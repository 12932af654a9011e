// The weapon group of one shot: made by the slingshot from its template, it holds its
// weapons in slots (slot 0, the leader, at the centre; the others in rings around it in
// the group's local XY plane), grows and shrinks at the gates, flies the path in physics
// steps, spreads its rings near the target and ends its flight past it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/weapons/weapon_type.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class PoolScript;
class Weapon;

class WeaponManager : public engine::Component {
public:
    // The group's kind, set by Initialize.
    ::WeaponType m_WeaponType = ::WeaponType::Bullet;

    static inline engine::Event<::WeaponType> OnWeaponManagerInitialized;
    // For each weapon that joins a group, and for the leader once more at the launch.
    static inline engine::Event<Weapon*> OnWeaponInstantiated;
    // At 70 % of the way, and when obstacles have knocked out the last weapon.
    static inline engine::Event<> OnWeaponReachedEnemy;
    // First step of the end of a flight.
    static inline engine::Event<> OnWeaponHitCompleted;

    static void Reflect(engine::TypeBuilder<WeaponManager>& t);
    // The group of the scene, found by type when the cached one is gone.
    static WeaponManager* Instance();

    // Before its first frame a new group hands the view back to the slingshot camera.
    void Start() override;
    // The flight, one physics step.
    void FixedUpdate() override;

    // Takes the leader from the pool of the kind. `removeLastWeapons` is not read.
    void Initialize(::WeaponType _weaponType, bool removeLastWeapons);
    // Adds `_WeaponAmount` weapons, or with `isMultiply` makes the count of weapons still in
    // the group `_WeaponAmount` times what it was; the group never grows past kMaxSlots.
    void AddWeapon(std::int32_t _WeaponAmount, bool isMultiply);
    // Takes `_WeaponAmount` weapons off the end, recycling them; emptied slots on the way
    // go too and do not count.
    void RemoveWeapon(std::int32_t _WeaponAmount);
    // A dividing gate: the count of weapons still in the group becomes count / _Divisor,
    // rounded up.
    void DivideWeapon(std::int32_t _Divisor);
    // Empties the struck weapon's slot; every other weapon keeps its place.
    void RemoveHitWeapon(Weapon* weapon);
    // A weapon knocked out by an obstacle: its slot emptied, it is recycled, and the flight
    // ends at once when it was the last one that joined.
    void RemoveObstacleWeapon(Weapon* weapon);
    // The launch along the path from `_StartPos` towards `_EndPos` (only their z is read).
    void StartShooting(engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _CurveWidth, float _ForwardSpeed);
    // The end of the flight: the next group is asked for, unstruck weapons go back to the
    // pool, and this component goes.
    void ReachedTarget();

    // Slots, empty ones included.
    int WeaponCount() const { return static_cast<int>(m_Weapons.size()); }
    // The weapons still in the group: slots that a hit or an obstacle emptied do not count.
    int LiveWeaponCount() const;
    // The most slots a group holds, however large a gate's number: twice the largest swarm
    // a level makes (500, the last level's x 10 then x 50).
    static constexpr int kMaxSlots = 1000;
    // The leader's damage.
    std::int32_t WeaponDamage() const;

private:
    void InitializeWeaponType();
    // The rings: slot j of ring i at radius i x m_RadiusDifference.
    void UpdateWeaponPositions();
    void CalculateFinalCircleRadiusDiff();
    void CalculateRadiusDiffIncreaseRate();
    void RemoveLastWeapons(int count);
    // A weapon from the pool of the kind, active, under the group; null without a pool.
    Weapon* TakeWeapon();
    PoolScript* m_Pool() const;

    static inline engine::Handle<WeaponManager> instance;

    std::vector<engine::Handle<Weapon>> m_Weapons;
    std::vector<engine::Handle<Weapon>> m_AvailableWeapons;
    std::string m_PooledWeaponName;
    bool m_ExpansionStarted = false;
    bool m_ExpansionEnded = false;
    bool m_WeaponReachedEnemy = false;
    float m_ExpansionRate = 0.0f;
    float m_InitialRadiusDifference = 0.0f;
    float m_MaxRadiusDifference = 0.0f;
    float m_RadiusDifference = 1.0f;
    float m_MaxEnemyAreaRadius = 5.0f;
    float m_ExpandStartZNormalized = 0.6f;
    float m_ExpandEndZNormalized = 0.98f;
    std::vector<std::int32_t> m_ObjectAmountAroundCircle{1, 6, 18, 54, 162};
    engine::Vec3 m_StartPos{0.0f};
    engine::Vec3 m_EndPos{0.0f};
    float m_CurveWidth = 0.0f;
    float m_ForwardSpeed = 0.0f;
    bool m_FlyOnPath = false;
    engine::Handle<engine::Rigidbody> m_Rigidbody;
    engine::Handle<engine::Transform> m_Transform;
};
