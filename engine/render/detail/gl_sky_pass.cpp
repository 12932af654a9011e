#include "engine/render/detail/gl_sky_pass.h"

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

namespace engine::detail {

namespace {

// The view ray is a linear function of the screen position, so it is computed at the
// corners and interpolated; it sits on the far plane so that depth testing leaves only the
// pixels no mesh covered.
constexpr const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz - uCameraPosition * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The top colour is reached some 25 degrees above the horizon: a game camera looking down
// at the path sees only the lowest band of the sky, and that band should still show the
// gradient.
constexpr const char* kFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    vec3 direction = normalize(vRay);
    float t = clamp(direction.y / 0.42, 0.0, 1.0);
    t = 1.0 - (1.0 - t) * (1.0 - t);
    oColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

}  // namespace

GlSkyPass::GlSkyPass() : m_Program("sky", kVertex, kFragment) {
    // A core profile draws nothing without a vertex array bound, even with no attributes.
    glGenVertexArrays(1, &m_EmptyVao);
    m_InverseViewProjection = m_Program.Uniform("uInverseViewProjection");
    m_CameraPosition = m_Program.Uniform("uCameraPosition");
    m_Top = m_Program.Uniform("uTop");
    m_Horizon = m_Program.Uniform("uHorizon");
}

GlSkyPass::~GlSkyPass() { glDeleteVertexArrays(1, &m_EmptyVao); }

void GlSkyPass::Draw(const FrameCamera& camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_Program.Use();
    m_Program.Set(m_InverseViewProjection, glm::inverse(camera.projection * camera.view));
    m_Program.Set(m_CameraPosition, camera.position);
    m_Program.Set(m_Top, glm::vec3(camera.skyTopColor));
    m_Program.Set(m_Horizon, glm::vec3(camera.skyHorizonColor));
    glBindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::detail
