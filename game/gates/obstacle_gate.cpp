/*
 * Adds no start-up of its own: Initialize only runs the base gate's.
 */
#include "game/gates/obstacle_gate.h"

ENGINE_REGISTER_COMPONENT(ObstacleGate, Gate)

void ObstacleGate::Initialize() { Gate::Initialize(); }
