/*
 * Sorts a frame's meshes into batches and draws them with GL. Prepare uploads new or changed mesh
 * assets, picks detail levels, orders opaque draws by state and transparent ones far to near, and
 * joins equal neighbours into batches. Every batch goes into the instance buffer, and small
 * repeated meshes are also written out as one merged world-space mesh. DrawOpaque and
 * DrawTransparent set depth and blend state and replay their batches through DrawBatches, which
 * switches between the instanced and the merged program. They use what the last Prepare left
 * behind, so it must run first, with the same frame.
 */
#include "engine/render/detail/gl_mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/detail/gl_texture.h"

namespace engine::detail {

namespace {

// What both vertex shaders read and hand on.
constexpr const char* kVertexInterface = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
)";

// The locations here and in kVertexInterface must agree with the kAttrib constants in gl_mesh.h.
// Example for the normal: a scale of (-1, 1, 1) has the cofactor diagonal (1, -1, -1) and a
// negative determinant, so mirror turns it into (-1, 1, 1), the true inverse transpose. The result
// is not unit length; the fragment shader normalises it.
constexpr const char* kInstancedVertex = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactor matrix: the inverse transpose up to a factor, still defined when a
    // scale of zero (a pop-in at its start) makes the model singular. Its sign follows the
    // determinant, which a mirroring scale makes negative.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float mirror = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vNormal = mirror * (cofactor * aNormal);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The merged mesh is in world space already: no model matrix to apply per vertex.
constexpr const char* kMergedVertex = R"(
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uShading;
uniform float uGloss;
uniform int uHasTexture;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 albedo = vColor;
    // Images are stored top row first; mesh coordinates have v up.
    if (uHasTexture == 1) albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (uShading == 3) {
        float d = length(vUv * 2.0 - 1.0);
        oColor = vec4(albedo.rgb, albedo.a * (1.0 - smoothstep(0.3, 1.0, d)));
        return;
    }
    if (uShading == 2) {
        oColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uLightDirection);
    float light;
    if (uShading == 0) {
        // Two soft-edged steps: shade, half light, full light.
        float w = max(fwidth(ndl), 0.01);
        light = 0.55 * smoothstep(0.02 - w, 0.02 + w, ndl) + 0.45 * smoothstep(0.45 - w, 0.45 + w, ndl);
    } else {
        light = max(ndl, 0.0);
    }
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * light);
    if (uGloss > 0.0) {
        vec3 h = normalize(normalize(uCameraPosition - vWorld) - uLightDirection);
        float s = dot(n, h);
        float w = max(fwidth(s), 0.005);
        color += uGloss * smoothstep(0.95 - w, 0.95 + w, s) * uLightColor;
    }
    oColor = vec4(color, albedo.a);
}
)";

// Round meshes whose longest axis covers fewer pixels than these use fewer segments.
constexpr float kLowDetailPixels = 32.0f;
// Must stay below kLowDetailPixels, as Prepare tests this limit first.
constexpr float kTinyDetailPixels = 12.0f;

// Blob shadows count as transparent whatever their alpha, because their shader fades them at the
// rim. The margin below 1 keeps an alpha with a slight rounding error among the opaque draws.
bool IsTransparent(const MeshDraw& d) { return d.shading == Shading::BlobShadow || d.color.w < 0.999f; }

// Packs the state of a draw so that sorting brings equal states together, mesh first. From the
// top: mesh from bit 48, texture from bit 16, shading from bit 10, gloss from bit 1 in eight bits,
// and mirroring in bit 0. The + 1 turns the -1 of an untextured draw into 0; as a 64-bit value -1
// would be all ones and overwrite the mesh bits. A gloss of 0.5 gives 127.5 + 0.5 = 128.
std::uint64_t OpaqueKey(const MeshDraw& d, std::uint16_t mesh, bool mirrored) {
    auto gloss = static_cast<std::uint64_t>(std::clamp(d.gloss, 0.0f, 1.0f) * 255.0f + 0.5f);
    return (static_cast<std::uint64_t>(mesh) << 48) | (static_cast<std::uint64_t>(d.texture + 1) << 16) |
           (static_cast<std::uint64_t>(d.shading) << 10) | (gloss << 1) | (mirrored ? 1u : 0u);
}

// glm stores matrices column by column without gaps, which is the layout MeshInstanceData asks
// for, so the 16 floats can be copied in one go.
void FillInstance(MeshInstanceData& out, const MeshDraw& d) {
    std::memcpy(out.model, &d.model[0][0], sizeof(out.model));
    std::memcpy(out.color, &d.color[0], sizeof(out.color));
}

// The sign of the determinant of the upper 3x3 part. A scale of zero gives 0 and counts as not
// mirrored.
bool IsMirrored(const glm::mat4& m) { return glm::dot(glm::vec3(m[0]), glm::cross(glm::vec3(m[1]), glm::vec3(m[2]))) < 0; }

// Geometry of meshes that have not been drawn for this many frames is let go.
constexpr std::uint64_t kKeepFrames = 600;

}  // namespace

GlMeshPass::GlMeshPass()
    : m_Program("mesh", std::string(kVertexInterface) + kInstancedVertex, kFragment),
      m_MergedProgram("merged mesh", std::string(kVertexInterface) + kMergedVertex, kFragment),
      m_Uniforms(m_Program),
      m_MergedUniforms(m_MergedProgram),
      m_Instances(GL_ARRAY_BUFFER),
      m_MergedVertices(GL_ARRAY_BUFFER),
      m_MergedIndices(GL_ELEMENT_ARRAY_BUFFER) {
    // Fills a slot for every shape at every detail level. Shapes without low detail get the full
    // mesh in each, so shape * kMeshDetailCount + detail is a valid index for all of them. The
    // geometry is kept beside the GL copy because Merge reads it on the CPU.
    for (int i = 0; i < kBuiltinMeshCount; ++i) {
        const auto mesh = static_cast<BuiltinMesh>(i);
        for (int d = 0; d < kMeshDetailCount; ++d) {
            const auto detail = HasLowDetail(mesh) ? static_cast<MeshDetail>(d) : MeshDetail::Full;
            const auto slot = static_cast<std::size_t>(i * kMeshDetailCount + d);
            m_Geometry[slot] = BuildBuiltinMesh(mesh, detail);
            m_Meshes[slot] = std::make_unique<GlMesh>(m_Geometry[slot]);
        }
    }
    // The merged mesh: world-space vertices that carry their colour, drawn by its own program.
    glGenVertexArrays(1, &m_MergedVao);
    // Bound before the buffers and attributes below, because the vertex array records the index
    // buffer binding and the attribute pointers.
    glBindVertexArray(m_MergedVao);
    m_MergedVertices.Bind();
    m_MergedIndices.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
    // Each pointer refers to m_MergedVertices, the buffer now bound to GL_ARRAY_BUFFER. No divisor
    // is set, so the colour, unlike in GlMesh, is read per vertex.
    auto attribute = [&](GLuint location, int size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(kAttribPosition, 3, offsetof(MergedVertex, position));
    attribute(kAttribNormal, 3, offsetof(MergedVertex, normal));
    attribute(kAttribUv, 2, offsetof(MergedVertex, uv));
    attribute(kAttribColor, 4, offsetof(MergedVertex, color));
    glBindVertexArray(0);

}

// Like all GL deletes, this needs the context that made the vertex array to be current.
GlMeshPass::~GlMeshPass() { glDeleteVertexArrays(1, &m_MergedVao); }

// Brings the uploads in line with the frame's mesh assets and lists them in slot order, so that
// slot n of the frame is element n of both lists. An asset is uploaded again only when its key is
// new or its version has changed.
void GlMeshPass::PrepareCustomMeshes(const RenderFrame& frame) {
    ++m_FrameCount;
    m_FrameCustom.clear();
    m_FrameCustomGeometry.clear();
    for (const CustomMesh& c : frame.customMeshes) {
        CustomUpload& up = m_Custom[c.key];
        if (!up.mesh || up.version != c.version) {
            up.mesh = std::make_unique<GlMesh>(*c.geometry);
            up.version = c.version;
        }
        up.frame = m_FrameCount;
        // The raw pointer stays good while the map changes, because the mesh itself is held by a
        // unique_ptr and entries stamped with this frame are not evicted below.
        m_FrameCustom.push_back(up.mesh.get());
        m_FrameCustomGeometry.push_back(c.geometry);
    }
    // A mesh last used in frame 100 goes in frame 701, the first for which 100 + 600 is less than
    // the count. If it comes back later it is simply uploaded anew.
    std::erase_if(m_Custom, [this](const auto& entry) { return entry.second.frame + kKeepFrames < m_FrameCount; });
}

// Takes the numbers Prepare puts in m_MeshIndex, not MeshDraw::mesh: built-in shapes times detail
// levels first, then this frame's slots. There is no range check; Prepare leaves out draws whose
// slot does not exist.
const GlMesh& GlMeshPass::MeshAt(std::uint16_t index) const {
    constexpr std::size_t kBuiltinSlots = kBuiltinMeshCount * kMeshDetailCount;
    return index < kBuiltinSlots ? *m_Meshes[index] : *m_FrameCustom[index - kBuiltinSlots];
}

// The CPU side of MeshAt. Both must split the index in the same way, or the merged and instanced
// paths would draw different shapes.
const MeshGeometry& GlMeshPass::GeometryAt(std::uint16_t index) const {
    constexpr std::size_t kBuiltinSlots = kBuiltinMeshCount * kMeshDetailCount;
    return index < kBuiltinSlots ? m_Geometry[index] : *m_FrameCustomGeometry[index - kBuiltinSlots];
}

// The batch's instances as one mesh in world space: positions through the model matrix,
// normals through its cofactor as the shader would (a mirrored batch is never merged), and
// each instance's colour on its vertices. Written straight into the mapped buffers.
void GlMeshPass::Merge(const Batch& b, MergedVertex* vertices, std::uint32_t* indices, std::uint32_t firstVertex) const {
    // The caller must have room for count times the mesh's vertices and indices from the two
    // pointers on. Matrices and colours come from m_InstanceData, so that must be filled first.
    const MeshGeometry& g = GeometryAt(b.mesh);
    for (std::size_t i = b.first; i < b.first + static_cast<std::size_t>(b.count); ++i) {
        const MeshInstanceData& instance = m_InstanceData[i];
        const glm::mat4 model = glm::make_mat4(instance.model);
        const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]), c3(model[3]);
        const glm::mat3 cofactor(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
        for (const MeshVertex& v : g.vertices) {
            // The model matrix applied by columns, with c3 as the translation; its bottom row is
            // taken to be 0, 0, 0, 1.
            const glm::vec3 p = c0 * v.position.x + c1 * v.position.y + c2 * v.position.z + c3;
            const glm::vec3 n = cofactor * v.normal;
            MergedVertex& out = *vertices++;
            out.position[0] = p.x;
            out.position[1] = p.y;
            out.position[2] = p.z;
            out.normal[0] = n.x;
            out.normal[1] = n.y;
            out.normal[2] = n.z;
            out.uv[0] = v.uv.x;
            out.uv[1] = v.uv.y;
            std::memcpy(out.color, instance.color, sizeof(out.color));
        }
        // Shifts the mesh's own indices to where this instance's vertices lie in the shared
        // buffer. With 4 vertices per instance and firstVertex 0, index 2 of the second instance
        // becomes 4 + 2 = 6.
        for (const std::uint32_t index : g.indices) *indices++ = firstVertex + index;
        firstVertex += static_cast<std::uint32_t>(g.vertices.size());
    }
}

// Works in stages that build on each other: mesh assets, then a mesh index and sort entry per
// draw, then sorted instances and batches, then the merged mesh. The lists are members and are
// cleared rather than remade, which keeps their memory between frames.
void GlMeshPass::Prepare(const RenderFrame& frame, int viewportHeight) {
    PrepareCustomMeshes(frame);
    m_OpaqueOrder.clear();
    m_TransparentOrder.clear();
    m_Opaque.clear();
    m_Transparent.clear();
    const glm::vec3 eye = frame.camera.position;
    // Row 2 of the view matrix: the camera's forward axis in world space.
    const glm::vec3 forward(frame.camera.view[0][2], frame.camera.view[1][2], frame.camera.view[2][2]);
    // Pixels per world unit at depth 1.
    const float pixelsAtUnitDepth = frame.camera.projection[1][1] * static_cast<float>(viewportHeight) * 0.5f;
    m_MeshIndex.resize(frame.meshes.size());
    for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        const bool isCustom = d.mesh >= kBuiltinMeshCount;
        // A draw that names a slot the frame does not have is left out of both orders, so its
        // entry in m_MeshIndex is never read.
        if (isCustom && d.mesh - kBuiltinMeshCount >= static_cast<int>(m_FrameCustom.size())) continue;
        // Distance of the object's origin along the view direction, not its straight-line distance
        // from the eye. It is negative behind the camera.
        const float depth = glm::dot(glm::vec3(d.model[3]) - eye, forward);
        int detail = 0;
        // At or behind the camera plane the detail stays at 0, which also keeps the division by
        // depth away from zero.
        if (!isCustom && HasLowDetail(static_cast<BuiltinMesh>(d.mesh)) && depth > 0.0f) {
            // The longest axis of the unit-sized mesh after scaling, in pixels.
            const float size2 = std::max({glm::dot(glm::vec3(d.model[0]), glm::vec3(d.model[0])),
                                          glm::dot(glm::vec3(d.model[1]), glm::vec3(d.model[1])),
                                          glm::dot(glm::vec3(d.model[2]), glm::vec3(d.model[2]))});
            // With projection[1][1] = 1.732 and 1080 rows, one unit at depth 1 covers 1.732 * 1080
            // * 0.5 = 935 pixels. A shape of unit scale then has 46.8 pixels at depth 20 and
            // detail 0, 18.7 at depth 50 and detail 1, and 9.4 at depth 100 and detail 2.
            const float pixels = std::sqrt(size2) * pixelsAtUnitDepth / depth;
            detail = pixels < kTinyDetailPixels ? 2 : pixels < kLowDetailPixels ? 1 : 0;
        }
        // Built-in shapes at their detail level first, then the frame's mesh assets.
        m_MeshIndex[i] = static_cast<std::uint16_t>(
            isCustom ? kBuiltinMeshCount * kMeshDetailCount + (d.mesh - kBuiltinMeshCount)
                     : d.mesh * kMeshDetailCount + detail);
        if (IsTransparent(d))
            m_TransparentOrder.emplace_back(depth, i);
        else
            m_OpaqueOrder.emplace_back(OpaqueKey(d, m_MeshIndex[i], IsMirrored(d.model)), i);
    }
    // Equal keys fall back to the draw's index, the second half of the pair, so the order is the
    // same from run to run.
    std::sort(m_OpaqueOrder.begin(), m_OpaqueOrder.end());
    // Blending needs the far surfaces first. Draws at equal depth keep their order in the frame,
    // so they do not swap from one frame to the next.
    std::stable_sort(m_TransparentOrder.begin(), m_TransparentOrder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // Sized for both lists at once: opaque instances lie first and transparent ones after them,
    // and Batch::first counts from the start of the whole array.
    m_InstanceData.resize(m_OpaqueOrder.size() + m_TransparentOrder.size());
    std::size_t next = 0;
    // Adds a draw to the last batch only, never to an earlier one, so the sorted order survives;
    // for transparent draws that is the depth order. Gloss is compared exactly because it is one
    // uniform per batch: two values that round to the same step in OpaqueKey still start separate
    // batches.
    auto append = [&](std::uint32_t index, std::vector<Batch>& batches) {
        const MeshDraw& d = frame.meshes[index];
        const std::uint16_t mesh = m_MeshIndex[index];
        FillInstance(m_InstanceData[next], d);
        const bool mirrored = IsMirrored(d.model);
        if (!batches.empty()) {
            Batch& b = batches.back();
            if (b.mesh == mesh && b.texture == d.texture && b.shading == d.shading && b.gloss == d.gloss &&
                b.isMirrored == mirrored) {
                ++b.count;
                ++next;
                return;
            }
        }
        batches.push_back({mesh, d.texture, d.shading, d.gloss, mirrored, next, 1});
        ++next;
    };
    for (const auto& entry : m_OpaqueOrder) append(entry.second, m_Opaque);
    for (const auto& entry : m_TransparentOrder) append(entry.second, m_Transparent);
    // Merged batches are uploaded here too, which lets them fall back to instancing if the merged
    // buffers cannot be written.
    m_Instances.Upload(m_InstanceData.data(), m_InstanceData.size() * sizeof(MeshInstanceData));

    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    for (std::vector<Batch>* batches : {&m_Opaque, &m_Transparent}) {
        for (Batch& b : *batches) {
            const MeshGeometry& g = GeometryAt(b.mesh);
            // Single draws, mirrored batches and meshes with more than m_MergeLimit vertices stay
            // instanced. The others reserve their share of the merged buffers here, so that the
            // totals are known before mapping.
            if (b.count < 2 || b.isMirrored || g.vertices.size() > m_MergeLimit) continue;
            b.isMerged = true;
            b.firstIndex = indexCount;
            b.indexCount = static_cast<int>(g.indices.size()) * b.count;
            vertexCount += g.vertices.size() * static_cast<std::size_t>(b.count);
            indexCount += static_cast<std::size_t>(b.indexCount);
        }
    }
    // Nothing to merge: the buffers are left alone, and no batch is marked as merged.
    if (indexCount == 0) return;
    // The index buffer binding belongs to the bound vertex array, so the merged one is bound while
    // its buffers are handled, and no other array's index buffer is replaced.
    glBindVertexArray(m_MergedVao);
    auto* vertices = static_cast<MergedVertex*>(m_MergedVertices.Map(vertexCount * sizeof(MergedVertex)));
    auto* indices = static_cast<std::uint32_t*>(m_MergedIndices.Map(indexCount * sizeof(std::uint32_t)));
    if (vertices && indices) {
        std::uint32_t firstVertex = 0;
        for (const std::vector<Batch>* batches : {&m_Opaque, &m_Transparent}) {
            for (const Batch& b : *batches) {
                if (!b.isMerged) continue;
                // firstVertex serves twice: as the place to write to and as the offset baked into
                // the indices, which lets the draw call do without a base vertex.
                Merge(b, vertices + firstVertex, indices + b.firstIndex, firstVertex);
                firstVertex += static_cast<std::uint32_t>(GeometryAt(b.mesh).vertices.size()) *
                               static_cast<std::uint32_t>(b.count);
            }
        }
    }
    // Each buffer is unmapped in a statement of its own; joined directly with && the second call
    // would be skipped when the first returns false.
    const bool verticesKept = m_MergedVertices.Unmap();
    const bool indicesKept = m_MergedIndices.Unmap();
    const bool isWritten = verticesKept && indicesKept;
    glBindVertexArray(0);
    // A buffer that could not be written draws nothing merged rather than garbage.
    if (!isWritten)
        for (std::vector<Batch>* batches : {&m_Opaque, &m_Transparent})
            for (Batch& b : *batches) b.isMerged = false;
}

// Uniform locations belong to one linked program, so each of the two programs has its own set,
// even though the names are the same.
GlMeshPass::Uniforms::Uniforms(const GlProgram& program)
    : viewProjection(program.Uniform("uViewProjection")),
      lightDirection(program.Uniform("uLightDirection")),
      lightColor(program.Uniform("uLightColor")),
      ambientSky(program.Uniform("uAmbientSky")),
      ambientGround(program.Uniform("uAmbientGround")),
      cameraPosition(program.Uniform("uCameraPosition")),
      shading(program.Uniform("uShading")),
      gloss(program.Uniform("uGloss")),
      hasTexture(program.Uniform("uHasTexture")),
      texture(program.Uniform("uTexture")) {}

// Draws the batches in the order given, with the depth, cull and blend state the caller has set.
void GlMeshPass::DrawBatches(const std::vector<Batch>& batches, const RenderFrame& frame, GlTextureCache& textures) {
    if (batches.empty()) return;
    // Uniform values are kept per program, so the frame's values go to both. The instanced program
    // comes last on purpose: it is then the one in use, as isMergedProgram = false below assumes.
    for (const auto& [program, u] : {std::pair<const GlProgram&, const Uniforms&>{m_MergedProgram, m_MergedUniforms},
                                     std::pair<const GlProgram&, const Uniforms&>{m_Program, m_Uniforms}}) {
        program.Use();
        program.Set(u.viewProjection, frame.camera.projection * frame.camera.view);
        program.Set(u.lightDirection, glm::normalize(frame.light.direction));
        program.Set(u.lightColor, frame.light.color);
        program.Set(u.ambientSky, frame.light.ambientSky);
        program.Set(u.ambientGround, frame.light.ambientGround);
        program.Set(u.cameraPosition, frame.camera.position);
        program.Set(u.texture, 0);
    }
    bool isMergedProgram = false;
    // DrawInstanced points its instance attributes at the buffer bound here. The vertex array
    // switches inside the loop do not change this binding.
    m_Instances.Bind();
    for (const Batch& b : batches) {
        if (b.isMerged != isMergedProgram) {
            isMergedProgram = b.isMerged;
            (isMergedProgram ? m_MergedProgram : m_Program).Use();
        }
        const GlProgram& program = isMergedProgram ? m_MergedProgram : m_Program;
        const Uniforms& u = isMergedProgram ? m_MergedUniforms : m_Uniforms;
        program.Set(u.shading, static_cast<int>(b.shading));
        program.Set(u.gloss, b.gloss);
        // A texture of -1 means none: the shader then skips its sample, and whatever is still
        // bound to unit 0 does not matter.
        program.Set(u.hasTexture, b.texture >= 0 ? 1 : 0);
        if (b.texture >= 0) textures.Get(b.texture).Bind(0);
        // Meshes are wound counter-clockwise by the right-hand rule; seen through the
        // engine's left-handed camera that is clockwise on screen, and a mirroring scale
        // turns it back.
        glFrontFace(b.isMirrored ? GL_CCW : GL_CW);
        // A negative offset pulls the shadow towards the viewer in depth only, so that it wins
        // against the surface it lies on instead of flickering through it. It is switched off
        // again after the draw, so later batches keep their true depth.
        if (b.shading == Shading::BlobShadow) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        if (b.isMerged) {
            glBindVertexArray(m_MergedVao);
            glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint32_t)));
            glBindVertexArray(0);
        } else {
            MeshAt(b.mesh).DrawInstanced(b.first, b.count);
        }
        if (b.shading == Shading::BlobShadow) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Back to GL's default winding, so that code drawing after this pass does not inherit the last
    // batch's.
    glFrontFace(GL_CCW);
}

// Opaque surfaces write depth, which is what later hides the transparent ones behind them.
void GlMeshPass::DrawOpaque(const RenderFrame& frame, GlTextureCache& textures) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawBatches(m_Opaque, frame, textures);
}

void GlMeshPass::DrawTransparent(const RenderFrame& frame, GlTextureCache& textures) {
    glEnable(GL_DEPTH_TEST);
    // Transparent surfaces are tested against the depth buffer but do not write to it, so they
    // never hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(m_Transparent, frame, textures);
    // Has to be turned on again, since glClear also obeys the depth mask and would leave the old
    // depths in place.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::detail
