// What a designer sets for a gate's moving door: how long one leg takes, where it goes,
// and how it eases there.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/value_type.h"
#include "engine/tween/ease.h"

struct MovalableDoor {
    // Seconds of one leg; the way back takes as long again.
    float MoveDuration = 0.0f;
    // The door moves to this object's world position, read once when the door starts.
    engine::Handle<engine::Transform> EndPositionTransform;
    engine::Ease Ease = engine::Ease::Unset;

    static void Reflect(engine::StructBuilder<MovalableDoor>& s) {
        s.Field("MoveDuration", &MovalableDoor::MoveDuration)
            .Field("EndPositionTransform", &MovalableDoor::EndPositionTransform)
            .Field("Ease", &MovalableDoor::Ease);
    }
};
