// In test mode, a panel whose buttons pick the weapon kind of the next weapon group.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/weapons/weapon_type.h"

class TestManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TestManager>& t);

    // Shows the panel when `isEnable`; does nothing when no panel is set.
    void Initialize(bool isEnable);
    void ChangeWeapon(::WeaponType weaponType);

private:
    bool m_isEnable = false;
    engine::Handle<engine::GameObject> m_uiObject;
};
