// Camera-facing strips for polylines and squares for particles, built on the CPU: the
// GLES 3.0 subset has no geometry shaders and no wide lines.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/detail/render_frame.h"

namespace engine::detail {

struct ColorVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Copies the points to `out` without those that add nothing: a point on the straight line
// between its kept neighbours whose width and colour are what the line would blend there
// anyway. A trail flying straight collapses to its two ends; a software rasteriser pays
// for every triangle.
void SimplifyRibbon(const RibbonPoint* points, std::uint32_t count, std::vector<RibbonPoint>& out);

// Appends two vertices per point and two triangles per segment, the strip turned to face
// the eye; a segment seen end-on keeps the side of its neighbour.
void BuildRibbon(const RibbonPoint* points, std::uint32_t count, glm::vec3 eye, std::vector<ColorVertex>& vertices,
                 std::vector<std::uint32_t>& indices);

// Appends one square per billboard, facing the camera whose right and up axes are given.
void BuildBillboards(const std::vector<Billboard>& billboards, glm::vec3 right, glm::vec3 up,
                     std::vector<ColorVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine::detail
