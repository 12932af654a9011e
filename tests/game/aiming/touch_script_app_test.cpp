// The application itself, run as a separate process with --touch-script: a tap on play and
// a slide to the right, photographed offscreen while the finger is still down.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <fstream>
#include <sstream>
#include <string>

#include "aiming_test.h"
#include "engine/services/temp_folder.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"
#include "support/run_app.h"

namespace {

constexpr int kMenuFrames = 60;

class TouchScriptApp : public GameTest {
protected:
    // Where the play button is once the main menu has popped in, as the app will draw it.
    engine::Vec2 PlayButtonCentre() {
        UseShippedAssets();
        engine::Screen::SetSize(540, 960);
        std::string error;
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level1", &error)) << error;
        m_Runtime.RunFrames(kMenuFrames, 1.0f / 60.0f);
        const engine::Vec2 centre =
            FieldOf<engine::Handle<engine::RectTransform>>(*engine::FindObjectOfType<UIManager>(), "m_PlayButton")
                ->GetScreenRect()
                .Center();
        engine::AssetLibrary::Forget();
        return centre;
    }
    TempFolder m_Work;
};

TEST_F(TouchScriptApp, ASlideRightAfterPlayDrawsThePreviewOnTheRightOfTheScreen) {
    const engine::Vec2 play = PlayButtonCentre();
    const std::string script = (m_Work.Path() / "touches.txt").string();
    const std::string shot = (m_Work.Path() / "aim.png").string();
    std::ofstream(script) << kMenuFrames << " " << play.x << " " << play.y << " began\n"
                          << kMenuFrames + 1 << " " << play.x << " " << play.y << " ended\n"
                          << kMenuFrames + 4 << " 270 300 began\n"
                          << kMenuFrames + 5 << " 337.5 300 moved\n"
                          << kMenuFrames + 6 << " 405 300 moved\n";
    const AppRun run = RunApp("--scene Level1 --frames " + std::to_string(kMenuFrames + 12) + " --touch-script '" +
                              script + "' --screenshot '" + shot + "' --data-dir '" + (m_Work.Path() / "data").string() + "'");
    // A machine without offscreen GL cannot take the picture.
    if (run.exitCode != 0 && run.output.find("cannot render offscreen") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels) << shot;
    // The preview's orange, counted above the slingshot's fork, left and right of the
    // screen's middle.
    int left = 0, right = 0;
    for (int y = height * 40 / 100; y < height * 76 / 100; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + 3 * (y * width + x);
            const bool orange = p[0] > 204 && p[1] > 102 && p[1] < 204 && p[2] < 90;
            (x < width / 2 ? left : right) += orange;
        }
    stbi_image_free(pixels);
    EXPECT_GT(right, 500);
    EXPECT_LT(left, right / 50);
}

}  // namespace
