// Observer components for the contacts of their object, as the physics module delivers
// them: a stream of collision-enter records and a stream of trigger entries (the other
// collider). A disabled observer passes nothing on. Both streams complete when the
// component or its object is destroyed.
#pragma once

#include "engine/core/component.h"
#include "engine/rx/observable.h"

namespace engine {

class CollisionObserver : public Component {
public:
    Observable<const Collision&>& CollisionEnters() { return m_Enters; }

    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

private:
    Subject<const Collision&> m_Enters;
};

class TriggerObserver : public Component {
public:
    // Each item is the collider that entered this object's trigger.
    Observable<Collider&>& TriggerEnters() { return m_Enters; }

    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

private:
    Subject<Collider&> m_Enters;
};

}  // namespace engine
