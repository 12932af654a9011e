/*
 * Checks where a RectTransform ends up on screen. A table of anchor, pivot and size combinations
 * runs through one parameterised test, and single tests cover canvas scaling and the effect of the
 * transform's scale, position and rotation. The path is the same throughout: make a canvas, place
 * elements under it, then read GetScreenRect or test a point. Expected values are in screen pixels
 * with y pointing up.
 */
#include "ui_fixture.h"

namespace engine::test {
namespace {

// A 300x400 panel with its bottom-left corner at (100, 200) on a one-pixel-per-unit canvas;
// each case lays one child out inside it.
struct LayoutCase {
    const char* name;
    // The order differs from MakeElement, which takes position and size before anchors and pivot.
    // All of them are Vec2, so a mix-up in a table row or a call would still compile.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

// The anchors span a part of the parent and sizeDelta is added to that span. The pivot point sits
// at the same fraction of the span, moved by anchoredPosition. For the inset row, the width is 300
// - 20 = 280 and the height 400 - 40 = 360 around the centre (250, 400), giving (110, 220) to
// (390, 580). Where both anchors coincide the span is zero and sizeDelta is the whole size.
const LayoutCase kLayoutCases[] = {
    {"PointAnchorAtBottomLeftWithBottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {{110, 220}, {160, 250}}},
    {"PointAnchorAtCentreWithCentrePivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 30}, {{225, 385}, {275, 415}}},
    {"PointAnchorAtTopRightWithTopRightPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {{340, 560}, {390, 590}}},
    {"TopLeftPivotHangsTheRectFromTheAnchor", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {50, 30}, {{250, 370}, {300, 400}}},
    {"StretchedAnchorsFillTheParent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{100, 200}, {400, 600}}},
    {"NegativeSizeDeltaInsetsAStretchedRect", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {{110, 220}, {390, 580}}},
    {"TopBarStretchesAcrossAndKeepsItsHeight", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 50}, {{100, 550}, {400, 600}}},
    {"StretchedRectMovesByItsAnchoredPosition", {0, 0}, {1, .5f}, {0, 0}, {5, 5}, {0, 0}, {{105, 205}, {405, 405}}},
};

class RectLayout : public UiScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheChildInItsParentsRect) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas, {100, 200}, {300, 400});
    RectTransform* child = MakeElement("Child", panel, c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    const Rect r = child->GetScreenRect();
    EXPECT_NEAR(r.m_Min.x, c.expected.m_Min.x, 1e-3f);
    EXPECT_NEAR(r.m_Min.y, c.expected.m_Min.y, 1e-3f);
    EXPECT_NEAR(r.m_Max.x, c.expected.m_Max.x, 1e-3f);
    EXPECT_NEAR(r.m_Max.y, c.expected.m_Max.y, 1e-3f);
    // Its own rect keeps the pivot at the origin.
    const Rect local = child->GetRect();
    // A 50x30 rect with a centred pivot runs from -25 to 25 and from -15 to 15, wherever the
    // parent places it.
    EXPECT_NEAR(local.m_Min.x, -c.pivot.x * local.Size().x, 1e-3f);
    EXPECT_NEAR(local.m_Max.y, (1.0f - c.pivot.y) * local.Size().y, 1e-3f);
}

// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Anchors, RectLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.name); });

using CanvasScaling = UiScene;

TEST_F(CanvasScaling, MatchingTheWidthScalesTheReferenceDownToAHalfSizeScreen) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    // A play button 400x160 reference units, 300 above the bottom centre.
    RectTransform* play = MakeElement("Play", canvas, {0, 300}, {400, 160}, {.5f, 0}, {.5f, 0}, {.5f, 0});
    // The 540-pixel width gives 540 / 1080 = 0.5 pixels per unit. The button is 200x80 pixels,
    // centred on x = 270 and starting at 300 * 0.5 = 150. The window has the same proportions as
    // the reference, so matching the height would give the same scale.
    const Rect r = play->GetScreenRect();
    EXPECT_FLOAT_EQ(r.m_Min.x, 170.0f);
    EXPECT_FLOAT_EQ(r.m_Max.x, 370.0f);
    EXPECT_FLOAT_EQ(r.m_Min.y, 150.0f);
    EXPECT_FLOAT_EQ(r.m_Max.y, 230.0f);
}

TEST_F(CanvasScaling, TheMatchSettingPicksWhichScreenSideFollowsTheReference) {
    // GetPixelsPerUnit is handed a size, but GetScreenRect takes none. The screen itself has to
    // change too for the last check.
    Screen::SetSize(1080, 960);  // as wide as the reference, half as tall
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    const Vec2 screen(1080, 960);
    canvas->SetMatchWidthOrHeight(0.0f);
    EXPECT_FLOAT_EQ(canvas->GetPixelsPerUnit(screen), 1.0f);
    canvas->SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas->GetPixelsPerUnit(screen), 0.5f);
    canvas->SetMatchWidthOrHeight(0.5f);
    // Halfway between the two sides the scale is the geometric mean of 1 and 0.5, about 0.707, and
    // not their average of 0.75.
    EXPECT_NEAR(canvas->GetPixelsPerUnit(screen), 0.70710677f, 1e-5f);
    // A stretched child covers the whole screen whatever the scale.
    RectTransform* full = MakeElement("Full", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    EXPECT_EQ(full->GetScreenRect(), (Rect{{0, 0}, {1080, 960}}));
}

using TransformOnRect = UiScene;

TEST_F(TransformOnRect, LocalScaleShrinksTheRectAndItsChildrenAroundThePivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* button = MakeElement("Button", canvas, {200, 300}, {100, 60}, {0, 0}, {0, 0}, {.5f, .5f});
    RectTransform* label = MakeElement("Label", button, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {.5f, .5f});
    button->GetTransform()->SetLocalScale(Vec3(0.5f));
    EXPECT_EQ(button->GetScreenRect(), (Rect{{175, 285}, {225, 315}}));
    // The label's own scale is still 1. It fills the button through its anchors and shrinks
    // because its parent does.
    EXPECT_EQ(label->GetScreenRect(), (Rect{{175, 285}, {225, 315}}));
    // The transform's own position plays no part: the rect places the element.
    button->GetTransform()->SetLocalPosition({1000, 1000, 0});
    EXPECT_EQ(button->GetScreenRect(), (Rect{{175, 285}, {225, 315}}));
}

TEST_F(TransformOnRect, ARotatedRectTakesPointsWhereItIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    // A 200x20 bar about (270, 480), turned a quarter about the canvas normal.
    RectTransform* bar = MakeElement("Bar", canvas, {270, 480}, {200, 20}, {0, 0}, {0, 0}, {.5f, .5f});
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    const Rect r = bar->GetScreenRect();
    // At a quarter turn the box around the bar is the bar itself with its sides swapped: x from
    // 260 to 280, y from 380 to 580.
    EXPECT_NEAR(r.Size().x, 20.0f, 1e-3f);
    EXPECT_NEAR(r.Size().y, 200.0f, 1e-3f);
    // Both points lie 90 pixels from the centre. The first is within the bar only once it is
    // turned; the second was within it only before.
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 570}));
    EXPECT_FALSE(bar->ContainsScreenPoint({360, 480}));
}

}  // namespace
}  // namespace engine::test
