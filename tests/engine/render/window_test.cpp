// Window mode on a machine without a display. No GL: the check happens before any window
// or context is made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/runtime.h"
#include "engine/render/render_app.h"

namespace engine {
namespace {

TEST(Window, WithoutADisplaySaysSoAndSuggestsHeadless) {
    // SDL's offscreen driver is what SDL falls back to when there is no display.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Runtime runtime;
    WindowOptions options;
    options.maxFrames = 1;
    ::testing::internal::CaptureStderr();
    const int code = RunWindowed(runtime, options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

}  // namespace
}  // namespace engine
