// The designer's description of how an animator moves its object's named children: states
// made of key-framed tracks, switched by bool parameters or scrubbed by a float one.
// Plain reflected structs, so that a scene file holds the controller in the Animator.
//
// A state's tracks are played in time (looping or not) or, when the state names a blend
// parameter, sampled at that parameter's value: keys at 0 and 1 of a "PullRatio" state are
// then the rest pose and the full pull, blended in between.
#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "engine/math/conventions.h"

namespace engine {

enum class AnimatorChannel {
    // Local position.
    Position,
    // Local rotation as euler angles in degrees (interpolated per angle, so a key of 350
    // after a key of 10 turns the long way, as the designer wrote it).
    Rotation,
    // Local scale.
    Scale,
};

struct AnimatorKey {
    // Seconds into the state, or the blend parameter's value.
    float time = 0.0f;
    Vec3 value{0.0f};
    bool operator==(const AnimatorKey&) const = default;
    static void Reflect(StructBuilder<AnimatorKey>& b) {
        b.Field("time", &AnimatorKey::time).Field("value", &AnimatorKey::value);
    }
};

// One channel of one child, by the child's name ("" for the animator's own object). The
// value is linear between keys and held beyond the first and last.
struct AnimatorTrack {
    std::string bone;
    AnimatorChannel channel = AnimatorChannel::Rotation;
    std::vector<AnimatorKey> keys;
    bool operator==(const AnimatorTrack&) const = default;
    static void Reflect(StructBuilder<AnimatorTrack>& b) {
        b.Field("bone", &AnimatorTrack::bone).Field("channel", &AnimatorTrack::channel).Field("keys", &AnimatorTrack::keys);
    }
};

struct AnimatorState {
    std::string name;
    // The bool parameter that switches to this state; "" for the state played when no
    // condition holds. Of the states whose bool is true, the last one listed plays.
    std::string condition;
    // A float parameter that scrubs the tracks instead of time.
    std::string blendParameter;
    // Plays again from its start after its last key (for states played in time).
    bool loop = true;
    std::vector<AnimatorTrack> tracks;
    bool operator==(const AnimatorState&) const = default;
    static void Reflect(StructBuilder<AnimatorState>& b) {
        b.Field("name", &AnimatorState::name)
            .Field("condition", &AnimatorState::condition)
            .Field("blendParameter", &AnimatorState::blendParameter)
            .Field("loop", &AnimatorState::loop)
            .Field("tracks", &AnimatorState::tracks);
    }
};

enum class AnimatorParameterType { Float, Bool };

// A parameter and its value when the animator wakes.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
    bool operator==(const AnimatorParameter&) const = default;
    static void Reflect(StructBuilder<AnimatorParameter>& b) {
        b.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("defaultFloat", &AnimatorParameter::defaultFloat)
            .Field("defaultBool", &AnimatorParameter::defaultBool);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorChannel, {"Position", 0}, {"Rotation", 1}, {"Scale", 2})
ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {"Float", 0}, {"Bool", 1})
