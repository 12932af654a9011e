// A development script for the contact streams: pushes one body along world x in each
// physics step and writes the name of whatever another body starts touching to the debug
// log, then "destroy" when that body's stream ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Rigidbody;
}

class ReactiveCollisionEnterTest : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ReactiveCollisionEnterTest>& t);

    // Subscribes to the collision starts of a new observer on the logged body's object.
    void Start() override;
    // The pushed body's velocity becomes (speedX x the step's length, 0, 0).
    void FixedUpdate() override;

private:
    engine::Handle<engine::Rigidbody> bulletRigidbody;
    engine::Handle<engine::Rigidbody> cubeRigidbody;
    float speedX = 0.0f;
};
