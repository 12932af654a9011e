// Unlit, blended, camera-facing geometry in the 3D pass: line renderers, trails and
// particles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/gl_stream_buffer.h"
#include "engine/render/detail/render_frame.h"
#include "engine/render/detail/ribbon_geometry.h"

namespace engine::detail {

class GlColorPass {
public:
    // Needs a current GL context, as does the destructor.
    GlColorPass();
    ~GlColorPass();
    // A copy would delete the same vertex array twice.
    GlColorPass(const GlColorPass&) = delete;
    GlColorPass& operator=(const GlColorPass&) = delete;

    void Draw(const RenderFrame& frame);

private:
    GlProgram m_Program;
    unsigned int m_Vao = 0;
    GlStreamBuffer m_Vertices;
    GlStreamBuffer m_Indices;
    std::vector<RibbonPoint> m_Simplified;
    // Emptied and refilled by each Draw; kept as members so that their capacity carries over
    // between frames.
    std::vector<ColorVertex> m_VertexData;
    std::vector<std::uint32_t> m_IndexData;
    // Uniform location, looked up once in the constructor.
    int m_ViewProjection;
};

}  // namespace engine::detail
