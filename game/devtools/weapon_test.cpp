#include "game/devtools/weapon_test.h"

#include "engine/core/find.h"
#include "engine/core/input.h"
#include "game/weapons/weapon_manager.h"

ENGINE_REGISTER_COMPONENT(WeaponTest, engine::Component)

namespace {
constexpr std::int32_t kAddedWeapons = 30;
constexpr std::int32_t kRemovedWeapons = 2;
}  // namespace

void WeaponTest::Reflect(engine::TypeBuilder<WeaponTest>& t) {
    t.Field("m_WeaponManager", &WeaponTest::m_WeaponManager);
}

void WeaponTest::Update() {
    // A group's controlling component goes at the end of its flight; the next one is found.
    if (!m_WeaponManager)
        m_WeaponManager = engine::FindObjectOfType<WeaponManager>();
    // Between flights the scene may hold no group: the keys then have nothing to act on.
    if (!m_WeaponManager)
        return;
    if (engine::Input::GetKeyDown(engine::Key::A)) {
        m_WeaponManager->AddWeapon(kAddedWeapons, false);
    } else if (engine::Input::GetKeyDown(engine::Key::S)) {
        m_WeaponManager->RemoveWeapon(kRemovedWeapons);
    }
}
