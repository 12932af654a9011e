// The named, storable forms of SerializedDictionary: the weapon observers keep their
// weapon-to-observer maps in the first two.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/util/serialized_dictionary.h"

class Weapon;
class Enemy;
namespace engine {
class FrameObserver;
class CollisionObserver;
class Rigidbody;
}  // namespace engine

class AmmoMovementObserverDictionary
    : public SerializedDictionary<engine::Handle<Weapon>, engine::Handle<engine::FrameObserver>> {
public:
    AmmoMovementObserverDictionary() = default;
};

class AmmoCollisionObserverDictionary
    : public SerializedDictionary<engine::Handle<Weapon>, engine::Handle<engine::CollisionObserver>> {
public:
    AmmoCollisionObserverDictionary() = default;
};

class SliceEnemyDictionary
    : public SerializedDictionary<engine::Handle<Enemy>, std::vector<engine::Handle<engine::Rigidbody>>> {
public:
    SliceEnemyDictionary() = default;
};
