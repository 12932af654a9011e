/*
 * Moves observed weapons once a frame by wiring each one's OnMove to a tick stream. StartObserve
 * passes the shared helper a function that subscribes to a weapon's observer; a direct call and
 * the stream's own completion both end in StopObserve, which works on the same map.
 */
#include "game/weapons/ammo_mevement_observer_manager.h"

#include "engine/core/game_object.h"
#include "engine/rx/frame_observer.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_observers.h"

ENGINE_REGISTER_COMPONENT(AmmoMevementObserverManager, engine::Component)

void AmmoMevementObserverManager::Reflect(engine::TypeBuilder<AmmoMevementObserverManager>& t) {
    t.Field("m_movementObservers", &AmmoMevementObserverManager::m_movementObservers)
        .Operation("Initialize", &AmmoMevementObserverManager::Initialize)
        .Operation("StartObserve", &AmmoMevementObserverManager::StartObserve)
        .Operation("StopObserve", &AmmoMevementObserverManager::StopObserve);
}

void AmmoMevementObserverManager::Initialize() { m_movementObservers = AmmoMovementObserverDictionary(); }

void AmmoMevementObserverManager::StartObserve(Weapon* weapon) {
    // The handlers hold handles: the stream completes while the weapon's object is being
    // destroyed, and a tick never outlives its weapon.
    weapon_observers::Start<engine::FrameObserver>(
        m_movementObservers, weapon, [this](engine::FrameObserver& observer, engine::Handle<Weapon> observed) {
            // A handle to this manager as well, because a stream can complete after the manager is
            // gone; a bare this would then dangle.
            engine::Handle<AmmoMevementObserverManager> self(this);
            observer.Ticks().Subscribe(
                [observed] {
                    // Virtual call: each kind supplies its own movement.
                    if (observed) observed->OnMove();
                },
                [observed, self] {
                    if (observed && self) self->StopObserve(observed.Get());
                });
        });
}

void AmmoMevementObserverManager::StopObserve(Weapon* weapon) { weapon_observers::Stop(m_movementObservers, weapon); }
