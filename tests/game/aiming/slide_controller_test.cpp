/*
 * Plays scripted pointer events into a SlideController, one list per frame, and compares the
 * events it raises with an expected log. Handlers on the three static events append text to one
 * list, so the order across start, slide and finish is checked as well as the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/services/case_name.h"
#include "aiming_test.h"
#include "game/aiming/slide_controller.h"
#include "game/game_test.h"

namespace {

using Frames = std::vector<std::vector<engine::RawPointerEvent>>;

// An empty frame means no new pointer events, not that the finger is gone. Expected slides are the
// distance from the touch down, divided by the screen width and times the multiplier: from x 270
// to 405 at width 540 and multiplier 3 is 135 / 540 * 3 = 0.75.
struct TouchCase {
    std::string name;
    int screenWidth, screenHeight;
    float multiplier;
    Frames frames;
    // The events raised, in order: "start", "finish", "slide(x,y)".
    std::vector<std::string> expected;
};

// 540 px wide: a quarter of the width is 135 px.
const TouchCase kTouchCases[] = {
    {"NoTouchRaisesNothing", 540, 960, 3.0f, {{}, {}, {}}, {}},
    {"DownAndUpInConsecutiveFramesGiveNoSlide",
     540,
     960,
     3.0f,
     {{Down(270, 480)}, {Up(270, 480)}, {}},
     {"start", "finish"}},
    {"ACancelledTouchFinishesLikeALiftedOne",
     540,
     960,
     3.0f,
     {{Down(270, 480)}, {Move(405, 480)}, {Cancel(405, 480)}, {}},
     {"start", "slide(0.75,0)", "finish"}},
    {"ARestingFingerRepeatsItsDisplacement",
     540,
     960,
     3.0f,
     {{Down(270, 480)}, {Move(405, 480)}, {}, {}, {Up(405, 480)}},
     {"start", "slide(0.75,0)", "slide(0.75,0)", "slide(0.75,0)", "finish"}},
    {"AVerticalSlideCountsInScreenWidths",
     540,
     1080,
     3.0f,
     {{Down(270, 270)}, {Move(270, 810)}},
     {"start", "slide(0,3)"}},
    {"ASecondFingerIsIgnored",
     540,
     960,
     3.0f,
     {{Down(270, 480, 0)}, {Down(100, 100, 1)}, {Move(400, 100, 1)}, {Up(400, 100, 1)}, {Up(270, 480, 0)}},
     {"start", "slide(0,0)", "slide(0,0)", "slide(0,0)", "finish"}},
    // Once the first finger is gone the second is first in the list; its displacement still
    // counts from where the first went down.
    {"AFingerLeftFirstInTheListSlidesFromTheLastTouchDown",
     540,
     960,
     3.0f,
     {{Down(270, 480, 0)}, {Down(135, 480, 1)}, {Up(270, 480, 0)}, {}},
     {"start", "slide(0,0)", "finish", "slide(-0.75,0)"}},
    {"MultiplierZeroSlidesByNothing",
     540,
     960,
     0.0f,
     {{Down(270, 480)}, {Move(500, 100)}, {Up(500, 100)}},
     {"start", "slide(0,0)", "finish"}},
};

// The %g format drops trailing zeros, so the text matches the short forms in the table, such as
// 0.75 and 0.
std::string Slide(engine::Vec2 d) {
    char text[64];
    // Rounded, so that single-precision noise does not show; -0 reads as 0.
    std::snprintf(text, sizeof text, "slide(%g,%g)", std::round(d.x * 1e4f) / 1e4f + 0.0f,
                  std::round(d.y * 1e4f) / 1e4f + 0.0f);
    return text;
}

class SlideReader : public GameTest, public ::testing::WithParamInterface<TouchCase> {
protected:
    // The events are static and outlive each test, while the handlers capture its local list by
    // reference. Left in place, they would write to a dead list in the next case.
    void TearDown() override {
        SlideController::OnStartTouch.Clear();
        SlideController::OnSlide.Clear();
        SlideController::OnFinishTouch.Clear();
    }
};

TEST_P(SlideReader, RaisesOneEventPerFrameWithATouch) {
    const TouchCase& c = GetParam();
    // Set before any frame runs, because slides are measured against the screen width.
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    auto* reader = engine::GameObject::Create("Input")->AddComponent<SlideController>();
    reader->m_TouchMultiplier = c.multiplier;
    auto feed = std::make_shared<FrameFeed>();
    feed->frames = c.frames;
    engine::Input::AddSource(feed);

    std::vector<std::string> raised;
    SlideController::OnStartTouch.Add([&] { raised.push_back("start"); });
    SlideController::OnFinishTouch.Add([&] { raised.push_back("finish"); });
    SlideController::OnSlide.Add([&](engine::Vec2 d) { raised.push_back(Slide(d)); });
    // Runs exactly the scripted frames, so a case that ends with the finger still down, like the
    // vertical slide, expects no finish.
    m_Runtime.RunFrames(static_cast<int>(c.frames.size()), 1.0f / 60.0f);

    // Comparing whole lists also catches extra events, such as a slide in the frame of the touch
    // down or the lift.
    EXPECT_EQ(raised, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Touches, SlideReader, ::testing::ValuesIn(kTouchCases), CaseName{});

}  // namespace
