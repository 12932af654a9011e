/*
 * Turns the live scene into a RenderFrame. Collect takes the camera and the first light, steps
 * trails and particles, gathers what the camera's layers let through, and then runs the UI builder
 * if there is one. The registry supplies the lists of objects, while the collector keeps mesh
 * geometry, reported names, a scratch point list and the UI draw list from frame to frame. The
 * frame points into that state, so it must be drawn before the next Collect and while the
 * collector is alive.
 */
#include "engine/render/detail/frame_collector.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/detail/mesh_geometry.h"
#include "engine/render/detail/render_registry.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine::detail {

namespace {

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

Shading ToShading(MaterialShading s) {
    switch (s) {
        case MaterialShading::Banded: return Shading::Banded;
        case MaterialShading::Smooth: return Shading::Smooth;
        case MaterialShading::Unlit: return Shading::Unlit;
        case MaterialShading::BlobShadow: return Shading::BlobShadow;
    }
    // Reached only by a value outside the enum, which is then drawn banded.
    return Shading::Banded;
}

// Bit n of the mask stands for layer n. With mask 0b101, layer 2 leaves 0b1 and is shown; layer 1
// leaves 0b10, whose low bit is 0, and is not. The layer must be less than the number of bits in
// unsigned, since a longer shift is undefined.
bool IsShown(const Component& c, unsigned layers) { return (layers >> c.GetGameObject()->GetLayer()) & 1u; }

// The tagged camera wins over registry order. Null means there is no camera to draw from, which
// Collect has to handle.
Camera* ViewCamera() {
    if (Camera* main = Camera::Main()) return main;
    const auto& cameras = RenderRegistry::Get().Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// Geometry of meshes that have not been drawn for this many frames is let go.
constexpr std::uint64_t kKeepFrames = 600;

}  // namespace

FrameCollector::FrameCollector(TextureResolver textures) : m_Textures(std::move(textures)) {}

void FrameCollector::Collect(RenderFrame& frame, int width, int height, float now, float dt) {
    frame.Clear();
    const RenderRegistry& registry = RenderRegistry::Get();
    Camera* camera = ViewCamera();
    // Stays 0 without a camera, so IsShown turns down every trail and particle system while they
    // are still being stepped.
    unsigned layers = 0;
    if (camera) {
        // A height of 0 counts as 1, which keeps the aspect finite.
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        frame.camera.view = camera->GetViewMatrix();
        frame.camera.projection = camera->GetProjectionMatrix(aspect);
        frame.camera.position = camera->GetTransform()->GetPosition();
        frame.camera.hasSky = camera->GetClearFlags() == CameraClearFlags::Sky;
        frame.camera.clearColor = ToVec4(camera->GetBackgroundColor());
        frame.camera.skyTopColor = ToVec4(camera->GetSkyTopColor());
        frame.camera.skyHorizonColor = ToVec4(camera->GetSkyHorizonColor());
        layers = camera->GetCullingMask().value;
    } else {
        // Nothing to look through: a plain backdrop, with the screen-space UI over it.
        frame.camera = FrameCamera{};
        frame.camera.hasSky = false;
        frame.camera.clearColor = {0.1f, 0.1f, 0.12f, 1.0f};
    }

    // Only the first light in the registry counts. Its intensity is folded into the colour here;
    // the ambient colours are passed on unscaled.
    if (!registry.Lights().empty()) {
        const Light& light = *registry.Lights().front();
        frame.light.direction = light.GetTransform()->Forward();
        frame.light.color = ToVec3(light.GetColor()) * light.GetIntensity();
        frame.light.ambientSky = ToVec3(light.GetAmbientSkyColor());
        frame.light.ambientGround = ToVec3(light.GetAmbientGroundColor());
    } else {
        // Without a light the scene is lit from above and in front of the path.
        frame.light = FrameLight{};
        frame.light.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));
        frame.light.color = glm::vec3(0.6f);
        frame.light.ambientSky = glm::vec3(0.55f, 0.6f, 0.7f);
        frame.light.ambientGround = glm::vec3(0.45f, 0.42f, 0.4f);
    }

    // Trails and particles advance even when no camera shows them, so that they are
    // right when one does.
    CollectTrails(frame, layers, now);
    CollectParticles(frame, layers, dt);
    // Without a camera m_FrameCount stands still as well, so no cached geometry ages or is evicted
    // meanwhile.
    if (camera) {
        CollectMeshes(frame, layers);
        CollectLines(frame, layers);
    }

    // Set before the builder runs, so that it can lay out against this frame's target size.
    m_Ui.m_ScreenSize = {static_cast<float>(width), static_cast<float>(height)};
    m_Ui.Clear();
    if (const UiDrawListBuilder& build = UiDrawListSource()) build(m_Ui);
    frame.ui = &m_Ui;
}

void FrameCollector::CollectMeshes(RenderFrame& frame, unsigned layers) {
    // Goes up before any mesh is looked at, because CustomMeshSlot compares against it. It is at
    // least 1 during a pass, which leaves 0 free to mean a cache entry that was never drawn.
    ++m_FrameCount;
    const auto& renderers = RenderRegistry::Get().Renderers(Renderer::Kind::Mesh);
    frame.meshes.reserve(renderers.size());
    for (Renderer* r : renderers) {
        const auto& m = static_cast<const MeshRenderer&>(*r);
        if (!IsShown(m, layers)) continue;
        const MeshFilter* filter = m.GetMeshFilter();
        if (!filter) continue;
        const Mesh* mesh = filter->GetSharedMesh();
        if (!mesh) {
            // insert tells whether the name is new, so the set is test and record in one. A second
            // filter with the same bad name stays silent too.
            if (m_Reported.insert(filter->GetMeshName()).second)
                Debug::LogWarning("render: MeshFilter on '" + filter->GetObjectName() + "' names no built-in mesh '" +
                                  filter->GetMeshName() + "' (Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad)");
            continue;
        }
        MeshDraw d;
        if (const auto shape = mesh->GetBuiltinShape()) {
            d.mesh = static_cast<std::uint16_t>(*shape);
        } else {
            // Built-in shapes take the numbers below kBuiltinMeshCount and the frame's mesh assets
            // follow, so slot 2 becomes kBuiltinMeshCount + 2. GlMeshPass::Prepare takes this sum
            // apart again.
            const int slot = CustomMeshSlot(frame, *mesh);
            if (slot < 0) continue;
            d.mesh = static_cast<std::uint16_t>(kBuiltinMeshCount + slot);
        }
        d.model = m.GetTransform()->GetLocalToWorld();
        glm::vec4 color = ToVec4(m.GetColor());
        // The renderer's colour multiplies the material's: 0.5 on a channel of 0.8 gives 0.4.
        // Without a material the MeshDraw defaults for shading, gloss and texture stand.
        if (const Material* mat = m.GetMaterial()) {
            color *= ToVec4(mat->GetColor());
            d.shading = ToShading(mat->GetShading());
            d.gloss = mat->GetGloss();
            if (!mat->GetTexture().empty()) d.texture = m_Textures(mat->GetTexture());
        }
        d.color = color;
        frame.meshes.push_back(d);
    }
    // Geometry of meshes that have not been drawn for a while is let go.
    std::erase_if(m_Geometry, [this](const auto& entry) { return entry.second.frame + kKeepFrames < m_FrameCount; });
}

// The frame receives a pointer to the cached geometry. It stays valid as the map grows, because
// unordered_map does not move its elements, and it survives this frame's eviction because the
// entry's frame number is current.
int FrameCollector::CustomMeshSlot(RenderFrame& frame, const Mesh& mesh) {
    CachedGeometry& cached = m_Geometry[mesh.GetInstanceId()];
    // Further renderers of the same mesh share the first one's slot, or its -1.
    if (cached.frame == m_FrameCount) return cached.slot;
    if (cached.frame == 0 || cached.version != mesh.GetVersion()) {
        cached.geometry = BuildMeshGeometry(mesh.GetVertices(), mesh.GetNormals(), mesh.GetUv(), mesh.GetTriangles());
        cached.version = mesh.GetVersion();
    }
    cached.frame = m_FrameCount;
    // GlMeshPass numbers its meshes in 16 bits, with every built-in shape at every detail level
    // first and the slots after them. The cap keeps the highest number below 0xffff.
    constexpr std::size_t kMaxSlots = 0xffff - kBuiltinMeshCount * kMeshDetailCount;
    if (cached.geometry.indices.empty() || frame.customMeshes.size() >= kMaxSlots) {
        cached.slot = -1;
        return -1;
    }
    cached.slot = static_cast<int>(frame.customMeshes.size());
    frame.customMeshes.push_back({mesh.GetInstanceId(), cached.version, &cached.geometry});
    return cached.slot;
}

void FrameCollector::CollectLines(RenderFrame& frame, unsigned layers) {
    for (Renderer* r : RenderRegistry::Get().Renderers(Renderer::Kind::Line)) {
        const auto& line = static_cast<const LineRenderer&>(*r);
        const auto& positions = line.GetPositions();
        if (positions.size() < 2 || !IsShown(line, layers)) continue;
        const Transform* t = line.GetTransform();
        // Scratch list shared with the trails; clearing it keeps its capacity for the next ribbon.
        m_Points.clear();
        // At least 1, since lines of fewer than two points were skipped. Width and colour go by
        // point number, not by length: the second of 5 points is at 1 / 4 = 0.25.
        const float last = static_cast<float>(positions.size() - 1);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float f = static_cast<float>(i) / last;
            const glm::vec3 p = line.IsUsingWorldSpace() ? positions[i] : t->TransformPoint(positions[i]);
            m_Points.push_back({p, line.WidthAt(f), ToVec4(line.ColorAt(f))});
        }
        frame.AddRibbon(m_Points.data(), static_cast<std::uint32_t>(m_Points.size()));
    }
}

void FrameCollector::CollectTrails(RenderFrame& frame, unsigned layers, float now) {
    for (Renderer* r : RenderRegistry::Get().Renderers(Renderer::Kind::Trail)) {
        auto& trail = static_cast<TrailRenderer&>(*r);
        trail.Sample(now);
        if (trail.GetPoints().empty() || !IsShown(trail, layers)) continue;
        // The floor avoids a division by zero for a trail time of 0. In a life of 2, a point of
        // age 0.5 gets f = 0.25, and the clamp holds one past its life at 1.
        const float life = std::max(trail.GetTime(), 1e-4f);
        auto pointAt = [&](glm::vec3 p, float age) {
            const float f = std::clamp(age / life, 0.0f, 1.0f);
            return RibbonPoint{p, trail.WidthAt(f), ToVec4(trail.ColorAt(f))};
        };
        m_Points.clear();
        for (const TrailRenderer::Point& p : trail.GetPoints()) m_Points.push_back(pointAt(p.position, now - p.time));
        // Ends the ribbon at the object's present position with age 0, so that it does not stop at
        // the last sampled point.
        m_Points.push_back(pointAt(trail.GetTransform()->GetPosition(), 0.0f));
        frame.AddRibbon(m_Points.data(), static_cast<std::uint32_t>(m_Points.size()));
    }
}

void FrameCollector::CollectParticles(RenderFrame& frame, unsigned layers, float dt) {
    for (Renderer* r : RenderRegistry::Get().Renderers(Renderer::Kind::Particles)) {
        auto& system = static_cast<ParticleSystem&>(*r);
        system.Simulate(dt);
        if (system.GetParticleCount() == 0 || !IsShown(system, layers)) continue;
        // Local particles are stored relative to the system's object, and only their position is
        // brought into world space here; the others are there already.
        const bool isLocal = system.GetSimulationSpace() == ParticleSpace::Local;
        const Transform* t = system.GetTransform();
        for (const ParticleSystem::Particle& p : system.GetParticles())
            frame.billboards.push_back({isLocal ? t->TransformPoint(p.position) : p.position, system.SizeOf(p),
                                        ToVec4(system.ColorOf(p)), p.rotation});
    }
}

}  // namespace engine::detail
