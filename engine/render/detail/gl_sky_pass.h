// The sky: a vertical gradient by the height of each view ray above the horizon, drawn
// as one triangle over the screen after the opaque meshes, where they left the far depth.
#pragma once

#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/render_frame.h"

namespace engine::detail {

class GlSkyPass {
public:
    GlSkyPass();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    void Draw(const FrameCamera& camera);

private:
    GlProgram m_Program;
    unsigned int m_EmptyVao = 0;
    int m_InverseViewProjection, m_CameraPosition, m_Top, m_Horizon;
};

}  // namespace engine::detail
