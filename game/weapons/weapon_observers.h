// What the two observer managers share: a weapon gets its observer component once per
// level scene, and every later start only switches that one on again, so the number of
// components and subscriptions does not grow with the number of shots.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/weapons/weapon.h"

namespace weapon_observers {

// Switches the weapon's observer on, adding it (and running `subscribe` on it) the first
// time. `Map` maps a weapon handle to an observer handle.
template <class Observer, class Map, class Subscribe>
void Start(Map& map, Weapon* weapon, Subscribe subscribe) {
    if (auto found = map.find(weapon); found != map.end()) {
        if (found->second) found->second->SetEnabled(true);
        return;
    }
    auto* observer = weapon->GetGameObject()->template AddComponent<Observer>();
    map.emplace(weapon, observer);
    subscribe(*observer, engine::Handle<Weapon>(weapon));
}

template <class Map>
void Stop(Map& map, Weapon* weapon) {
    auto found = map.find(weapon);
    if (found != map.end() && found->second) found->second->SetEnabled(false);
}

}  // namespace weapon_observers
