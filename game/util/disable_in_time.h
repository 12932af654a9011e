// Deactivates its own object a set time after each enabling, so that an effect taken from
// a pool frees itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

class DisableInTime : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DisableInTime>& t);

    // Seconds of game time from each enabling to the deactivation.
    float disableTime = 0.0f;

    void OnEnable() override;

private:
    void Disable();
};
