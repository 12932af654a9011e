#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_app.h"
#include "enemy_figure.h"

namespace {

// The enemy prefab on a patch of ground, seen from the slingshot's side at close range.
class EnemyRender : public EnemyFigureTest {
protected:
    EnemyRender() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // The prefab stands at twice the size of its parts: the camera stands twice as far.
        camera->GetTransform()->SetPosition({0, 6.4f, 18});
        camera->GetTransform()->SetEulerAngles({10, 0, 0});
        camera->AddComponent<engine::Camera>();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, 0, 30});
        ground->AddComponent<engine::MeshFilter>()->SetMeshName("Plane");
        ground->AddComponent<engine::MeshRenderer>();
        engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform()->SetEulerAngles({50, -30, 0});
    }
    bool Render(engine::RenderedImage& image) {
        engine::ScreenshotOptions options;
        options.assetsDir = (std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets").string();
        std::string error;
        if (!engine::RenderOffscreen(m_Runtime, options, image, error)) {
            m_Skip = error;
            return false;
        }
        return true;
    }
    static bool IsShirt(const engine::Color& c) { return c.r > 0.6f && c.g < 0.5f && c.b < 0.45f; }
    static bool IsSkin(const engine::Color& c) { return c.r > 0.7f && c.g > 0.55f && c.b > 0.35f && c.b < 0.75f; }
    std::string m_Skip;
};

TEST_F(EnemyRender, TheFigureStandsUnderItsBarAndFallsWhenShotDead) {
    Enemy1* enemy = MakeEnemy({0, 0, 30}, 100);
    EnemyManager* manager = StartLevel(::WeaponType::Bullet);
    Hit(*enemy, ::WeaponType::Bullet, 30);
    m_Runtime.RunFrames(5, kFrame);
    engine::RenderedImage standing;
    if (!Render(standing)) GTEST_SKIP() << m_Skip;
    // The shirt in the middle of the frame, the face above it, and the bar's fill at its
    // left end above the head, orange from the gradient at 0.3.
    EXPECT_TRUE(IsShirt(standing.At(270, 520)));
    EXPECT_TRUE(IsSkin(standing.At(300, 422)));
    const engine::Color fill = standing.At(140, 240);
    EXPECT_GT(fill.r, 0.9f);
    EXPECT_GT(fill.g, 0.5f);
    EXPECT_LT(fill.b, 0.3f);
    // Right of the fill, the mask shows the dark frame.
    EXPECT_LT(standing.At(420, 222).r, 0.2f);

    Hit(*enemy, ::WeaponType::Bullet, 70);
    manager->HitReaction(enemy, StrikeOn(*enemy, "Body"), -1000);
    m_Runtime.RunFrames(120, kFrame);
    engine::RenderedImage fallen;
    ASSERT_TRUE(Render(fallen)) << m_Skip;
    // Knocked back and down: no face and no shirt where they stood.
    EXPECT_FALSE(IsSkin(fallen.At(300, 422)));
    EXPECT_FALSE(IsShirt(fallen.At(270, 520)));
}

}  // namespace
