// A gate on the flight path, with the collider the gates manager watches and an optional
// door part that moves endlessly to an end marker and back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/gates/movalable_door.h"

class Gate : public engine::Component {
public:
    // The door part that moves.
    engine::Handle<engine::Transform> m_Gate;

    static void Reflect(engine::TypeBuilder<Gate>& t);

    // Starts the door of a movable gate towards its end marker and back, endlessly.
    virtual void Initialize();
    // Holds the door where it stands; a gate without a moving door ignores it.
    void PauseMoving();
    // Plays the door on from where it was held, in the direction it was going.
    void ResumeMoving();

    bool IsMovable() const { return m_isMovable; }
    engine::Collider* Collider() const { return m_collider.Get(); }
    const MovalableDoor& GetMovalableDoor() const { return mMovalableDoor; }
    // The door's move, for those who watch it; inactive until Initialize makes it.
    const engine::TweenHandle& DoorMoveTween() const { return m_doorMoveTween; }

protected:
    engine::Handle<engine::Collider> m_collider;

private:
    // Authoring: takes the child "EndPositionTransform" as the end marker, or makes one on
    // the gate's origin with a fresh door record.
    void IsMovableValueChanged();

    engine::TweenHandle m_doorMoveTween;
    bool m_isMovable = false;
    MovalableDoor mMovalableDoor;
};
