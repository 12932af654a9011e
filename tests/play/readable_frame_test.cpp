// What a player reads on the phone's 540 x 960 frame of the aiming view: in every level the
// enemies large and clear of the gates; in the first, the health label's digits and the
// feathers a chicken sheds at each lap.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_app.h"
#include "game/enemies/enemy1.h"
#include "game/gates/gate.h"
#include "play/real_scenes.h"

namespace {

using engine::Vec3;

// Screen rows, counted from the bottom as the camera reports them.
struct Span {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    void Add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    float Size() const { return high - low; }
};

// The rows a built-in mesh covers: the corners of its local box (capsules and cylinders
// stand 2 tall, the rest 1).
void AddMesh(Span& rows, const engine::Camera& camera, const engine::MeshFilter& mesh) {
    const std::string& name = mesh.GetMeshName();
    const float halfY = name == "Capsule" || name == "Cylinder" ? 1.0f : 0.5f;
    const float halfXZ = name == "Plane" ? 5.0f : 0.5f;
    const engine::Transform* t = mesh.GetTransform();
    for (float x : {-halfXZ, halfXZ})
        for (float y : {-halfY, halfY})
            for (float z : {-halfXZ, halfXZ}) rows.Add(camera.WorldToScreenPoint(t->TransformPoint(Vec3(x, y, z))).y);
}

// The aiming view of a level scene, after the main menu has come up.
class AimingView : public RealScenesTest {
protected:
    void Open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
        m_Runtime.RunFrames(60, kFrame);
        m_Camera = engine::Camera::Main();
        ASSERT_TRUE(m_Camera);
        m_Enemy = engine::FindObjectOfType<Enemy1>();
        ASSERT_TRUE(m_Enemy);
    }
    Span Rows(engine::Transform* root) const {
        Span rows;
        for (auto* mesh : root->GetGameObject()->GetComponentsInChildren<engine::MeshFilter>()) AddMesh(rows, *m_Camera, *mesh);
        return rows;
    }
    engine::Transform* FigurePart(const char* name) const { return m_Enemy->GetTransform()->Find(name); }

    engine::Camera* m_Camera = nullptr;
    Enemy1* m_Enemy = nullptr;
};

class ReadableFrameTest : public AimingView {
protected:
    void SetUp() override { Open("Level1"); }
};

// Every shipped level, every enemy of it.
class ReadableLevel : public AimingView, public ::testing::WithParamInterface<int> {};

TEST_P(ReadableLevel, EachEnemyStandsAFifthOfTheFrameTallWithNoGateBeforeHisFaceOrBar) {
    Open("Level" + std::to_string(GetParam()));
    const std::vector<Gate*> gates = engine::FindObjectsOfType<Gate>();
    ASSERT_FALSE(gates.empty());
    for (Enemy1* enemy : engine::FindObjectsOfType<Enemy1>()) {
        m_Enemy = enemy;
        const Span figure = Rows(m_Enemy->GetTransform());
        EXPECT_GE(figure.Size(), 960.0f / 5.0f);

        // His face from the chin up, and the bar above it, are clear of every gate's posts,
        // bars, panels and label plates.
        engine::Transform* head = FigurePart("Hips")->Find("Head Bone")->Find("Head Mesh");
        ASSERT_TRUE(head);
        Span face;
        AddMesh(face, *m_Camera, *head->GetGameObject()->GetComponent<engine::MeshFilter>());
        for (const Gate* gate : gates) {
            Span rows = Rows(gate->GetTransform());
            EXPECT_LT(rows.high, face.low) << gate->GetObjectName();
        }
        // The bar over the head, below the level label at the top.
        auto* bar = m_Enemy->GetTransform()->GetParent()->Find("Health Bar");
        ASSERT_TRUE(bar);
        const float barY = m_Camera->WorldToScreenPoint(bar->GetPosition()).y;
        EXPECT_GT(barY, face.high);
        EXPECT_LT(barY, 960.0f - 150.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReadableLevel, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& c) { return "Level" + std::to_string(c.param); });

TEST_F(ReadableFrameTest, TheHealthLabelsDigitsStandAtLeastFourteenPixelsTall) {
    engine::ScreenshotOptions options;
    options.assetsDir = AssetsRoot().string();
    engine::RenderedImage image;
    std::string error;
    if (!engine::RenderOffscreen(m_Runtime, options, image, error)) GTEST_SKIP() << error;

    auto* bar = m_Enemy->GetTransform()->GetParent()->Find("Health Bar");
    ASSERT_TRUE(bar);
    const Vec3 centre = m_Camera->WorldToScreenPoint(bar->GetPosition());
    const int cx = static_cast<int>(centre.x), cy = image.height - 1 - static_cast<int>(centre.y);
    auto dark = [](const engine::Color& c) { return std::max({c.r, c.g, c.b}) < 0.25f; };
    auto white = [](const engine::Color& c) { return std::min({c.r, c.g, c.b}) > 0.85f; };
    // The bar's dark plate: the rows around its centre, read in a column left of the text.
    const int column = cx - 60;
    ASSERT_TRUE(dark(image.At(column, cy))) << "no bar at " << column << ", " << cy;
    int top = cy, bottom = cy;
    while (top > 0 && dark(image.At(column, top - 1))) --top;
    while (bottom < image.height - 1 && dark(image.At(column, bottom + 1))) ++bottom;
    // The first glyph of "0/40", a digit: the white columns from the left up to a gap.
    int first = -1, last = -1;
    for (int x = column; x < cx + 60; ++x) {
        bool any = false;
        for (int y = top; y <= bottom; ++y) any = any || white(image.At(x, y));
        if (any && first < 0) first = x;
        if (any) last = x;
        if (!any && first >= 0) break;
    }
    ASSERT_GE(first, 0) << "no label in the bar";
    int high = image.height, low = -1;
    for (int x = first; x <= last; ++x)
        for (int y = top; y <= bottom; ++y)
            if (white(image.At(x, y))) {
                high = std::min(high, y);
                low = std::max(low, y);
            }
    EXPECT_GE(low - high + 1, 14);
}

TEST_F(ReadableFrameTest, AChickensFeatherBurstCoversAFewDozenPixelsAtTheEnemy) {
    std::string error;
    engine::GameObject* prefab = engine::AssetLibrary::LoadPrefab("prefabs/pool/weapon_chicken.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    engine::GameObject* chicken = engine::Instantiate(prefab, nullptr, true);
    chicken->GetTransform()->SetPosition(FigurePart("Hips")->GetPosition() + Vec3(0, 0, -1));
    auto* feathers = chicken->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(feathers);
    feathers->Play(true);
    // Particles move as frames are drawn: half a second of them.
    engine::ScreenshotOptions options;
    options.assetsDir = AssetsRoot().string();
    options.frames = 30;
    engine::RenderedImage image;
    if (!engine::RenderOffscreen(m_Runtime, options, image, error)) GTEST_SKIP() << error;
    ASSERT_GT(feathers->GetParticleCount(), 0);

    Span rows, columns;
    float smallest = std::numeric_limits<float>::max();
    for (const auto& p : feathers->GetParticles()) {
        const Vec3 at = m_Camera->WorldToScreenPoint(p.position);
        const float size = m_Camera->WorldToScreenPoint(p.position + Vec3(feathers->SizeOf(p), 0, 0)).x - at.x;
        smallest = std::min(smallest, size);
        rows.Add(at.y);
        columns.Add(at.x);
    }
    EXPECT_GE(rows.Size(), 36.0f);
    EXPECT_GE(columns.Size(), 36.0f);
    // Each feather still a few pixels across half a second in, even seen from the slingshot.
    EXPECT_GE(smallest, 4.0f);
}

}  // namespace
