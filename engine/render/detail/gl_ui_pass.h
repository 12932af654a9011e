// Draws the UI's draw list: world-space canvases inside the 3D pass, screen-space ones on
// top of the finished frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/gl_stream_buffer.h"
#include "engine/render/detail/gl_texture.h"
#include "engine/render/detail/render_frame.h"
#include "engine/render/detail/ui_geometry.h"

namespace engine::detail {

class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Depth-tested against the scene, far canvases first.
    void DrawWorldCanvases(const UiDrawList& list, const FrameCamera& camera, GlTextureCache& textures);
    // Over everything, in pixels with the origin at the bottom-left.
    void DrawScreenCanvases(const UiDrawList& list, int width, int height, GlTextureCache& textures);

private:
    void UploadAtlas(const UiDrawList& list);
    // Draws the canvases listed, each with transform[i] (indexed like the draw list).
    void Draw(const UiDrawList& list, const std::vector<std::uint32_t>& canvases,
              const std::vector<glm::mat4>& transforms, GlTextureCache& textures);

    GlProgram m_Program;
    unsigned int m_Vao = 0;
    GlStreamBuffer m_Vertices;
    GlStreamBuffer m_Indices;
    std::unique_ptr<GlTexture> m_Atlas;
    std::uint64_t m_AtlasVersion = 0;
    std::vector<UiVertex> m_VertexData;
    std::vector<std::uint32_t> m_IndexData;
    std::vector<UiBatch> m_Batches;
    std::vector<std::uint32_t> m_Order;
    std::vector<glm::mat4> m_Transforms;
    int m_Transform, m_Texture;
};

}  // namespace engine::detail
