// Two empty development scripts, kept so that scenes which place them still load. Their
// handlers do nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
struct Collision;
}

class CollisionTest : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
    void OnCollisionEnter(const engine::Collision&) override {}
};

class NewBehaviourScript : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
