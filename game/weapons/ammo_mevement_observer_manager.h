// Gives every observed weapon a per-frame observer whose ticks move it.
#pragma once

#include "engine/core/component.h"

class Weapon;

class AmmoMevementObserverManager : public engine::Component {
public:

    void Initialize();
    void StartObserve(Weapon* weapon);
    void StopObserve(Weapon* weapon);
};
