// Brings the level's gates to life: multiplier gates change the weapon count, obstacle gates
// knock weapons out, and moving doors pause from each launch until the group nears the enemy.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/gates/gate.h"
#include "game/gates/multiplier_gate.h"
#include "game/gates/obstacle_gate.h"

namespace engine {
struct Collision;
}
class Weapon;

class GatesManager : public engine::Component {
public:
    // Raised with each weapon that touches an obstacle gate.
    static inline engine::Event<Weapon*> OnWeaponHitObstacle;

    static void Reflect(engine::TypeBuilder<GatesManager>& t);

    // Collects the scene's gates, starts their doors and labels, and watches their
    // colliders: a multiplier gate's trigger and an obstacle gate's contacts.
    void Initialize();
    // Pauses every moving door.
    void StartShooting();
    // Lets every moving door move on.
    void StopShooting();

    // Takes the re-arm off the end of the flight, so that no handler of a gone level stays.
    void OnDisable() override;

    const std::vector<engine::Handle<Gate>>& Gates() const { return m_gates; }
    const std::vector<engine::Handle<MultiplierGate>>& MultiplierGates() const { return m_gatesMultiplier; }
    const std::vector<engine::Handle<ObstacleGate>>& ObstacleGates() const { return m_gatesObstacle; }
    const std::vector<engine::Handle<Gate>>& MovableGates() const { return m_moveaibleGate; }

private:
    // The first collider to enter a multiplier gate in a flight changes the count; the
    // gate's collider goes off so that the rest of the group passes without effect.
    void OnMultiplierGatePassed(MultiplierGate& gate);
    void OnObstacleContact(const engine::Collision& collision);
    // Every multiplier gate armed again, at the end of each flight.
    void EnableGateCollider();

    std::vector<engine::Handle<Gate>> m_gates;
    std::vector<engine::Handle<MultiplierGate>> m_gatesMultiplier;
    std::vector<engine::Handle<ObstacleGate>> m_gatesObstacle;
    std::vector<engine::Handle<Gate>> m_moveaibleGate;
};
