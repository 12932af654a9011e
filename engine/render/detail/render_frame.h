// Everything one frame draws, as plain data: the scene walker fills it from components,
// the GL renderer only reads it. Keeping the two apart lets the renderer be exercised
// (and benchmarked) without a scene, and the scene walker be tested without GL.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/detail/mesh_geometry.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::detail {

enum class Shading : std::uint8_t {
    Banded,      // two light steps over the ambient: the toy look
    Smooth,      // plain diffuse
    Unlit,       // colour as given
    BlobShadow,  // a soft round spot on a quad or plane, for shadows under things
};

struct FrameCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    // The sky replaces the clear colour when hasSky is set.
    glm::vec4 clearColor{0.5f, 0.7f, 0.9f, 1.0f};
    bool hasSky = true;
    glm::vec4 skyTopColor{0.36f, 0.62f, 0.95f, 1.0f};
    glm::vec4 skyHorizonColor{0.85f, 0.93f, 1.0f, 1.0f};
};

struct FrameLight {
    // The way the light travels (from the light into the scene), normalised.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    // Ambient seen by surfaces facing up and facing down; normals in between blend.
    glm::vec3 ambientSky{0.45f};
    glm::vec3 ambientGround{0.35f};
};

struct MeshDraw {
    // A BuiltinMesh value, or kBuiltinMeshCount + an index into RenderFrame::customMeshes.
    std::uint16_t mesh = 0;
    std::int32_t texture = -1;  // GlRenderer::TextureId, or -1 for none
    Shading shading = Shading::Banded;
    float gloss = 0.0f;  // 0..1: strength of a hard highlight
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// A mesh of the game's own (a mesh data asset) drawn this frame. `key` names the asset
// for the whole process; the geometry changes only with `version`, so the renderer keeps
// its upload until then. The geometry lives in the collector until the next frame.
struct CustomMesh {
    std::uint64_t key = 0;
    std::uint32_t version = 0;
    const MeshGeometry* geometry = nullptr;
};

// A polyline drawn as a camera-facing ribbon: line renderers, trails.
struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.1f;
    glm::vec4 color{1.0f};
};
struct RibbonRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A camera-facing square: a particle.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, around the view axis
};

struct RenderFrame {
    FrameCamera camera;
    FrameLight light;
    std::vector<MeshDraw> meshes;
    std::vector<CustomMesh> customMeshes;
    std::vector<RibbonPoint> ribbonPoints;
    std::vector<RibbonRange> ribbons;
    std::vector<Billboard> billboards;
    const UiDrawList* ui = nullptr;

    // Empties the lists and keeps their memory.
    void Clear() {
        meshes.clear();
        customMeshes.clear();
        ribbonPoints.clear();
        ribbons.clear();
        billboards.clear();
        ui = nullptr;
    }
    // Appends a ribbon from the points given; fewer than two points draw nothing.
    void AddRibbon(const RibbonPoint* points, std::uint32_t count) {
        if (count < 2) return;
        ribbons.push_back({static_cast<std::uint32_t>(ribbonPoints.size()), count});
        ribbonPoints.insert(ribbonPoints.end(), points, points + count);
    }
};

}  // namespace engine::detail
