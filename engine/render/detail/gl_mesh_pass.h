// Meshes: sorts the frame's mesh draws into instanced batches (one draw call per mesh and
// material state), opaque ones first, then blended ones far to near. A batch of many tiny
// meshes (a swarm's blades and handles) is put together on the CPU into one mesh in world
// space instead: a software rasteriser pays far more for each instance than for each vertex.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/detail/gl_mesh.h"
#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/gl_stream_buffer.h"
#include "engine/render/detail/render_frame.h"

namespace engine::detail {

class GlTextureCache;

class GlMeshPass {
public:
    GlMeshPass();
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Sorts and uploads the frame's instances; call once per frame before drawing.
    // viewportHeight (pixels) decides which round meshes are small enough for low detail.
    void Prepare(const RenderFrame& frame, int viewportHeight);
    void DrawOpaque(const RenderFrame& frame, GlTextureCache& textures);
    // Blended meshes (colour alpha below 1, blob shadows), without writing depth.
    void DrawTransparent(const RenderFrame& frame, GlTextureCache& textures);

    // Batches of the last Prepare, for tests and the bench.
    std::size_t GetBatchCount() const { return m_Opaque.size() + m_Transparent.size(); }
    // Meshes of at most this many vertices are put together; 0 draws every batch instanced.
    void SetMergeLimit(std::size_t vertices) { m_MergeLimit = vertices; }
    static constexpr std::size_t kDefaultMergeLimit = 64;

private:
    struct Batch {
        std::uint16_t mesh;  // index into m_Meshes, then into m_FrameCustom
        std::int32_t texture;
        Shading shading;
        float gloss;
        bool isMirrored;
        std::size_t first;
        int count;
        // Put together into the merged mesh: its indices from firstIndex on.
        bool isMerged = false;
        std::size_t firstIndex = 0;
        int indexCount = 0;
    };
    struct MergedVertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };
    void Merge(const Batch& b, MergedVertex* vertices, std::uint32_t* indices, std::uint32_t firstVertex) const;
    void DrawBatches(const std::vector<Batch>& batches, const RenderFrame& frame, GlTextureCache& textures);
    // Uploads the frame's mesh assets that are new or changed, lets go of ones unused for a
    // while, and lists this frame's in m_FrameCustom.
    void PrepareCustomMeshes(const RenderFrame& frame);
    const GlMesh& MeshAt(std::uint16_t index) const;
    const MeshGeometry& GeometryAt(std::uint16_t index) const;

    // Where the shaders' uniforms are, per program.
    struct Uniforms {
        explicit Uniforms(const GlProgram& program);
        int viewProjection, lightDirection, lightColor, ambientSky, ambientGround, cameraPosition, shading, gloss,
            hasTexture, texture;
    };

    GlProgram m_Program;
    GlProgram m_MergedProgram;
    Uniforms m_Uniforms;
    Uniforms m_MergedUniforms;
    // Built-in mesh m at detail d is m_Meshes[m * kMeshDetailCount + d].
    std::array<std::unique_ptr<GlMesh>, kBuiltinMeshCount * kMeshDetailCount> m_Meshes;
    std::array<MeshGeometry, kBuiltinMeshCount * kMeshDetailCount> m_Geometry;
    struct CustomUpload {
        std::uint32_t version = 0;
        std::unique_ptr<GlMesh> mesh;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    std::unordered_map<std::uint64_t, CustomUpload> m_Custom;  // by the frame's key
    std::vector<const GlMesh*> m_FrameCustom;                  // per RenderFrame::customMeshes
    std::vector<const MeshGeometry*> m_FrameCustomGeometry;
    std::uint64_t m_FrameCount = 0;
    GlStreamBuffer m_Instances;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_OpaqueOrder;
    std::vector<std::pair<float, std::uint32_t>> m_TransparentOrder;
    std::vector<std::uint16_t> m_MeshIndex;  // per draw of the frame
    std::vector<MeshInstanceData> m_InstanceData;
    std::vector<Batch> m_Opaque, m_Transparent;
    std::size_t m_MergeLimit = kDefaultMergeLimit;
    unsigned int m_MergedVao = 0;
    GlStreamBuffer m_MergedVertices;
    GlStreamBuffer m_MergedIndices;
};

}  // namespace engine::detail
