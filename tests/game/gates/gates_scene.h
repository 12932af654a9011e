// The swarm's level scene with gates put across the straight path from the origin to z 20:
// multiplier gates with a trigger, obstacle gates solid, on the gate layer, each door part
// on a kinematic body so that its moves are seen by the physics.
#pragma once

#include <string>

#include "engine/core/find.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/text_label.h"
#include "game/gates/gates_manager.h"
#include "game/weapons/swarm_scene.h"

namespace gates {
inline constexpr int kGateLayer = 12;

// A gate's moving door: to `end` (world) in `duration` seconds and back.
struct Door {
    bool isMovable = false;
    engine::Vec3 end{0.0f};
    float duration = 1.0f;
};
}  // namespace gates

class GatesScene : public SwarmScene {
protected:
    using Door = gates::Door;

    // A gate at `position` whose door part holds a box collider of `size`.
    template <class T>
    T* AddGate(const std::string& name, engine::Vec3 position, engine::Vec3 size, bool isTrigger, Door door = {}) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->GetTransform()->SetPosition(position);
        auto* gate = root->AddComponent<T>();
        engine::GameObject* part = engine::GameObject::Create(name + " Door");
        part->SetLayer(gates::kGateLayer);
        part->GetTransform()->SetParent(root->GetTransform(), false);
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* collider = part->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        collider->SetTrigger(isTrigger);
        gate->m_Gate = part->GetTransform();
        FieldOf<engine::Handle<engine::Collider>>(*gate, "m_collider") = collider;
        if (door.isMovable) {
            engine::GameObject* marker = engine::GameObject::Create("EndPositionTransform");
            marker->GetTransform()->SetParent(root->GetTransform(), false);
            marker->GetTransform()->SetPosition(door.end);
            FieldOf<bool>(*gate, "m_isMovable") = true;
            auto& record = FieldOf<MovalableDoor>(*gate, "mMovalableDoor");
            record.MoveDuration = door.duration;
            record.EndPositionTransform = marker->GetTransform();
            record.Ease = engine::Ease::Linear;
        }
        return gate;
    }
    // A trigger gate across the whole path.
    MultiplierGate* AddMultiplier(float z, OperationSign sign, int number, Door door = {}) {
        auto* gate = AddGate<MultiplierGate>("Gate", {0.0f, 0.0f, z}, {12.0f, 8.0f, 0.3f}, true, door);
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::TextLabel>();
        label->GetTransform()->SetParent(gate->GetTransform(), false);
        FieldOf<engine::Handle<engine::TextLabel>>(*gate, "m_textLabel") = label;
        gate->operationSign = sign;
        gate->IncreasedNumber = number;
        return gate;
    }
    // A solid wall from world x `fromX` to `toX`.
    ObstacleGate* AddObstacle(float z, float fromX, float toX, Door door = {}) {
        return AddGate<ObstacleGate>("Obstacle", {(fromX + toX) * 0.5f, 0.0f, z}, {toX - fromX, 8.0f, 0.3f}, false,
                                     door);
    }

    // The level started with the gates in it: the manager is set up as the hub sets it up.
    GatesManager& StartGates() {
        GatesManager* manager = engine::FindObjectOfType<GatesManager>();
        manager->Initialize();
        return *manager;
    }

    // Steps physics until the group's flight has ended, at most `maxSteps`.
    void FlyToTheEnd(int maxSteps = 400) {
        const engine::Handle<WeaponManager> flying(&Group());
        for (int i = 0; i < maxSteps && flying; ++i) PhysicsStep();
        ASSERT_FALSE(flying) << "the flight did not end";
    }
    // Steps physics until the group has passed world z `z`.
    void FlyPast(WeaponManager& group, float z) {
        const engine::Handle<WeaponManager> flying(&group);
        for (int i = 0; i < 400 && flying && flying->GetTransform()->GetPosition().z <= z; ++i) PhysicsStep();
    }

    int Haptics(engine::HapticKind kind) const {
        int n = 0;
        for (const auto& h : engine::Haptics::Instance().GetPlayed()) n += h.kind == kind ? 1 : 0;
        return n;
    }
};
