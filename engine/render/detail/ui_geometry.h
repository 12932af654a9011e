// Vertices for the UI's quads: each quad carries its own shape (rounded corners, shadow
// blur), clip rectangle and outline so that a whole canvas draws with a handful of calls,
// split only where the texture changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine::detail {

struct UiVertex {
    glm::vec2 position;  // canvas units
    glm::vec2 local;     // from the shape's centre, canvas units
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;  // half width, half height, corner radius (< 0: hard rectangle), blur
    glm::vec4 clip;   // min x, min y, max x, max y
    glm::vec4 outlineColor;
    glm::vec4 params;  // texture kind, outline width, texture units per canvas unit (x, y)
};

struct UiBatch {
    std::uint32_t canvas;  // index into the draw list's canvases
    UiTextureKind texture;
    const std::string* spritePath;  // Sprite only; points into the draw list
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

// Appends the quads of canvas `canvasIndex`, with a shadow quad before each quad that asks
// for one. Quads with no area are skipped.
void AppendUiCanvas(const UiDrawList& list, std::uint32_t canvasIndex, std::vector<UiVertex>& vertices,
                    std::vector<std::uint32_t>& indices, std::vector<UiBatch>& batches);

}  // namespace engine::detail
