// The slingshot: pull, aim and launch, and the making of each weapon group from its template.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "game/weapons/weapon_type.h"

class WeaponManager;

class SlingshotController : public engine::Component {
public:
    // Gate of StartAiming, DragAim and Shoot.
    bool m_CanAim = false;
    // Template of a weapon group; it carries a WeaponManager.
    engine::Handle<engine::GameObject> m_WeaponManagerObject;
    // The group made last.
    engine::Handle<WeaponManager> m_WeaponManager;
    // The kind of the groups made from now on.
    ::WeaponType m_WeaponType = ::WeaponType::Bullet;
    // Raised at each launch; an event of this slingshot alone.
    engine::Event<> OnShoot;

    static void Reflect(engine::TypeBuilder<SlingshotController>& t);

    // Makes the next weapon group, waiting in the slingshot, and returns it.
    WeaponManager* InitializeWeaponGroup();
    void StartAiming();
    void DragAim(engine::Vec2 _Displacement);
    void Shoot();

private:
    float m_XCurve = 0.0f;
    engine::Handle<engine::Transform> m_WeaponPosition;
};
