/*
 * Draws a frame's ribbons and billboards as one indexed triangle list in a single draw call. Each
 * Draw rebuilds the vertices and indices on the CPU, ribbons first and billboards after, uploads
 * both and blends them over what the target already holds. Triangles are not sorted by depth here,
 * so overlapping ones blend in the order they were added.
 */
#include "engine/render/detail/gl_color_pass.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

namespace engine::detail {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace

GlColorPass::GlColorPass()
    : m_Program("ribbon", kVertex, kFragment), m_Vertices(GL_ARRAY_BUFFER), m_Indices(GL_ELEMENT_ARRAY_BUFFER) {
    m_ViewProjection = m_Program.Uniform("uViewProjection");
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    m_Vertices.Bind();
    // The vertex array records the index buffer binding, so this must come after the array is
    // bound; glDrawElements later finds the indices through it.
    m_Indices.Bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

GlColorPass::~GlColorPass() { glDeleteVertexArrays(1, &m_Vao); }

void GlColorPass::Draw(const RenderFrame& frame) {
    m_VertexData.clear();
    m_IndexData.clear();
    for (const RibbonRange& r : frame.ribbons) {
        // Skips a range that runs past the stored points: first 4 and count 3 with 6 points gives
        // 7 > 6.
        if (r.first + r.count > frame.ribbonPoints.size()) continue;
        SimplifyRibbon(frame.ribbonPoints.data() + r.first, r.count, m_Simplified);
        BuildRibbon(m_Simplified.data(), static_cast<std::uint32_t>(m_Simplified.size()), frame.camera.position,
                    m_VertexData, m_IndexData);
    }
    if (!frame.billboards.empty()) {
        // Rows 0 and 1 of the view matrix: the camera's right and up axes in world space.
        const glm::mat4& v = frame.camera.view;
        BuildBillboards(frame.billboards, glm::vec3(v[0][0], v[1][0], v[2][0]), glm::vec3(v[0][1], v[1][1], v[2][1]),
                        m_VertexData, m_IndexData);
    }
    // Returns before any GL state is touched when there is nothing to draw.
    if (m_IndexData.empty()) return;
    glBindVertexArray(m_Vao);
    m_Vertices.Upload(m_VertexData.data(), m_VertexData.size() * sizeof(ColorVertex));
    m_Indices.Upload(m_IndexData.data(), m_IndexData.size() * sizeof(std::uint32_t));
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid geometry hides these triangles, while they do not cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of ONE so that coverage builds up: 0.5 drawn over 0.5 leaves 0.5
    // + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Program.Use();
    m_Program.Set(m_ViewProjection, frame.camera.projection * frame.camera.view);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_IndexData.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Depth writes must come back on, since glClear obeys this mask too. Blending, the depth test
    // and culling stay as set above, so later passes must set what they need.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::detail
