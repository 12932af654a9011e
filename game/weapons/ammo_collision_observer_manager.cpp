#include "game/weapons/ammo_collision_observer_manager.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(AmmoCollisionObserverManager, engine::Component)

void AmmoCollisionObserverManager::Initialize() {}

void AmmoCollisionObserverManager::StartObserve(Weapon*) {}

void AmmoCollisionObserverManager::StopObserve(Weapon*) {}

void AmmoCollisionObserverManager::OnHit(Weapon*, const engine::Collision&, Enemy*) {}
