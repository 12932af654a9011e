// A development script: the A key adds 30 weapons to the scene's weapon group, the S key
// takes 2 away. Nothing refers to it; it acts only where a designer places it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

class WeaponManager;

class WeaponTest : public engine::Component {
public:
    // The group the keys act on; found again by type once it is gone.
    engine::Handle<WeaponManager> m_WeaponManager;

    static void Reflect(engine::TypeBuilder<WeaponTest>& t);

    void Update() override;
};
