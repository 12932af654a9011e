// Decides which of the level's three virtual cameras is live, and sets the targets that
// change during play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

class CameraManager : public engine::Component {
public:
    // The camera object at which the enemies' eyes look between flights.
    engine::Handle<engine::GameObject> m_Camera;

    static void Reflect(engine::TypeBuilder<CameraManager>& t);

    // The follow-weapon camera follows and looks at the launched group.
    void StartShooting(engine::Transform* weaponsParent);
    void FocusOnSlingShot();
    // The enemy camera takes the view.
    void FocusOnWeapon();
    // The enemy camera looks at `_Target` and takes the view.
    void FocusOnDeadEnemy(engine::Transform* _Target);
    void Initialize();

private:
    engine::Handle<engine::Transform> slingshotTransform;
};
