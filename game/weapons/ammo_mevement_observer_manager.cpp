#include "game/weapons/ammo_mevement_observer_manager.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(AmmoMevementObserverManager, engine::Component)

void AmmoMevementObserverManager::Initialize() {}

void AmmoMevementObserverManager::StartObserve(Weapon*) {}

void AmmoMevementObserverManager::StopObserve(Weapon*) {}
