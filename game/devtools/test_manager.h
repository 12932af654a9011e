// In test mode, a panel whose buttons pick the weapon kind of the next weapon group.
// Every level scene holds one, also outside test mode: the hub initialises it with the
// test-mode flag, which shows or hides the panel.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "game/weapons/weapon_type.h"

class TestManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TestManager>& t);

    // Shows the panel when `isEnable`, hides it otherwise, and adds a click listener to
    // each of its buttons. Does nothing when no panel is set.
    void Initialize(bool isEnable);
    // Hands the kind to the hub, for the groups made from now on.
    void ChangeWeapon(::WeaponType weaponType);

    // The stored names of the buttons left empty although a panel is set.
    std::vector<std::string_view> MissingButtons() const;

private:
    struct ButtonKind {
        std::string_view field;
        engine::Handle<engine::Button> TestManager::*button;
        ::WeaponType weaponType;
    };
    // In the order the listeners are added. No button picks Shuriken.
    static const ButtonKind kButtons[5];

    bool m_isEnable = false;
    engine::Handle<engine::GameObject> m_uiObject;
    engine::Handle<engine::Button> m_bullet;
    engine::Handle<engine::Button> m_arrow;
    engine::Handle<engine::Button> m_knife;
    engine::Handle<engine::Button> m_chicken;
    engine::Handle<engine::Button> m_balloon;
};
