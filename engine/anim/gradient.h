// A designer's colour ramp over 0..1: colour keys and alpha keys, kept apart so either can
// be edited alone, blended or stepped. Header-only and free of the core, so that
// reflection can hold it as a field value.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GradientColourKey {
    glm::vec3 colour{1.0f};
    float time = 0.0f;
    bool operator==(const GradientColourKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
    // Linear between the neighbouring keys.
    Blend,
    // The value of the first key at or after t: a stepped ramp.
    Fixed,
};

struct Gradient {
    // Each list sorted by time. An empty colour list reads white, an empty alpha list 1.
    std::vector<GradientColourKey> colourKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    bool operator==(const Gradient&) const = default;

    // RGBA at `t` (clamped to 0..1).
    glm::vec4 Evaluate(float t) const {
        t = std::clamp(t, 0.0f, 1.0f);
        const glm::vec3 rgb = Sample(colourKeys, t, glm::vec3(1.0f),
                                     [](const GradientColourKey& k) { return k.colour; });
        const float a = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
        return glm::vec4(rgb, a);
    }

private:
    template <class Key, class V, class Get>
    V Sample(const std::vector<Key>& keys, float t, V empty, Get get) const {
        if (keys.empty()) return empty;
        if (t <= keys.front().time) return get(keys.front());
        if (t >= keys.back().time) return get(keys.back());
        auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                     [](const Key& k, float x) { return k.time < x; });
        if (mode == GradientMode::Fixed || next->time == t) return get(*next);
        const Key& a = *(next - 1);
        const float span = next->time - a.time;
        const float s = span > 0.0f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(*next) - get(a)) * s;
    }
};

}  // namespace engine
