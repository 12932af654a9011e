#include "game/gates/gates_manager.h"

#include "engine/core/type_registry.h"

ENGINE_REGISTER_COMPONENT(GatesManager, engine::Component)

void GatesManager::Initialize() {}

void GatesManager::StartShooting() {}

void GatesManager::StopShooting() {}
