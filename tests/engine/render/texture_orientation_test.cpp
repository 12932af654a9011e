// Images must show the right way up and unmirrored, on a mesh (through a material) and in
// the UI (as a sprite). The image is 2 x 2: red, green on top; blue, white below.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/detail/png_writer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_app.h"
#include "engine/services/temp_folder.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

constexpr int kSize = 200;

struct Quadrant {
    const char* name;
    int x, y;  // image pixels from the top-left, in the left (mesh) or right (UI) half
    Color expected;
    friend void PrintTo(const Quadrant& q, std::ostream* os) { *os << q.name; }
};

class TextureOrientation : public ::testing::TestWithParam<Quadrant> {
protected:
    static void SetUpTestSuite() {
        // Each case runs as a process of its own, side by side with the others: a folder
        // shared between them would let one truncate the picture while another reads it.
        const TempFolder temp;
        ASSERT_FALSE(temp.Path().empty());
        const std::filesystem::path& folder = temp.Path();
        const std::vector<std::uint8_t> corners = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        std::string error;
        ASSERT_TRUE(detail::WritePngRgb((folder / "corners.png").string(), 2, 2, corners, error)) << error;

        Runtime runtime;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition(Vec3(0, 0, -1));
        auto* camera = cam->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0, 0, 0, 1});
        // A quad facing the camera, filling the left half of the view.
        auto* material = CreateDataAsset<Material>();
        material->SetShading(MaterialShading::Unlit);
        material->SetTexture("corners.png");
        GameObject* picture = GameObject::Create("Picture");
        picture->AddComponent<MeshFilter>()->SetMeshName("Quad");
        auto* quad = picture->AddComponent<MeshRenderer>();
        quad->SetMaterial(material);
        const float halfHeight = std::tan(30.0f * kDegToRad);
        quad->GetTransform()->SetPosition(Vec3(-halfHeight * 0.5f, 0, 0));
        quad->GetTransform()->SetLocalScale(Vec3(halfHeight, 2 * halfHeight, 1));
        // The same image as a sprite over the right half.
        UiDrawListSource() = [](UiDrawList& list) {
            UiCanvasDraw canvas;
            UiQuad q;
            q.m_Min = {kSize / 2.0f, 0};
            q.m_Max = {kSize, kSize};
            q.m_Texture = UiTextureKind::Sprite;
            q.m_SpritePath = "corners.png";
            canvas.m_Quads.push_back(q);
            list.m_Canvases.push_back(canvas);
        };
        ScreenshotOptions options;
        options.width = kSize / 2 * 2;
        options.height = kSize;
        options.samples = 0;
        options.assetsDir = folder.string();
        s_Ok = RenderOffscreen(runtime, options, s_Image, s_Error);
        UiDrawListSource() = nullptr;
    }
    static inline RenderedImage s_Image;
    static inline std::string s_Error;
    static inline bool s_Ok = false;
};

TEST_P(TextureOrientation, CornerShowsItsColour) {
    ASSERT_TRUE(s_Ok) << s_Error;
    const Color got = s_Image.At(GetParam().x, GetParam().y);
    const Color& want = GetParam().expected;
    EXPECT_NEAR(got.r, want.r, 0.15f);
    EXPECT_NEAR(got.g, want.g, 0.15f);
    EXPECT_NEAR(got.b, want.b, 0.15f);
}

// Sample well inside each quarter of each half, away from the blended middle.
const Quadrant kQuadrants[] = {
    {"MeshTopLeft", 15, 15, {1, 0, 0, 1}},       {"MeshTopRight", 85, 15, {0, 1, 0, 1}},
    {"MeshBottomLeft", 15, 185, {0, 0, 1, 1}},   {"MeshBottomRight", 85, 185, {1, 1, 1, 1}},
    {"SpriteTopLeft", 115, 15, {1, 0, 0, 1}},    {"SpriteTopRight", 185, 15, {0, 1, 0, 1}},
    {"SpriteBottomLeft", 115, 185, {0, 0, 1, 1}}, {"SpriteBottomRight", 185, 185, {1, 1, 1, 1}},
};
INSTANTIATE_TEST_SUITE_P(Corners, TextureOrientation, ::testing::ValuesIn(kQuadrants),
                         [](const ::testing::TestParamInfo<Quadrant>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace engine
