// Gives every observed weapon a per-frame observer whose ticks move it. A weapon keeps its
// observer for the rest of the level scene, so a pooled weapon that joins a later group
// only has it switched on again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/util/observer_dictionaries.h"

class Weapon;

class AmmoMevementObserverManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AmmoMevementObserverManager>& t);

    // Starts with an empty map, whatever the scene stored.
    void Initialize();
    // Switches the weapon's observer on, making it the first time.
    void StartObserve(Weapon* weapon);
    // Switches the weapon's observer off; its OnMove stops.
    void StopObserve(Weapon* weapon);

    void OnBeforeSerialize() override { m_movementObservers.OnBeforeSerialize(); }
    void OnAfterDeserialize() override { m_movementObservers.OnAfterDeserialize(); }

private:
    AmmoMovementObserverDictionary m_movementObservers;
};
