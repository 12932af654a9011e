/*
 * Wires a panel of weapon buttons to the hub. One table ties each button's stored name and member
 * to a weapon kind; Initialize walks it to add the click listeners, and MissingButtons walks it to
 * name the empty ones. A click goes through ChangeWeapon to the GameManager instance, which has to
 * exist by then.
 */
#include "game/devtools/test_manager.h"

#include <string>

#include "engine/core/application.h"
#include "game/flow/game_manager.h"

ENGINE_REGISTER_COMPONENT(TestManager, engine::Component)

const TestManager::ButtonKind TestManager::kButtons[5] = {
    {"m_bullet", &TestManager::m_bullet, ::WeaponType::Bullet},
    {"m_arrow", &TestManager::m_arrow, ::WeaponType::Arrow},
    {"m_knife", &TestManager::m_knife, ::WeaponType::Knife},
    {"m_chicken", &TestManager::m_chicken, ::WeaponType::Chicken},
    {"m_balloon", &TestManager::m_balloon, ::WeaponType::Balloon},
};

void TestManager::Reflect(engine::TypeBuilder<TestManager>& t) {
    // The button names are repeated in kButtons for the warning and for MissingButtons, so a
    // renamed field needs both changed.
    t.Field("m_isEnable", &TestManager::m_isEnable)
        .Field("m_uiObject", &TestManager::m_uiObject)
        .Field("m_bullet", &TestManager::m_bullet)
        .Field("m_arrow", &TestManager::m_arrow)
        .Field("m_knife", &TestManager::m_knife)
        .Field("m_chicken", &TestManager::m_chicken)
        .Field("m_balloon", &TestManager::m_balloon)
        .Operation("Initialize", &TestManager::Initialize)
        .Operation("ChangeWeapon", &TestManager::ChangeWeapon);
}

// Listeners are added also when the panel is being hidden. Each call adds a further set, so a
// single call per panel keeps one click to one change.
void TestManager::Initialize(bool isEnable) {
    if (!m_uiObject)
        return;
    m_isEnable = isEnable;
    m_uiObject->SetActive(isEnable);
    const engine::Handle<TestManager> self(this);
    for (const ButtonKind& b : kButtons) {
        const engine::Handle<engine::Button>& button = this->*b.button;
        // A panel without one of its buttons is a set-up fault the asset check reports; the
        // other buttons still work.
        if (!button) {
            engine::Debug::LogWarning("TestManager on \"" + GetObjectName() +
                                      "\": " + std::string(b.field) +
                                      " is not set, so no button picks that kind");
            continue;
        }
        // Added beside the button's designer-set click list, and never removed: the panel
        // lives and dies with its scene.
        button->OnClick().AddListener([self, weaponType = b.weaponType] {
            // The handle is tested at the click, in case the button outlives this component.
            if (self)
                self->ChangeWeapon(weaponType);
        });
    }
}

void TestManager::ChangeWeapon(::WeaponType weaponType) {
    GameManager::Instance()->ChangeWeapon(weaponType);
}

// The views point into the static table, so they stay valid after this component is gone.
std::vector<std::string_view> TestManager::MissingButtons() const {
    std::vector<std::string_view> missing;
    if (!m_uiObject)
        return missing;
    for (const ButtonKind& b : kButtons)
        if (!(this->*b.button))
            missing.push_back(b.field);
    return missing;
}
