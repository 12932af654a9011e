// A Catmull-Rom spline through waypoints, sampled by arc length so that a path tween moves
// at the speed its ease gives, not faster along long segments. Ours because tweeny
// interpolates values, not paths.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine::detail {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // `resolution` samples per segment measure the length; the curve itself is evaluated
    // exactly, so it passes through every waypoint.
    CatmullRomPath(std::vector<glm::vec3> waypoints, int resolution);

    float Length() const { return m_Length; }
    // The point `fraction` (0..1, clamped) of the length along the path.
    glm::vec3 PointAt(float fraction) const;
    const std::vector<glm::vec3>& Waypoints() const { return m_Waypoints; }
    // Moves the whole path; the length table stays valid.
    void Translate(const glm::vec3& by);

private:
    glm::vec3 Evaluate(float u) const;

    struct Sample {
        float distance;
        // Segment index plus the parameter within it.
        float u;
    };
    std::vector<glm::vec3> m_Waypoints;
    // The waypoints with one mirrored control point added at each end.
    std::vector<glm::vec3> m_Controls;
    std::vector<Sample> m_Samples;
    float m_Length = 0.0f;
};

}  // namespace engine::detail
