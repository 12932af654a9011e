/*
 * Owns one object per pass and runs them in a fixed sequence for each frame. The mesh pass sorts
 * and uploads once, then draws in two halves with the sky between them, since the sky fills only
 * pixels still at the far depth and blended meshes need it behind them. Ids from TextureId belong
 * to the same cache that the passes draw with.
 */
#include "engine/render/detail/gl_renderer.h"

#include <epoxy/gl.h>

#include "engine/render/detail/gl_check.h"
#include "engine/render/detail/gl_color_pass.h"
#include "engine/render/detail/gl_mesh_pass.h"
#include "engine/render/detail/gl_sky_pass.h"
#include "engine/render/detail/gl_texture.h"
#include "engine/render/detail/gl_ui_pass.h"

namespace engine::detail {

GlRenderer::GlRenderer(std::string assetRoot)
    : m_Textures(std::make_unique<GlTextureCache>(std::move(assetRoot))),
      m_Meshes(std::make_unique<GlMeshPass>()),
      m_Sky(std::make_unique<GlSkyPass>()),
      m_Colors(std::make_unique<GlColorPass>()),
      m_Ui(std::make_unique<GlUiPass>()) {
    GlThrowIfError("renderer set-up");
}

// Defined here, where the pass types are complete, because the unique_ptr members must be able to
// delete them.
GlRenderer::~GlRenderer() = default;

int GlRenderer::TextureId(const std::string& path) { return m_Textures->Id(path); }

std::size_t GlRenderer::GetLastBatchCount() const { return m_Meshes->GetBatchCount(); }
void GlRenderer::SetMergeLimit(std::size_t vertices) { m_Meshes->SetMergeLimit(vertices); }

std::string GlRenderer::Render(const RenderFrame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    const glm::vec4& c = frame.camera.clearColor;
    glClearColor(c.x, c.y, c.z, 1.0f);
    // glClear obeys the depth mask, so with writes left off the last frame's depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_Meshes->Prepare(frame, height);
    m_Meshes->DrawOpaque(frame, *m_Textures);
    // A software rasteriser starts drawing what it has been given at a flush: the opaque
    // meshes, most of a frame, then fill pixels on its threads while the rest is prepared.
    glFlush();
    if (frame.camera.hasSky) m_Sky->Draw(frame.camera);
    m_Meshes->DrawTransparent(frame, *m_Textures);
    m_Colors->Draw(frame);
    if (frame.ui) {
        m_Ui->DrawWorldCanvases(*frame.ui, frame.camera, *m_Textures);
        m_Ui->DrawScreenCanvases(*frame.ui, width, height, *m_Textures);
    }
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return {};
    // GL can hold several error flags; emptying them keeps this frame's errors out of the next
    // one's result.
    while (glGetError() != GL_NO_ERROR) {
    }
    return GlErrorName(error);
}

}  // namespace engine::detail
