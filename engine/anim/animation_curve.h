// A designer's key-framed curve: keys with in/out tangents, cubic Hermite between them,
// clamped to the first and last value outside its keys. Header-only and free of the core,
// so that reflection can hold it as a field value.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite slope
    // holds the previous value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

struct AnimationCurve {
    // Sorted by time; AddKey keeps them so.
    std::vector<Keyframe> keys;

    bool operator==(const AnimationCurve&) const = default;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
        return AnimationCurve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
    }
    // A smooth step from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
        return AnimationCurve{{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}}};
    }

    // Inserts a key at its place in time order.
    void AddKey(const Keyframe& key) {
        auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
        keys.insert(at, key);
    }

    // The curve's value at `t`; 0 for a curve without keys.
    float Evaluate(float t) const {
        if (keys.empty()) return 0.0f;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float x, const Keyframe& k) { return x < k.time; });
        const Keyframe& a = *(next - 1);
        const Keyframe& b = *next;
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
        const float s = (t - a.time) / span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
};

}  // namespace engine
