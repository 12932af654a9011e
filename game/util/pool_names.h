// The names of the pools the game takes objects from. A pool's name is its template's
// object name, so each of these must be the exact name of a template in a level scene's
// pool list; `--check-assets` reports the ones a level scene lacks.
#pragma once

#include <array>
#include <string_view>

namespace PoolNames {

inline constexpr std::string_view kHitIndicator = "HitIndicator";
inline constexpr std::string_view kHitParticle = "HitParticle1";
inline constexpr std::string_view kHitParticleObstacle = "HitParticleObstacle";
inline constexpr std::string_view kBulletWeapon = "WeaponBase_Bullet Variant";
inline constexpr std::string_view kKnifeWeapon = "WeaponBase_Knife Variant";
inline constexpr std::string_view kArrowWeapon = "WeaponBase_Arrow Variant";
inline constexpr std::string_view kShurikenWeapon = "WeaponBase_Shuriken Variant";
inline constexpr std::string_view kBalloonWeapon = "WeaponBase_Balloon Variant";
inline constexpr std::string_view kChickenWeapon = "WeaponBase_Chicken Variant";

// The weapon templates by the value of the weapon kind (Bullet 0 ... Chicken 5).
inline constexpr std::array<std::string_view, 6> kWeapons = {
    kBulletWeapon, kKnifeWeapon, kArrowWeapon, kShurikenWeapon, kBalloonWeapon, kChickenWeapon,
};

// Every name the game asks for.
inline constexpr std::array<std::string_view, 9> kAll = {
    kHitIndicator, kHitParticle,   kHitParticleObstacle, kBulletWeapon, kKnifeWeapon,
    kArrowWeapon,  kShurikenWeapon, kBalloonWeapon,      kChickenWeapon,
};

}  // namespace PoolNames
