/*
 * Forwards physics contact callbacks into streams, gated by the component's enabled state.
 */
#include "engine/rx/contact_observers.h"

#include "engine/core/type_registry.h"

namespace engine {

void CollisionObserver::OnCollisionEnter(const Collision& collision) {
    if (IsEnabled()) m_Enters.Emit(collision);
}

// Not gated by IsEnabled, so subscribers of a disabled observer are told of the end too.
void CollisionObserver::OnDestroy() { m_Enters.Complete(); }

void TriggerObserver::OnTriggerEnter(Collider& other) {
    if (IsEnabled()) m_Enters.Emit(other);
}

void TriggerObserver::OnDestroy() { m_Enters.Complete(); }

}  // namespace engine

using engine::CollisionObserver;
using engine::TriggerObserver;
ENGINE_REGISTER_COMPONENT(CollisionObserver, engine::Component)
ENGINE_REGISTER_COMPONENT(TriggerObserver, engine::Component)
