// The renderer drawing a small scene offscreen, checked at known pixels: the same path
// as `slingswarm --screenshot`.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_app.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
const Color kBackground{0.1f, 0.1f, 0.3f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

Material* SolidMaterial(Color color, MaterialShading shading) {
    auto* m = CreateDataAsset<Material>();
    m->SetColor(color);
    m->SetShading(shading);
    return m;
}

// The fixture: a red cube straight ahead, a green line above it, a white cube below it on a
// layer the camera does not show, a yellow square of a mesh asset below right, and a yellow
// screen-space square in the bottom-left corner.
struct Fixture {
    RenderedImage image;
    std::string error;
    // Where the probes land, in image pixels from the top-left.
    glm::ivec2 cube, line, hidden, corner, background, meshAsset;
};

// Screen points count y from the bottom, image rows from the top, hence the flip: y 0 is row 479
// and y 240 is row 239. Fractions are cut off.
glm::ivec2 ToImage(const Camera& camera, Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
}

// Builds the scene, draws it and works out where each probe lands while the camera still exists.
// Runtime and objects end with this function, so whatever the tests need is stored in the Fixture.
Fixture Render() {
    Fixture f;
    Runtime runtime;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition(Vec3(0, 0, -6));
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    // Shows all layers but 7, the one the hidden cube is put on.
    camera->SetCullingMask(LayerMask{~(1u << 7)});

    GameObject* redCube = GameObject::Create("Red cube");
    // No mesh is named, so the red probe relies on the shape a filter starts with.
    redCube->AddComponent<MeshFilter>();
    auto* cube = redCube->AddComponent<MeshRenderer>();
    cube->GetTransform()->SetLocalScale(Vec3(2.0f));
    cube->GetTransform()->SetEulerAngles(Vec3(0, 20, 0));
    cube->SetMaterial(SolidMaterial(kRed, MaterialShading::Banded));

    GameObject* hiddenCube = GameObject::Create("Hidden cube");
    hiddenCube->AddComponent<MeshFilter>();
    auto* hidden = hiddenCube->AddComponent<MeshRenderer>();
    hidden->GetGameObject()->SetLayer(7);
    hidden->GetTransform()->SetPosition(Vec3(0, -2.6f, 0));
    // White and unlit, so that if the layer mask were ignored the probe would find white, far from
    // the dark background.
    hidden->SetMaterial(SolidMaterial(Color{}, MaterialShading::Unlit));

    // A mesh asset of the game's own (the quad's corners, edited so it is no built-in).
    auto* own = Mesh::CopyOf(*Mesh::Builtin("Quad"));
    // Writing the same vertices back changes no shape but counts as an edit, which sends the mesh
    // down the path for custom geometry.
    own->SetVertices(own->GetVertices());
    GameObject* asset = GameObject::Create("Mesh asset");
    asset->GetTransform()->SetPosition(Vec3(1.5f, -1.8f, 0));
    asset->GetTransform()->SetLocalScale(Vec3(0.5f));
    asset->AddComponent<MeshFilter>()->SetSharedMesh(own);
    asset->AddComponent<MeshRenderer>()->SetMaterial(SolidMaterial(kYellow, MaterialShading::Unlit));

    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, Vec3(-3, 2.2f, 0));
    line->SetPosition(1, Vec3(3, 2.2f, 0));
    line->SetPosition(2, Vec3(0, -50, 0));  // past the count: ignored
    line->SetWidth(0.3f, 0.3f);
    line->SetColors(kGreen, kGreen);

    // The source is global and is set only for the time of the drawing.
    UiDrawListSource() = [](UiDrawList& list) {
        UiCanvasDraw canvas;
        UiQuad q;
        q.m_Min = {0, 0};
        q.m_Max = {30, 30};
        q.m_Color = {1, 1, 0, 1};
        canvas.m_Quads.push_back(q);
        list.m_Canvases.push_back(canvas);
    };
    ScreenshotOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 2;
    options.samples = 0;
    const bool ok = RenderOffscreen(runtime, options, f.image, f.error);
    // Reset before the early return, or the yellow square would also be drawn in later tests, such
    // as the one for the sky.
    UiDrawListSource() = nullptr;
    // On failure the probe points are not filled in, so the tests assert that the error is empty
    // before they use them.
    if (!ok) return f;
    // The cube is scaled to 2, so its front is about 1 unit nearer to the camera than its centre.
    f.cube = ToImage(*camera, Vec3(0, 0, -1));
    f.line = ToImage(*camera, Vec3(1.5f, 2.2f, 0));
    f.hidden = ToImage(*camera, Vec3(0, -2.6f, -0.5f));
    // Row 470 is some ten pixels above the bottom edge, inside the 30 pixel square.
    f.corner = {10, kHeight - 10};
    f.background = {kWidth - 5, 5};
    f.meshAsset = ToImage(*camera, Vec3(1.5f, -1.8f, 0));
    return f;
}

// The scene is drawn once, on first use, and shared by the probe tests and the centring test.
const Fixture& Rendered() {
    static const Fixture f = Render();
    return f;
}

struct Probe {
    const char* name;
    // A pointer to a member, because the table of probes is built before anything is drawn: it
    // names the field, and the test reads the position from the finished fixture.
    glm::ivec2 Fixture::*where;
    Color expected;
    // GoogleTest finds this by argument lookup and prints the probe's name instead of its raw
    // bytes.
    friend void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }
};

class OffscreenFixture : public ::testing::TestWithParam<Probe> {};

TEST_P(OffscreenFixture, ShowsTheExpectedColour) {
    const Fixture& f = Rendered();
    ASSERT_TRUE(f.error.empty()) << f.error;
    ASSERT_EQ(f.image.width, kWidth);
    ASSERT_EQ(f.image.height, kHeight);
    const glm::ivec2 at = f.*GetParam().where;
    const Color got = f.image.At(at.x, at.y);
    const Color& want = GetParam().expected;
    // Wide enough for shading to shift a colour a little, yet far below the gaps between the
    // colours probed: red has 1.0 in its first channel, the background 0.1.
    const float tolerance = 0.12f;
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << at.x << "," << at.y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << at.x << "," << at.y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << at.x << "," << at.y;
    EXPECT_EQ(got.a, 1.0f) << "screenshots are opaque";
}

const Probe kProbes[] = {
    {"RedCubeInTheCentre", &Fixture::cube, kRed},
    {"WorldSpaceLine", &Fixture::line, kGreen},
    {"ObjectOnAHiddenLayerIsNotDrawn", &Fixture::hidden, kBackground},
    {"ScreenSpaceUiOnTop", &Fixture::corner, kYellow},
    {"BackgroundColour", &Fixture::background, kBackground},
    {"MeshAssetOfItsOwn", &Fixture::meshAsset, kYellow},
};
INSTANTIATE_TEST_SUITE_P(Probes, OffscreenFixture, ::testing::ValuesIn(kProbes),
                         [](const ::testing::TestParamInfo<Probe>& c) { return std::string(c.param.name); });

TEST(OffscreenRender, CubeIsCentredOnTheScreen) {
    const Fixture& f = Rendered();
    ASSERT_TRUE(f.error.empty()) << f.error;
    // The middle of 270 by 480 is x 135 and y 240 from the bottom, which ToImage turns into row
    // 239.
    EXPECT_EQ(f.cube, glm::ivec2(kWidth / 2, kHeight / 2 - 1));
}

TEST(OffscreenRender, SkyRunsFromTheHorizonColourUpToTheTopColour) {
    Runtime runtime;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Looking 30 degrees up: the bottom edge of the view lies on the horizon.
    cam->GetTransform()->SetEulerAngles(Vec3(-30, 0, 0));
    auto* camera = cam->AddComponent<Camera>();
    const Color top{0.1f, 0.3f, 0.9f, 1.0f}, horizon{0.9f, 0.95f, 1.0f, 1.0f};
    camera->SetSkyColors(top, horizon);
    ScreenshotOptions options;
    options.width = 64;
    options.height = 128;
    options.samples = 0;
    RenderedImage image;
    std::string error;
    ASSERT_TRUE(RenderOffscreen(runtime, options, image, error)) << error;
    // Row 0 is the top of the picture and row 127 the bottom, both read in the middle column.
    const Color high = image.At(32, 0), low = image.At(32, 127);
    EXPECT_NEAR(high.b, top.b, 0.05f);
    EXPECT_NEAR(high.r, top.r, 0.05f);
    // Red tells the two ends apart best, 0.9 at the horizon against 0.1 at the top; blue differs
    // by only 0.1.
    EXPECT_NEAR(low.r, horizon.r, 0.05f);
}

}  // namespace
}  // namespace engine
