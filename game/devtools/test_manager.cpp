#include "game/devtools/test_manager.h"

#include "game/flow/game_manager.h"

ENGINE_REGISTER_COMPONENT(TestManager, engine::Component)

void TestManager::Reflect(engine::TypeBuilder<TestManager>& t) {
    t.Field("m_isEnable", &TestManager::m_isEnable).Field("m_uiObject", &TestManager::m_uiObject);
}

void TestManager::Initialize(bool isEnable) {
    if (!m_uiObject) return;
    m_isEnable = isEnable;
    m_uiObject->SetActive(isEnable);
}

void TestManager::ChangeWeapon(::WeaponType weaponType) { GameManager::Instance()->ChangeWeapon(weaponType); }
