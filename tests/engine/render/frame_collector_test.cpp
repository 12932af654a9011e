/*
 * Builds small scenes in a Runtime and checks the RenderFrame a FrameCollector makes of them,
 * without drawing anything. The tests set up objects, mostly through the fixture's helpers,
 * collect, and compare the frame's camera, meshes, ribbons or light with the scene. One collector
 * lives as long as its test, so collecting twice shows what carries over between frames: a warning
 * already given, a mesh's version, the points of a trail. Texture paths go to a callback that
 * records them and loads nothing.
 */
#include "engine/render/detail/frame_collector.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/detail/mesh_geometry.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

using detail::FrameCollector;
using detail::RenderFrame;

class FrameCollectorTest : public ::testing::Test {
protected:
    // The callback answers with the index of the path it has just pushed: 0 for the first texture
    // asked for, 1 for the second. A path asked for twice would be listed twice.
    FrameCollectorTest() : collector([this](const std::string& path) {
        textures.push_back(path);
        return static_cast<int>(textures.size()) - 1;
    }) {}
    // Passes time 0 on each call, so a test that needs time to pass calls the collector itself, as
    // the trail test does.
    RenderFrame Collect() {
        RenderFrame frame;
        collector.Collect(frame, 100, 200, 0.0f, 1.0f / 60.0f);
        return frame;
    }
    GameObject* MakeCamera(const char* name, Vec3 position, bool isMain) {
        GameObject* go = GameObject::Create(name);
        if (isMain) go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(position);
        go->AddComponent<Camera>();
        return go;
    }
    // Puts filter and renderer on one object, since the renderer draws the mesh of the filter
    // beside it. The name is not checked here: a wrong one shows up only when a frame is
    // collected.
    MeshRenderer* MakeMesh(const char* name, const char* mesh) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->SetMeshName(mesh);
        return go->AddComponent<MeshRenderer>();
    }

    // Members are destroyed in reverse order: the collector goes before the list its callback
    // writes to, and the runtime, which has to exist before objects are created, goes last.
    Runtime runtime;
    std::vector<std::string> textures;
    FrameCollector collector;
};

TEST_F(FrameCollectorTest, LooksThroughTheCameraTaggedMain) {
    // Created before the tagged camera, so that simply taking the first one would fail the test.
    MakeCamera("side", Vec3(9, 0, 0), false);
    MakeCamera("main", Vec3(0, 5, -10), true);
    EXPECT_EQ(Collect().camera.position, Vec3(0, 5, -10));
}

TEST_F(FrameCollectorTest, WithoutAMainCameraUsesTheFirstOne) {
    MakeCamera("first", Vec3(1, 0, 0), false);
    MakeCamera("second", Vec3(2, 0, 0), false);
    EXPECT_EQ(Collect().camera.position, Vec3(1, 0, 0));
}

TEST_F(FrameCollectorTest, DrawsOnlyEnabledRenderersOnLayersTheCameraShows) {
    GameObject* cam = MakeCamera("main", Vec3(0), true);
    // The mask has bit 0 alone, so layer 0 is shown and layer 5, bit 32, is not.
    cam->GetComponent<Camera>()->SetCullingMask(LayerMask{1u << 0});
    MakeMesh("shown", "Cube");
    // Each of these three is left out for one reason only: a disabled component, an inactive
    // object, a layer outside the mask.
    MakeMesh("off", "Cube")->SetEnabled(false);
    MakeMesh("hidden object", "Sphere")->GetGameObject()->SetActive(false);
    MakeMesh("other layer", "Cone")->GetGameObject()->SetLayer(5);
    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, static_cast<std::uint16_t>(detail::BuiltinMesh::Cube));
}

TEST_F(FrameCollectorTest, DrawsTheMeshOfTheFilterBesideTheRenderer) {
    MakeCamera("main", Vec3(0), true);
    GameObject::Create("no filter")->AddComponent<MeshRenderer>();
    MeshRenderer* r = MakeMesh("ball", "Sphere");
    RenderFrame frame = Collect();
    ASSERT_EQ(frame.meshes.size(), 1u) << "a renderer without a filter draws nothing";
    EXPECT_EQ(frame.meshes[0].mesh, static_cast<std::uint16_t>(detail::BuiltinMesh::Sphere));

    // A change of the filter shows on the next frame.
    r->GetMeshFilter()->SetMeshName("Cone");
    EXPECT_EQ(Collect().meshes[0].mesh, static_cast<std::uint16_t>(detail::BuiltinMesh::Cone));
    // An unedited copy of a shape is still drawn as that shape.
    r->GetMeshFilter()->GetMeshInstance();
    EXPECT_EQ(Collect().meshes[0].mesh, static_cast<std::uint16_t>(detail::BuiltinMesh::Cone));
}

TEST_F(FrameCollectorTest, MeshAssetsAreHandedOverOncePerFrameAndRefreshedWhenEdited) {
    MakeCamera("main", Vec3(0), true);
    auto* triangle = CreateDataAsset<Mesh>();
    triangle->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The second triple points past the vertices: left out.
    triangle->SetTriangles({0, 1, 2, 0, 1, 7});
    // Replaces the Cube that MakeMesh named, so both filters end up pointing at the same asset.
    MakeMesh("a", "Cube")->GetMeshFilter()->SetSharedMesh(triangle);
    MakeMesh("b", "Cube")->GetMeshFilter()->SetSharedMesh(triangle);
    auto* empty = CreateDataAsset<Mesh>();
    MakeMesh("empty", "Cube")->GetMeshFilter()->SetSharedMesh(empty);

    RenderFrame frame = Collect();
    ASSERT_EQ(frame.meshes.size(), 2u) << "a mesh without triangles draws nothing";
    ASSERT_EQ(frame.customMeshes.size(), 1u) << "two filters, one asset";
    // Custom meshes are numbered after the built-in shapes, so the first one of a frame gets
    // kBuiltinMeshCount itself. Both draws carry that number because they share customMeshes[0].
    EXPECT_EQ(frame.meshes[0].mesh, detail::kBuiltinMeshCount);
    EXPECT_EQ(frame.meshes[1].mesh, detail::kBuiltinMeshCount);
    EXPECT_EQ(frame.customMeshes[0].key, triangle->GetInstanceId());
    const detail::MeshGeometry* g = frame.customMeshes[0].geometry;
    ASSERT_EQ(g->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // No normals given: worked out from the face (x cross y is +z).
    EXPECT_EQ(g->vertices[0].normal, Vec3(0, 0, 1));

    // Kept as a number because the frame is overwritten below. The version only has to differ
    // after an edit; the test doesn't ask for it to grow.
    const std::uint32_t before = frame.customMeshes[0].version;
    triangle->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    frame = Collect();
    ASSERT_EQ(frame.customMeshes.size(), 1u);
    EXPECT_NE(frame.customMeshes[0].version, before);
    EXPECT_EQ(frame.customMeshes[0].geometry->vertices[1].position, Vec3(2, 0, 0));
}

TEST_F(FrameCollectorTest, UnknownMeshNameDrawsNothingAndWarnsOnce) {
    MakeCamera("main", Vec3(0), true);
    MakeMesh("typo", "Cub");
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it has to be taken out again before the
    // test returns.
    Debug::SetSink([&](int, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_TRUE(Collect().meshes.empty());
    // The second frame meets the same bad name and must add no second warning.
    Collect();
    // Comes before the ASSERT below, which returns from the test at once when it fails and would
    // leave the sink pointing at a dead list.
    Debug::SetSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Cub'"), std::string::npos);
    EXPECT_NE(warnings[0].find("typo"), std::string::npos);
}

TEST_F(FrameCollectorTest, MaterialColourTimesRendererTintWithTheMaterialsLook) {
    MakeCamera("main", Vec3(0), true);
    auto* material = CreateDataAsset<Material>();
    material->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    material->SetShading(MaterialShading::Unlit);
    material->SetTexture("textures/wood.png");
    MeshRenderer* r = MakeMesh("crate", "Cube");
    r->SetMaterial(material);
    r->SetColor({1.0f, 0.5f, 1.0f, 0.5f});
    r->GetTransform()->SetPosition(Vec3(1, 2, 3));
    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.meshes.size(), 1u);
    // Multiplied channel by channel: 0.5 x 1, 1 x 0.5, 1 x 1 and, for alpha, 1 x 0.5. Halves are
    // exact in binary, so plain equality works.
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(0.5f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(frame.meshes[0].shading, detail::Shading::Unlit);
    ASSERT_EQ(textures, std::vector<std::string>{"textures/wood.png"});
    EXPECT_EQ(frame.meshes[0].texture, 0);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(glm::vec3(frame.meshes[0].model[3]), Vec3(1, 2, 3));
}

TEST_F(FrameCollectorTest, TrailRibbonRunsFromItsOldestPointToTheObject) {
    MakeCamera("main", Vec3(0), true);
    auto* trail = GameObject::Create("knife")->AddComponent<TrailRenderer>();
    trail->SetTime(1.0f);
    trail->SetWidth(0.4f, 0.0f);
    // With no minimum distance, each of the two frames drops a point.
    trail->SetMinVertexDistance(0.0f);
    Transform* t = trail->GetTransform();
    RenderFrame frame;
    t->SetPosition(Vec3(0, 0, 0));
    // The last two arguments move the clock: this frame is at time 0 and the next one half a
    // second later.
    collector.Collect(frame, 100, 200, 0.0f, 0.0f);
    t->SetPosition(Vec3(0, 0, 1));
    collector.Collect(frame, 100, 200, 0.5f, 0.5f);
    ASSERT_EQ(frame.ribbons.size(), 1u);
    ASSERT_EQ(frame.ribbons[0].count, 3u);  // two dropped points and the head
    const auto& points = frame.ribbonPoints;
    EXPECT_EQ(points.front().position, Vec3(0, 0, 0));
    // The first point is 0.5 s old out of a life of 1 s, so its width is half way from 0.4 to 0,
    // which is 0.2. The head has age 0 and keeps the full 0.4.
    EXPECT_NEAR(points.front().width, 0.2f, 1e-5f) << "half way through its life";
    EXPECT_EQ(points.back().position, Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(points.back().width, 0.4f);
}

TEST_F(FrameCollectorTest, FirstLightShinesAlongItsForward) {
    MakeCamera("main", Vec3(0), true);
    GameObject* sun = GameObject::Create("sun");
    // A quarter turn about x takes the forward axis from +z to -y.
    sun->GetTransform()->SetEulerAngles(Vec3(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    light->SetIntensity(0.5f);
    const RenderFrame frame = Collect();
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f) << "pitched 90 degrees down";
    // The colour arrives already multiplied by the intensity: 0.5 x (1, 0.5, 0.5).
    EXPECT_EQ(frame.light.color, glm::vec3(0.5f, 0.25f, 0.25f));
}

}  // namespace
}  // namespace engine
