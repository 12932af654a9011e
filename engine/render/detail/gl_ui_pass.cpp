/*
 * Turns a UI draw list into blended GL triangles. Both public draws choose their canvases into
 * m_Order, fill m_Transforms and hand over to Draw, which gathers vertices, indices and batches,
 * uploads them once and issues one indexed draw per batch. Clipping, glyph outlines and rounded
 * corners are worked out per fragment from values carried in the vertices, so only the transform
 * and the texture change between batches. The scratch vectors are members, refilled on each draw.
 */
#include "engine/render/detail/gl_ui_pass.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::detail {

namespace {

// The locations must match the order of the attribute table in the constructor. vPosition is
// passed on untransformed because the clip rectangle is compared with it in canvas units, not in
// screen pixels.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uTransform;
out vec2 vPosition;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vClip;
flat out vec4 vOutlineColor;
flat out vec4 vParams;
void main() {
    vPosition = aPosition;
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
    vOutlineColor = aOutlineColor;
    vParams = aParams;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// vParams.x picks the source: above 1.5 a glyph, above 0.5 a tinted sprite, otherwise plain
// colour. A negative vShape.z skips the rounded box; vShape.w above 0 gives a soft edge of that
// reach, while 0 gives an edge about one pixel wide. With half size (10, 10) and radius 2, the
// point (10, 0) gives q = (2, -8) and distance 2 - 2 = 0, so it lies on the edge and gets half
// coverage.
constexpr const char* kFragment = R"(
in vec2 vPosition;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vClip;
flat in vec4 vOutlineColor;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 oColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Coverage(vec2 uv) { return texture(uTexture, uv).r; }

void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x > vClip.z || vPosition.y > vClip.w) discard;
    vec4 color = vColor;
    if (vParams.x > 1.5) {
        float glyph = Coverage(vUv);
        if (vParams.y > 0.0) {
            // The outline is the glyph's coverage spread by the outline width in eight
            // directions, drawn under the glyph.
            vec2 o = vParams.zw * vParams.y;
            vec2 d = o * 0.7071;
            float ring = glyph;
            ring = max(ring, Coverage(vUv + vec2(o.x, 0.0)));
            ring = max(ring, Coverage(vUv - vec2(o.x, 0.0)));
            ring = max(ring, Coverage(vUv + vec2(0.0, o.y)));
            ring = max(ring, Coverage(vUv - vec2(0.0, o.y)));
            ring = max(ring, Coverage(vUv + d));
            ring = max(ring, Coverage(vUv - d));
            ring = max(ring, Coverage(vUv + vec2(d.x, -d.y)));
            ring = max(ring, Coverage(vUv + vec2(-d.x, d.y)));
            float ga = color.a * glyph;
            float oa = vOutlineColor.a * ring;
            float a = ga + oa * (1.0 - ga);
            vec3 rgb = (color.rgb * ga + vOutlineColor.rgb * oa * (1.0 - ga)) / max(a, 0.0001);
            color = vec4(rgb, a);
        } else {
            color.a *= glyph;
        }
    } else if (vParams.x > 0.5) {
        color *= texture(uTexture, vUv);
    }
    if (vShape.z >= 0.0) {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        if (vShape.w > 0.0) {
            color.a *= 1.0 - smoothstep(-vShape.w, vShape.w, d);
        } else {
            float w = max(fwidth(d), 0.0001);
            color.a *= clamp(0.5 - d / w, 0.0, 1.0);
        }
    }
    if (color.a <= 0.0) discard;
    oColor = color;
}
)";

}  // namespace

GlUiPass::GlUiPass()
    : m_Program("ui", kVertex, kFragment), m_Vertices(GL_ARRAY_BUFFER), m_Indices(GL_ELEMENT_ARRAY_BUFFER) {
    m_Transform = m_Program.Uniform("uTransform");
    m_Texture = m_Program.Uniform("uTexture");
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    m_Vertices.Bind();
    // The element buffer binding is part of the vertex array's state, so it is made while m_Vao is
    // bound. The vertex buffer is instead captured by each glVertexAttribPointer call below, and
    // must be bound by then.
    m_Indices.Bind();
    struct Attribute {
        GLint size;
        std::size_t offset;
    };
    // The position in this table is the shader location, so a new or moved entry needs the same
    // change in kVertex and in the loop's count.
    const Attribute attributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, local)},
                                    {2, offsetof(UiVertex, uv)},       {4, offsetof(UiVertex, color)},
                                    {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, clip)},
                                    {4, offsetof(UiVertex, outlineColor)}, {4, offsetof(UiVertex, params)}};
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() { glDeleteVertexArrays(1, &m_Vao); }

// Creates the atlas texture on first use and afterwards refreshes it only when the version or the
// size differs. An absent, empty or too short atlas returns early and leaves the earlier texture
// in place. A 512 x 256 atlas needs at least 131072 bytes, one per texel.
void GlUiPass::UploadAtlas(const UiDrawList& list) {
    const UiFontAtlas* atlas = list.m_FontAtlas;
    if (!atlas || atlas->m_Width <= 0 || atlas->m_Height <= 0 ||
        atlas->m_Alpha.size() < static_cast<std::size_t>(atlas->m_Width) * static_cast<std::size_t>(atlas->m_Height))
        return;
    if (!m_Atlas) {
        m_Atlas = std::make_unique<GlTexture>(atlas->m_Width, atlas->m_Height, GlTexture::Format::Alpha8,
                                              atlas->m_Alpha.data());
        m_AtlasVersion = atlas->m_Version;
    } else if (atlas->m_Version != m_AtlasVersion || atlas->m_Width != m_Atlas->GetWidth() ||
               atlas->m_Height != m_Atlas->GetHeight()) {
        m_Atlas->Update(atlas->m_Width, atlas->m_Height, atlas->m_Alpha.data());
        m_AtlasVersion = atlas->m_Version;
    }
}

// Canvases are appended in the order given, and that is also the order they blend in. transforms
// is indexed by canvas number, not by place in canvases, so it must reach the highest number
// listed.
void GlUiPass::Draw(const UiDrawList& list, const std::vector<std::uint32_t>& canvases,
                    const std::vector<glm::mat4>& transforms, GlTextureCache& textures) {
    m_VertexData.clear();
    m_IndexData.clear();
    m_Batches.clear();
    for (std::uint32_t c : canvases) AppendUiCanvas(list, c, m_VertexData, m_IndexData, m_Batches);
    // Leaves before any GL state is touched when the canvases hold nothing to draw.
    if (m_Batches.empty()) return;
    UploadAtlas(list);
    glBindVertexArray(m_Vao);
    m_Vertices.Upload(m_VertexData.data(), m_VertexData.size() * sizeof(UiVertex));
    m_Indices.Upload(m_IndexData.data(), m_IndexData.size() * sizeof(std::uint32_t));
    // A world canvas may be seen from behind, so both windings are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up properly: alpha 0.5 over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Program.Use();
    m_Program.Set(m_Texture, 0);
    // Matches no real canvas, so the first batch sets its transform.
    std::uint32_t currentCanvas = UINT32_MAX;
    for (const UiBatch& b : m_Batches) {
        if (b.canvas != currentCanvas) {
            m_Program.Set(m_Transform, transforms[b.canvas]);
            currentCanvas = b.canvas;
        }
        if (b.texture == UiTextureKind::Sprite)
            textures.Get(*b.spritePath).Bind(0);
        else if (b.texture == UiTextureKind::FontAtlas && m_Atlas)
            m_Atlas->Bind(0);
        else
            textures.White().Bind(0);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

void GlUiPass::DrawWorldCanvases(const UiDrawList& list, const FrameCamera& camera, GlTextureCache& textures) {
    m_Order.clear();
    // Sized for the whole list because Draw looks transforms up by canvas number; screen canvases
    // keep an unused identity.
    m_Transforms.assign(list.m_Canvases.size(), glm::mat4(1.0f));
    const glm::mat4 viewProjection = camera.projection * camera.view;
    // glm stores columns first, so this picks the third row of the view matrix, the world
    // direction along which view-space z grows.
    const glm::vec3 forward(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
    for (std::uint32_t i = 0; i < list.m_Canvases.size(); ++i) {
        if (!list.m_Canvases[i].m_IsWorldSpace) continue;
        m_Order.push_back(i);
        m_Transforms[i] = viewProjection * list.m_Canvases[i].m_WorldMatrix;
    }
    if (m_Order.empty()) return;
    auto depth = [&](std::uint32_t i) {
        return glm::dot(glm::vec3(list.m_Canvases[i].m_WorldMatrix[3]) - camera.position, forward);
    };
    // Blending needs the far canvases first: depth 8 is drawn before depth 3. The sort is stable
    // so that canvases at equal depth keep their list order.
    std::stable_sort(m_Order.begin(), m_Order.end(), [&](auto a, auto b) { return depth(a) > depth(b); });
    glEnable(GL_DEPTH_TEST);
    // Elements of one canvas share a plane, so they are tested against the scene but write no
    // depth that could hide each other. The mask must be turned on again afterwards, as it also
    // blocks depth clears.
    glDepthMask(GL_FALSE);
    Draw(list, m_Order, m_Transforms, textures);
    glDepthMask(GL_TRUE);
}

// Keeps list order without sorting, so later canvases cover earlier ones. The projection maps
// pixels straight to clip space: at width 1280, x = 640 lands at 0.
void GlUiPass::DrawScreenCanvases(const UiDrawList& list, int width, int height, GlTextureCache& textures) {
    m_Order.clear();
    for (std::uint32_t i = 0; i < list.m_Canvases.size(); ++i)
        if (!list.m_Canvases[i].m_IsWorldSpace) m_Order.push_back(i);
    if (m_Order.empty()) return;
    m_Transforms.assign(list.m_Canvases.size(),
                        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    glDisable(GL_DEPTH_TEST);
    Draw(list, m_Order, m_Transforms, textures);
}

}  // namespace engine::detail
