// Frame cost of the renderer offscreen at the game's 540 x 960 on whatever GL the machine
// has (Mesa's software rasteriser in CI): a swarm of knives, each a blade and a handle with
// a trail, flying up the path over a ground with blob shadows, under a UI of 200 quads.
// A frame is one step of the runtime (scene walk, draw) plus waiting for GL to finish.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl_check.h"
#include "engine/render/detail/gl_framebuffer.h"
#include "engine/render/detail/offscreen_gl.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kUiQuads = 200;

Material* MakeMaterial(Color color, MaterialShading shading = MaterialShading::Banded) {
    auto* m = CreateDataAsset<Material>();
    m->SetColor(color);
    m->SetShading(shading);
    return m;
}

// Hangs a new object under the parent, named after its mesh; position, angles and scale are local
// to that parent, so moving the parent carries the part along.
MeshRenderer* AddPart(GameObject* parent, const char* mesh, Material* material, Vec3 position, Vec3 euler,
                      Vec3 scale) {
    GameObject* part = GameObject::Create(mesh);
    part->GetTransform()->SetParent(parent->GetTransform(), false);
    part->GetTransform()->SetLocalPosition(position);
    part->GetTransform()->SetLocalEulerAngles(euler);
    part->GetTransform()->SetLocalScale(scale);
    part->AddComponent<MeshFilter>()->SetMeshName(mesh);
    auto* r = part->AddComponent<MeshRenderer>();
    r->SetMaterial(material);
    return r;
}

// Buttons, plates and labels of a busy screen: rounded, some with shadows.
void BuildUi(UiDrawList& list) {
    UiCanvasDraw canvas;
    for (int i = 0; i < kUiQuads; ++i) {
        UiQuad q;
        // Ten cells of 54 fill the width of 540, and twenty rows of 22 reach down to 440. Quad 37
        // is in column 7, row 3, so its cell starts at (378, 66).
        const float x = static_cast<float>(i % 10) * 54.0f, y = static_cast<float>(i / 10) * 22.0f;
        // The inset makes each quad 50 by 18 and leaves a gap of 4 to its neighbours.
        q.m_Min = {x + 2.0f, y + 2.0f};
        q.m_Max = {x + 52.0f, y + 20.0f};
        q.m_Color = {0.25f, 0.55f, 0.95f, 0.9f};
        q.m_Shape = UiQuadShape::RoundedRectangle;
        q.m_CornerRadius = 6.0f;
        q.m_HasDropShadow = i % 5 == 0;
        canvas.m_Quads.push_back(q);
    }
    list.m_Canvases.push_back(std::move(canvas));
}

void BM_Frame_Instanced(benchmark::State& state) {
    const int weapons = static_cast<int>(state.range(0));
    // The order of these locals matters. The framebuffer needs a GL context to exist, and the
    // renderer's callback refers to the framebuffer; destruction in reverse order takes the
    // renderer down first, then the framebuffer, the context and last the runtime.
    Runtime runtime;
    std::unique_ptr<detail::OffscreenGl> context;
    // A failure to set up GL marks this benchmark as failed with the reason, and the other
    // benchmarks in the program can still run.
    try {
        context = std::make_unique<detail::OffscreenGl>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    detail::GlFramebuffer target(kWidth, kHeight, 0);
    detail::RenderSystem renderer(runtime, "", [&](int& w, int& h) {
        target.Bind();
        w = kWidth;
        h = kHeight;
    });
    Screen::SetSize(kWidth, kHeight);
    UiDrawListSource() = BuildUi;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition(Vec3(0, 6, -9));
    cam->GetTransform()->SetEulerAngles(Vec3(25, 0, 0));
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetEulerAngles(Vec3(50, 20, 0));
    AddPart(GameObject::Create("Ground"), "Plane", MakeMaterial({0.93f, 0.91f, 0.85f, 1}), Vec3(0, 0, 20), Vec3(0),
            Vec3(2, 1, 6));
    // The quad is turned to lie flat and raised 0.01 above the ground at height 0, so that the two
    // surfaces don't fight over depth.
    AddPart(GameObject::Create("Shadow"), "Quad", MakeMaterial({0, 0, 0, 0.3f}, MaterialShading::BlobShadow),
            Vec3(0, 0.01f, 12), Vec3(90, 0, 0), Vec3(9, 12, 1));

    // Both materials are made once and shared by all the knives, so the number of materials stays
    // the same whatever the weapon count.
    Material* blade = MakeMaterial({0.78f, 0.8f, 0.85f, 1});
    Material* handle = MakeMaterial({0.25f, 0.15f, 0.1f, 1});
    GameObject* swarm = GameObject::Create("Swarm");
    for (int i = 0; i < weapons; ++i) {
        GameObject* knife = GameObject::Create("Knife");
        knife->GetTransform()->SetParent(swarm->GetTransform(), false);
        // Rings around the swarm's axis, as a weapon group lays them out.
        const int ring = 1 + i / 40;
        // Forty knives share a ring, 9 degrees apart, and each further ring is turned by 0.3
        // radians so that knives of neighbouring rings don't line up.
        const float a = static_cast<float>(i % 40) / 40.0f * kTwoPi + static_cast<float>(ring) * 0.3f;
        // The radius grows by 0.35 a ring and starts again at every eighth: ring 1 gets 0.7, ring
        // 7 gets 2.8 and ring 8 drops to 0.35. The z below moves on by 1.2 at that same ring, so
        // knife 280, the first of ring 8, opens a new layer instead of landing among the earlier
        // rings.
        const float r = 0.35f * static_cast<float>(ring % 8 + 1);
        knife->GetTransform()->SetLocalPosition(Vec3(r * std::cos(a), 2.5f + r * std::sin(a), static_cast<float>(ring / 8) * 1.2f));
        AddPart(knife, "Cube", blade, Vec3(0, 0, 0.15f), Vec3(0), Vec3(0.12f, 0.03f, 0.6f));
        AddPart(knife, "Cylinder", handle, Vec3(0, 0, -0.3f), Vec3(90, 0, 0), Vec3(0.07f, 0.12f, 0.07f));
        GameObject* trail = GameObject::Create("Trail");
        trail->GetTransform()->SetParent(knife->GetTransform(), false);
        trail->GetTransform()->SetLocalPosition(Vec3(0, 0, -0.45f));
        auto* t = trail->AddComponent<TrailRenderer>();
        t->SetTime(0.25f);
        t->SetWidth(0.12f, 0.0f);
    }

    // Fill the trails before measuring.
    float z = 0.0f;
    // Only the swarm's root is moved; knives, parts and trails follow as its descendants. At 0.2 a
    // frame the flight starts over after about 70 frames, which keeps the swarm over the ground
    // however many iterations run.
    auto frame = [&] {
        z += 0.2f;
        if (z > 14.0f) z = 0.0f;
        swarm->GetTransform()->SetPosition(Vec3(0, 0, z));
        runtime.Step(1.0f / 60.0f);
        // GL may queue commands and return before they are carried out, so without this wait the
        // time could leave out much of the drawing.
        detail::GlFinish();
    };
    // A trail time of 0.25 s is 15 frames of 1/60 s, so 20 unmeasured frames are enough to bring
    // the trails to full length.
    for (int i = 0; i < 20; ++i) frame();
    for (auto _ : state) frame();
    // The source is reached through a global accessor and would outlast this function, so it is
    // cleared before the next run sets up its own scene.
    UiDrawListSource() = nullptr;
    state.counters["weapons"] = weapons;
}
// Wall-clock time is used because waiting for GL, or work done on a driver's own threads, would
// not show in this thread's CPU time.
BENCHMARK(BM_Frame_Instanced)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
