// Draws a RenderFrame with GL into the framebuffer that is bound: opaque meshes, sky,
// blended meshes, ribbons and particles, world-space UI, then screen-space UI. Needs a
// current GL 3.3 core (or GLES 3.0) context for its whole life.
#pragma once

#include <memory>
#include <string>

#include "engine/render/detail/render_frame.h"

namespace engine::detail {

class GlTextureCache;
class GlMeshPass;
class GlSkyPass;
class GlColorPass;
class GlUiPass;

class GlRenderer {
public:
    // Image paths are resolved under assetRoot. Throws std::runtime_error when a shader
    // does not build.
    explicit GlRenderer(std::string assetRoot);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The texture id to put in MeshDraw::texture for an image file.
    int TextureId(const std::string& path);
    // Draws one frame of width x height pixels. Returns the first GL error of the frame,
    // or an empty string.
    std::string Render(const RenderFrame& frame, int width, int height);

    std::size_t GetLastBatchCount() const;
    // Meshes of at most this many vertices drawn many times are put together into one
    // mesh on the CPU; 0 draws them all instanced (to compare the two).
    void SetMergeLimit(std::size_t vertices);

private:
    std::unique_ptr<GlTextureCache> m_Textures;
    std::unique_ptr<GlMeshPass> m_Meshes;
    std::unique_ptr<GlSkyPass> m_Sky;
    std::unique_ptr<GlColorPass> m_Colors;
    std::unique_ptr<GlUiPass> m_Ui;
};

}  // namespace engine::detail
