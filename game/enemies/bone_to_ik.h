// Which bones belong to which body part, and so which IK effector a balloon that strikes
// one of them pulls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/value_type.h"

enum class BodyPartName : std::int32_t {
    Body = 0,
    LeftShoulder = 1,
    LeftHand = 2,
    RightShoulder = 3,
    RightHand = 4,
    LeftLeg = 5,
    RightLeg = 6,
};

ENGINE_ENUM_NAMES(BodyPartName, {"Body", 0}, {"LeftShoulder", 1}, {"LeftHand", 2}, {"RightShoulder", 3},
                  {"RightHand", 4}, {"LeftLeg", 5}, {"RightLeg", 6})

struct BoneToIK {
    std::vector<engine::Handle<engine::Transform>> Bones;
    ::BodyPartName BodyPartName = ::BodyPartName::Body;

    static void Reflect(engine::StructBuilder<BoneToIK>& b) {
        b.Field("Bones", &BoneToIK::Bones).Field("BodyPartName", &BoneToIK::BodyPartName);
    }
};
