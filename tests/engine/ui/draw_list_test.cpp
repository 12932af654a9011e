/*
 * Builds small canvases, turns them into a UiDrawList and checks the quads that come out: their
 * order, geometry, colour and clipping. Images are told apart by the red value they are given,
 * which Tags reads back in drawing order. Screen canvases are expected in pixels, while a world
 * canvas keeps its own units and hands over a matrix. The fixture supplies the canvases and
 * elements, and a list must be built again after a change to the scene, since its quads are a
 * snapshot.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class DrawList : public UiScene {
protected:
    // An image whose red channel names it in the draw list.
    Image* MakeImage(float tag, Component* parent, Vec2 position = {0, 0}, Vec2 size = {50, 50}) {
        RectTransform* rt = MakeElement("Image", parent, position, size);
        auto* image = rt->GetGameObject()->AddComponent<Image>();
        image->SetColor({tag, 0, 0, 1});
        return image;
    }
    // Leaves m_ScreenSize at its default, which gives quads for the fixture's 540x960 window. A
    // test that wants another size fills in its own list.
    UiDrawList Build() {
        UiDrawList list;
        Ui::BuildDrawList(list);
        return list;
    }
    // The tests compare these floats exactly. That works as long as the red value reaches the quad
    // unchanged; group fading is expected in alpha.
    static std::vector<float> Tags(const UiCanvasDraw& canvas) {
        std::vector<float> out;
        for (const UiQuad& q : canvas.m_Quads) out.push_back(q.m_Color.r);
        return out;
    }
};

TEST_F(DrawList, ParentsDrawBeforeChildrenAndLaterSiblingsAndCanvasesOnTop) {
    Canvas* menu = MakeCanvas("Menu");
    Image* panel = MakeImage(0.1f, menu);
    MakeImage(0.2f, panel);
    MakeImage(0.3f, menu);
    // Three ways to be left out: 0.4 is on an inactive object, 0.5 is under that object, and 0.6
    // is a disabled image on an active one. None of the three may show up in the menu's tags.
    Image* hidden = MakeImage(0.4f, menu);
    MakeImage(0.5f, hidden);
    hidden->GetGameObject()->SetActive(false);
    MakeImage(0.6f, menu)->SetEnabled(false);
    // Made later but sorted under the menu; then one made later at the same order.
    Canvas* background = MakeCanvas("Background", -1);
    MakeImage(0.7f, background);
    Canvas* popup = MakeCanvas("Popup");
    MakeImage(0.8f, popup);

    const UiDrawList list = Build();
    ASSERT_EQ(list.m_Canvases.size(), 3u);
    // The sort order decides first, so the background at -1 comes before the menu although it was
    // made after it. Menu and popup share an order and keep the order they were made in.
    EXPECT_EQ(Tags(list.m_Canvases[0]), (std::vector<float>{0.7f}));
    EXPECT_EQ(Tags(list.m_Canvases[1]), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Tags(list.m_Canvases[2]), (std::vector<float>{0.8f}));
    for (const UiCanvasDraw& c : list.m_Canvases) EXPECT_FALSE(c.m_IsWorldSpace);
}

TEST_F(DrawList, AScaledElementDrawsScaledWithItsCornersAndShadow) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* button = MakeImage(1, canvas, {200, 300}, {200, 100});
    // The pivot is the fixed point of the scaling. Centred on (200, 300), the 200x100 rect shrinks
    // to 100x50 and spans (150, 275) to (250, 325). With a bottom-left pivot it would have kept
    // its lower-left corner instead.
    button->GetRectTransform()->SetPivot({.5f, .5f});
    button->SetShape(ImageShape::RoundedRectangle);
    button->SetCornerRadius(20);
    button->SetDropShadow(true);
    button->GetTransform()->SetLocalScale(Vec3(0.5f));
    // Takes a copy of the quad, because the list returned by Build is gone at the end of this
    // statement and a reference would dangle.
    const UiQuad q = Build().m_Canvases[0].m_Quads.at(0);
    EXPECT_EQ(q.m_Min, Vec2(150, 275));
    EXPECT_EQ(q.m_Max, Vec2(250, 325));
    EXPECT_EQ(q.m_Shape, UiQuadShape::RoundedRectangle);
    // The radius of 20 is in the element's own units, so the scale of 0.5 brings it to 10. Shadow
    // offset and blur are not set above and start from the image's defaults.
    EXPECT_FLOAT_EQ(q.m_CornerRadius, 10);
    EXPECT_TRUE(q.m_HasDropShadow);
    EXPECT_EQ(q.m_ShadowOffset, Vec2(0, -3));
    EXPECT_FLOAT_EQ(q.m_ShadowBlur, 4);
    // At scale 0 it is not drawn at all.
    button->GetTransform()->SetLocalScale(Vec3(0.0f));
    EXPECT_TRUE(Build().m_Canvases[0].m_Quads.empty());
}

TEST_F(DrawList, ATurnedElementDrawsItsOwnSizeTurnedAboutItsCentre) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage(1, canvas, {200, 300}, {100, 20});
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    bar->GetTransform()->SetLocalScale({2, 1, 1});
    const UiQuad q = Build().m_Canvases[0].m_Quads.at(0);
    // Min and max describe the bar before it is turned, and the rotation is carried separately in
    // radians. The width is therefore 100 * 2 = 200, not the width of a box around the tilted bar.
    EXPECT_NEAR(q.m_Rotation, glm::radians(30.0f), 1e-5f);
    EXPECT_NEAR(q.m_Max.x - q.m_Min.x, 200.0f, 1e-3f);
    EXPECT_NEAR(q.m_Max.y - q.m_Min.y, 20.0f, 1e-3f);
    // The bottom-left pivot stays put; the centre swings round it.
    const Vec2 centre = (q.m_Min + q.m_Max) * 0.5f;
    const float a = glm::radians(30.0f);
    // Before the turn the centre lies (100, 10) from the pivot, half of the scaled 200x20 size.
    // Turned by 30 degrees that becomes about (81.6, 58.7), which puts the centre near (281.6,
    // 358.7).
    const Vec2 expected = Vec2(200, 300) + Vec2(100 * std::cos(a) - 10 * std::sin(a), 100 * std::sin(a) + 10 * std::cos(a));
    EXPECT_NEAR(centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(centre.y, expected.y, 1e-3f);
}

TEST_F(DrawList, ScreenCanvasesDrawInPixelsOfTheScreen) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    Image* full = MakeImage(1, canvas);
    full->GetRectTransform()->SetAnchorMax({1, 1});
    // MakeImage starts with a size of 50x50. Between stretched anchors that would be added to the
    // parent's size, so it has to be zeroed for the image to match the canvas.
    full->GetRectTransform()->SetSizeDelta({0, 0});
    UiDrawList list;
    list.m_ScreenSize = {1080, 1920};  // a screenshot at twice the window's size
    Ui::BuildDrawList(list);
    EXPECT_EQ(list.m_Canvases[0].m_Quads.at(0).m_Max, Vec2(1080, 1920));
    // The same scene at the window's size: 540 / 1080 gives 0.5 pixels per unit, so the 1080x1920
    // units end at (540, 960).
    EXPECT_EQ(Build().m_Canvases[0].m_Quads.at(0).m_Max, Vec2(540, 960));
}

TEST_F(DrawList, AWorldCanvasKeepsCanvasUnitsAndCarriesItsTransform) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->GetTransform()->SetPosition({0, 2, 10});
    Canvas* bar = MakeCanvas("HealthBar");
    bar->SetRenderMode(CanvasRenderMode::WorldSpace);
    bar->GetTransform()->SetParent(enemy->GetTransform(), false);
    bar->GetTransform()->SetLocalPosition({0, 1, 0});
    bar->GetTransform()->SetLocalScale(Vec3(0.01f));
    auto* barRect = bar->GetGameObject()->AddComponent<RectTransform>();
    // Added directly rather than through MakeElement, so the pivot is the component's default. The
    // expected corners at -100 and 100 put it in the middle of the 200x40 rect.
    barRect->SetSizeDelta({200, 40});
    // A fill that stretches over the bar.
    Image* fill = MakeImage(1, bar);
    fill->GetRectTransform()->SetAnchorMax({1, 1});
    fill->GetRectTransform()->SetSizeDelta({0, 0});

    const UiDrawList list = Build();
    ASSERT_EQ(list.m_Canvases.size(), 1u);
    const UiCanvasDraw& c = list.m_Canvases[0];
    EXPECT_TRUE(c.m_IsWorldSpace);
    const Vec3 origin(c.m_WorldMatrix * Vec4(0, 0, 0, 1));
    // The canvas origin is the enemy's (0, 2, 10) plus the local (0, 1, 0). The 0.01 scale is
    // found in the matrix only; the quads below stay 200 units wide.
    EXPECT_NEAR(glm::distance(origin, Vec3(0, 3, 10)), 0.0f, 1e-5f);
    EXPECT_NEAR(c.m_WorldMatrix[0][0], 0.01f, 1e-6f);
    EXPECT_EQ(c.m_Quads.at(0).m_Min, Vec2(-100, -20));
    EXPECT_EQ(c.m_Quads.at(0).m_Max, Vec2(100, 20));
}

TEST_F(DrawList, AMaskClipsWhatIsUnderItAndGroupsFadeTheirSubtree) {
    // The health bar: a mask 30 units wide over a 200-unit fill.
    Canvas* canvas = MakeCanvas("Canvas");
    Image* frame = MakeImage(0.1f, canvas, {100, 100}, {200, 40});
    // The mask element has no image and adds no quad of its own, which leaves two: the frame and
    // the fill.
    RectTransform* mask = MakeElement("Mask", frame, {0, 0}, {30, 40});
    mask->GetGameObject()->AddComponent<RectMask>();
    MakeImage(0.2f, mask, {0, 0}, {200, 40});
    frame->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    const UiDrawList list = Build();
    const std::vector<UiQuad>& quads = list.m_Canvases[0].m_Quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FALSE(quads[0].m_HasClipRect);
    EXPECT_TRUE(quads[1].m_HasClipRect);
    // The clip is the mask's rect on screen: the frame's corner (100, 100) plus 30x40. The fill
    // keeps its 200 units and is merely cut at x = 130.
    EXPECT_EQ(quads[1].m_ClipMin, Vec2(100, 100));
    EXPECT_EQ(quads[1].m_ClipMax, Vec2(130, 140));
    EXPECT_FLOAT_EQ(quads[0].m_Color.a, 0.5f);
    // The group sits on the frame, yet the fill two levels below it is halved as well, from 1 to
    // 0.5.
    EXPECT_FLOAT_EQ(quads[1].m_Color.a, 0.5f);
}

}  // namespace
}  // namespace engine::test
