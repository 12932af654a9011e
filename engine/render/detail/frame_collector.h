// Walks the enabled cameras, lights and renderers and writes what they show into a
// RenderFrame; advances trails and particles on the way. No GL: the scene side of drawing,
// testable in a headless run.
#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/detail/render_frame.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

class FrameCollector {
public:
    // Turns a material's image path into the renderer's texture id (-1 for none).
    using TextureResolver = std::function<int(const std::string& path)>;
    explicit FrameCollector(TextureResolver textures);

    // Fills `frame` for a target of width x height pixels, at game time `now`, `dt`
    // seconds after the last frame. frame.ui points at a draw list owned by the collector.
    void Collect(RenderFrame& frame, int width, int height, float now, float dt);

private:
    void CollectMeshes(RenderFrame& frame, unsigned layers);
    // The frame's index of a mesh asset's geometry, or -1 when it has no triangle to draw.
    int CustomMeshSlot(RenderFrame& frame, const Mesh& mesh);
    void CollectLines(RenderFrame& frame, unsigned layers);
    void CollectTrails(RenderFrame& frame, unsigned layers, float now);
    void CollectParticles(RenderFrame& frame, unsigned layers, float dt);

    TextureResolver m_Textures;
    UiDrawList m_Ui;
    std::vector<RibbonPoint> m_Points;
    // Unknown mesh names already reported, so a bad prefab warns once, not every frame.
    std::unordered_set<std::string> m_Reported;
    // Mesh assets in the renderer's layout, by instance id, rebuilt when their version
    // changes; `frame` is the last frame that drew one (for the slot and for eviction).
    struct CachedGeometry {
        std::uint32_t version = 0;
        MeshGeometry geometry;
        std::uint64_t frame = 0;
        int slot = -1;
    };
    std::unordered_map<std::uint64_t, CachedGeometry> m_Geometry;
    std::uint64_t m_FrameCount = 0;
};

}  // namespace engine::detail
