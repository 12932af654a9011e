#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_app.h"
#include "game/enemies/enemy_manager.h"
#include "play/real_scenes.h"

namespace {

class LevelScreensRenderTest : public RealScenesTest {
protected:
    // Renders the next frame offscreen at the screen's size; skips when GL is not available.
    bool Render(engine::RenderedImage& image) {
        engine::ScreenshotOptions options;
        options.assetsDir = AssetsRoot().string();
        std::string error;
        if (!engine::RenderOffscreen(m_Runtime, options, image, error)) {
            m_Skip = error;
            return false;
        }
        return true;
    }
    // The pixel under the centre of an element, as a screen point (bottom-left origin).
    static engine::Color PixelAt(const engine::RenderedImage& image, engine::Vec2 screen) {
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }
    static float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }

    std::string m_Skip;
};

TEST_F(LevelScreensRenderTest, TheMainMenuShowsAGreenPlayButtonInTheLowerMiddle) {
    Launch();
    m_Runtime.RunFrames(60, kFrame);
    engine::RenderedImage image;
    if (!Render(image)) GTEST_SKIP() << m_Skip;
    const engine::Color play = PixelAt(image, CentreOf(Element("m_PlayButton")) + engine::Vec2(-100.0f, 30.0f));
    EXPECT_GT(play.g, play.r + 0.2f);
    EXPECT_GT(play.g, play.b + 0.2f);
}

TEST_F(LevelScreensRenderTest, TheEndScreenDimsTheLevelBehindTheContinueButton) {
    Launch();
    m_Runtime.RunFrames(60, kFrame);
    engine::RenderedImage before;
    if (!Render(before)) GTEST_SKIP() << m_Skip;
    UI().StartLevel();
    EnemyManager::OnAllEnemyDead.Raise(engine::GameObject::Create("End Camera Look")->GetTransform());
    m_Runtime.RunFrames(90, kFrame);
    engine::RenderedImage after;
    ASSERT_TRUE(Render(after)) << m_Skip;
    // A patch of sky near the top, beside the level label.
    const engine::Vec2 sky(60.0f, 700.0f);
    EXPECT_LT(Brightness(PixelAt(after, sky)), Brightness(PixelAt(before, sky)) * 0.6f);
    const engine::Color cont = PixelAt(after, CentreOf(Element("m_ContinueButton")) + engine::Vec2(-120.0f, 30.0f));
    EXPECT_GT(cont.g, cont.r + 0.2f);
}

}  // namespace
