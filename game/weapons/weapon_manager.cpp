#include "game/weapons/weapon_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/aiming/equations.h"
#include "game/flow/game_manager.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"
#include "game/weapons/weapon.h"

ENGINE_REGISTER_COMPONENT(WeaponManager, engine::Component)

namespace {
constexpr float kReachedEnemyProgress = 0.7f;
constexpr float kFlightEndProgress = 1.5f;
}  // namespace

void WeaponManager::Reflect(engine::TypeBuilder<WeaponManager>& t) {
    t.NeedsOnObject<engine::Rigidbody>()
        .Field("m_Weapons", &WeaponManager::m_Weapons)
        .Field("m_AvailableWeapons", &WeaponManager::m_AvailableWeapons)
        .Field("m_WeaponType", &WeaponManager::m_WeaponType)
        .Operation("RemoveWeapon", &WeaponManager::RemoveWeapon)
        .Operation("DivideWeapon", &WeaponManager::DivideWeapon)
        .Operation("RemoveHitWeapon", &WeaponManager::RemoveHitWeapon)
        .Operation("RemoveObstacleWeapon", &WeaponManager::RemoveObstacleWeapon)
        .Operation("ReachedTarget", &WeaponManager::ReachedTarget);
}

WeaponManager* WeaponManager::Instance() {
    // Searched for again whenever the cached handle is empty, so the manager of a later group is
    // found after an earlier one is destroyed.
    if (!instance) instance = engine::FindObjectOfType<WeaponManager>();
    return instance.Get();
}

PoolScript* WeaponManager::m_Pool() const { return GameManager::Instance()->m_PoolScript.Get(); }

void WeaponManager::Start() { GameManager::Instance()->WeaponGroupInstantiated(); }

std::int32_t WeaponManager::WeaponDamage() const {
    // The first slot speaks for the whole group, so the answer is 0 once the leader's slot has
    // been emptied.
    return !m_Weapons.empty() && m_Weapons[0] ? m_Weapons[0]->Damage : 0;
}

void WeaponManager::Initialize(::WeaponType _weaponType, bool) {
    m_WeaponType = _weaponType;
    InitializeWeaponType();
    // FixedUpdate uses the body and the transform unchecked, so Initialize must run before
    // StartShooting.
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_Transform = GetTransform();
    m_InitialRadiusDifference = m_RadiusDifference;
    // A provisional maximum: if no rings are listed it stays equal to the initial spacing, and the
    // widening rate comes out as zero.
    m_MaxRadiusDifference = m_RadiusDifference;
    OnWeaponManagerInitialized.Raise(_weaponType);
}

void WeaponManager::InitializeWeaponType() {
    const auto kind = static_cast<std::size_t>(m_WeaponType);
    // A kind outside the name table leaves the pool name as it was.
    if (kind < PoolNames::kWeapons.size()) m_PooledWeaponName = PoolNames::kWeapons[kind];
    Weapon* leader = TakeWeapon();
    if (!leader) return;
    leader->GetTransform()->SetLocalRotation(engine::IdentityQuat());
    leader->Initialize();
    OnWeaponInstantiated.Raise(leader);
    m_Weapons.emplace_back(leader);
    m_AvailableWeapons.emplace_back(leader);
}

Weapon* WeaponManager::TakeWeapon() {
    // A missing pool has been reported by the pool itself.
    engine::GameObject* copy = m_Pool()->GetPooledObject(m_PooledWeaponName);
    if (!copy) return nullptr;
    copy->SetActive(true);
    engine::Transform* transform = copy->GetTransform();
    transform->SetParent(GetTransform(), true);
    // Every weapon starts at the centre: a recycled one lies at the world origin, and
    // left there it would fly that far from its group.
    transform->SetLocalPosition(engine::Vec3(0.0f));
    return copy->GetComponent<Weapon>();
}

int WeaponManager::LiveWeaponCount() const {
    return static_cast<int>(std::count_if(m_Weapons.begin(), m_Weapons.end(), [](const auto& w) { return bool(w); }));
}

void WeaponManager::AddWeapon(std::int32_t _WeaponAmount, bool isMultiply) {
    // The multiplying form makes the count of weapons still in the group `_WeaponAmount`
    // times what it was, as the gate's label says; below 1 it changes nothing. Slots that a
    // hit or an obstacle emptied are not weapons and are not multiplied.
    const std::int64_t count = LiveWeaponCount();
    std::int64_t toAdd = isMultiply ? count * (static_cast<std::int64_t>(_WeaponAmount) - 1) : _WeaponAmount;
    // A designer's huge number fills the group to its limit instead of stalling the game.
    toAdd = std::min<std::int64_t>(toAdd, kMaxSlots - static_cast<std::int64_t>(m_Weapons.size()));
    for (std::int64_t i = 0; i < toAdd; ++i) {
        Weapon* weapon = TakeWeapon();
        if (!weapon) break;
        weapon->Initialize();
        weapon->Shoot();
        OnWeaponInstantiated.Raise(weapon);
        m_Weapons.emplace_back(weapon);
        m_AvailableWeapons.emplace_back(weapon);
    }
    UpdateWeaponPositions();
}

void WeaponManager::RemoveWeapon(std::int32_t _WeaponAmount) {
    RemoveLastWeapons(_WeaponAmount);
    UpdateWeaponPositions();
}

void WeaponManager::DivideWeapon(std::int32_t _Divisor) {
    if (_Divisor <= 0) return;
    const int count = LiveWeaponCount();
    // Rounded up without adding to the count, so that no divisor overflows it; a group
    // that has a weapon keeps at least one.
    const int kept = count / _Divisor + (count % _Divisor != 0 ? 1 : 0);
    RemoveLastWeapons(count - kept);
    UpdateWeaponPositions();
}

// Slots leave from the end until `count` weapons have gone; empty slots on the way go
// without recycling anything. The weapons taken off still count as available, so that a
// group thinned by a subtracting gate does not end early when obstacles take the rest.
void WeaponManager::RemoveLastWeapons(int count) {
    int removed = 0;
    while (removed < count && !m_Weapons.empty()) {
        engine::Handle<Weapon> weapon = std::move(m_Weapons.back());
        m_Weapons.pop_back();
        if (!weapon) continue;
        weapon->Recycle();
        ++removed;
    }
}

void WeaponManager::RemoveHitWeapon(Weapon* weapon) {
    auto slot = std::find(m_Weapons.begin(), m_Weapons.end(), weapon);
    if (slot != m_Weapons.end()) slot->Reset();
}

void WeaponManager::RemoveObstacleWeapon(Weapon* weapon) {
    RemoveHitWeapon(weapon);
    auto available = std::find(m_AvailableWeapons.begin(), m_AvailableWeapons.end(), weapon);
    if (available != m_AvailableWeapons.end()) m_AvailableWeapons.erase(available);
    // The effect is placed before the weapon is recycled, because Recycle moves the weapon to the
    // world origin.
    if (engine::GameObject* effect = m_Pool()->GetPooledObject(PoolNames::kHitParticleObstacle)) {
        effect->SetActive(true);
        effect->GetTransform()->SetPosition(weapon->GetTransform()->GetPosition());
    }
    weapon->Recycle();
    if (!m_AvailableWeapons.empty()) return;
    m_WeaponReachedEnemy = true;
    // With its last available weapon gone the group stops moving and finishes early, through the
    // same events as a full flight.
    m_FlyOnPath = false;
    OnWeaponReachedEnemy.Raise();
    ReachedTarget();
}

// Slot 0 is the centre and is not moved. With ring sizes of 6 and 12, slots 1 to 6 stand at one
// spacing from it and slots 7 to 18 at two; slots beyond the last ring are left where they are.
void WeaponManager::UpdateWeaponPositions() {
    const int count = WeaponCount();
    int first = 1;
    for (std::size_t ring = 1; ring < m_ObjectAmountAroundCircle.size(); ++ring) {
        const int size = m_ObjectAmountAroundCircle[ring];
        if (first >= count) return;
        const float radius = m_RadiusDifference * static_cast<float>(ring);
        // A partial outer ring spreads its weapons around the whole circle.
        const int places = std::min(size, count - first);
        const float step = engine::kTwoPi / static_cast<float>(places);
        for (int b = 0; b < size; ++b) {
            const int j = first + b;
            if (j >= count) return;
            // An emptied slot keeps its place, so that later weapons keep theirs.
            Weapon* weapon = m_Weapons[static_cast<std::size_t>(j)].Get();
            if (!weapon) continue;
            // The half step shifts the whole ring: 4 places are 90 degrees apart and stand at 45,
            // 135, 225 and 315 degrees.
            const float angle = (static_cast<float>(b) + 0.5f) * step;
            weapon->GetTransform()->SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
        }
        first += size;
    }
}

// The two points must differ in z, since FixedUpdate divides by that distance to get a progress of
// 0 at the start and 1 at the end.
void WeaponManager::StartShooting(engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _CurveWidth, float _ForwardSpeed) {
    m_FlyOnPath = true;
    m_StartPos = _StartPos;
    m_EndPos = _EndPos;
    m_CurveWidth = _CurveWidth;
    m_ForwardSpeed = _ForwardSpeed;
    Weapon* leader = m_Weapons.empty() ? nullptr : m_Weapons[0].Get();
    if (leader) {
        leader->Shoot();
        OnWeaponInstantiated.Raise(leader);
    }
    GameManager::Instance()->StartShooting(GetTransform());
}

void WeaponManager::FixedUpdate() {
    if (!m_FlyOnPath) return;
    engine::Transform* transform = m_Transform.Get();
    const engine::Vec3 position = transform->GetPosition();
    const float z = position.z + m_ForwardSpeed * engine::Time::FixedDeltaTime();
    const float x = Equations::CalculateParabolicXPosition(z, m_StartPos.z, m_EndPos.z, m_CurveWidth);
    const engine::Vec3 next{x, position.y, z};
    transform->LookAt(next, engine::axis::kUp);
    m_Rigidbody->MovePosition(next);
    // The move is carried out by the simulation after this step, so the progress is that
    // of the pose before it.
    const float progress = (transform->GetPosition().z - m_StartPos.z) / (m_EndPos.z - m_StartPos.z);
    if (!m_ExpansionEnded && progress >= m_ExpandStartZNormalized) {
        if (!m_ExpansionStarted) {
            m_ExpansionStarted = true;
            // Worked out once, from the group's size as the widening begins. The rate is derived
            // from the new maximum, so it comes second.
            CalculateFinalCircleRadiusDiff();
            CalculateRadiusDiffIncreaseRate();
        }
        // From a spacing of 1 to 3 between progress 0.2 and 0.6 the rate is 5, so at 0.4 the
        // spacing is 1 + 5 * 0.2 = 2.
        m_RadiusDifference = m_InitialRadiusDifference + m_ExpansionRate * (progress - m_ExpandStartZNormalized);
        UpdateWeaponPositions();
        if (progress >= m_ExpandEndZNormalized) {
            m_ExpansionEnded = true;
            // A step can overshoot the end of the widening, so the spacing is set to its exact
            // final value and laid out once more.
            m_RadiusDifference = m_MaxRadiusDifference;
            UpdateWeaponPositions();
        }
    }
    if (progress >= kReachedEnemyProgress && !m_WeaponReachedEnemy) {
        m_WeaponReachedEnemy = true;
        OnWeaponReachedEnemy.Raise();
    }
    // The group flies on past the end point for half the distance again before the weapons that
    // missed are collected.
    if (progress > kFlightEndProgress) ReachedTarget();
}

void WeaponManager::CalculateFinalCircleRadiusDiff() {
    if (m_ObjectAmountAroundCircle.size() < 2) return;
    // A group that fits the rings ends at the full spacing, a larger one at half of it.
    std::int64_t total = 1;
    float divisor = 2.0f;
    for (std::size_t ring = 1; ring < m_ObjectAmountAroundCircle.size(); ++ring) {
        total += m_ObjectAmountAroundCircle[ring];
        if (total >= WeaponCount()) {
            divisor = 1.0f;
            break;
        }
    }
    // The centre and rings of 6 and 12 hold 19 weapons: with an area radius of 2, 19 weapons get a
    // spacing of 2 and 20 get 1.
    m_MaxRadiusDifference = m_MaxEnemyAreaRadius / divisor;
}

// Spacing gained per unit of progress; the start and end of the widening must differ.
void WeaponManager::CalculateRadiusDiffIncreaseRate() {
    m_ExpansionRate =
        (m_MaxRadiusDifference - m_InitialRadiusDifference) / (m_ExpandEndZNormalized - m_ExpandStartZNormalized);
}

void WeaponManager::ReachedTarget() {
    // Listeners are told while the weapons are still in place, before the loop sends the unspent
    // ones back to the pool.
    OnWeaponHitCompleted.Raise();
    for (const engine::Handle<Weapon>& slot : m_Weapons) {
        if (slot && !slot->Hitted) slot->Recycle();
    }
    engine::Destroy(this);
}
