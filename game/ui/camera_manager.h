// Decides which of the level's three virtual cameras is live, and sets the targets that
// change during play. The live camera gets priority 1, the two others 0; how the view
// moves from one to the next is the scene's camera set-up.
#pragma once

#include "engine/cameras/virtual_camera.h"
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
    // The follow-weapon camera follows and looks at the slingshot; no camera changes.
    void Initialize();

private:
    void SetPriorities(int slingshot, int followWeapon, int enemy);

    engine::Handle<engine::Transform> slingshotTransform;
    engine::Handle<engine::VirtualCamera> slingShotVirtualCamera;
    engine::Handle<engine::VirtualCamera> followWeaponVirtualCamera;
    engine::Handle<engine::VirtualCamera> m_EnemyVirtualCamera;
};
