/*
 * Builds a button with a label, copies it with Instantiate under the same canvas and compares the
 * two within one draw list. Later siblings draw later, so the original's quads fill the first half
 * of the list and the copy's the second, and quad i is compared with quad half + i. The sprite and
 * the click binding are checked on the components instead.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using UiClone = UiScene;

// A copy made by Instantiate draws exactly like its original: every value a designer sets
// on a rect, an image or a label survives the copy.
TEST_F(UiClone, ACopiedButtonDrawsAndBindsLikeItsOriginal) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* button = MakeElement("Continue", canvas, {40, -30}, {300, 120}, {.5f, .2f}, {.5f, .2f}, {.3f, .6f});
    auto* image = button->GetGameObject()->AddComponent<Image>();
    image->SetColor({0.2f, 0.7f, 0.3f, 0.9f});
    image->SetShape(ImageShape::RoundedRectangle);
    image->SetCornerRadius(24);
    image->SetDropShadow(true);
    image->SetSprite(CreateDataAsset<Sprite>());
    auto* clicks = button->GetGameObject()->AddComponent<Button>();
    // Nothing taps this button, so the operation name is never looked up by a click. What counts
    // is the target: an image on the button's own object, hence a reference that lies inside the
    // copied subtree.
    clicks->OnClick().bindings.push_back({Handle<Component>(image), "NoSuchOperation", {}});
    RectTransform* labelRect = MakeElement("Label", button, {0, 0}, {-20, -10}, {0, 0}, {1, 1}, {.5f, .5f});
    auto* label = labelRect->GetGameObject()->AddComponent<TextLabel>();
    label->SetText("continue");
    label->SetFontSize(44);
    label->SetFontStyle(FontStyle::Regular);
    label->SetAlignment(TextAlignment::Right);
    label->SetVerticalAlignment(TextVerticalAlignment::Bottom);
    label->SetOutline(2, {0.1f, 0.1f, 0.3f, 1});
    label->SetColor({1, 0.9f, 0.2f, 1});

    // The copy needs the same parent as the original. Its anchors then resolve against the same
    // rect, and the corners can be compared without an offset.
    GameObject* copy = Instantiate(button->GetGameObject(), canvas->GetTransform());
    UiDrawList list;
    Ui::BuildDrawList(list);
    const std::vector<UiQuad>& quads = list.m_Canvases.at(0).m_Quads;
    ASSERT_EQ(quads.size() % 2, 0u);
    const std::size_t half = quads.size() / 2;
    // One quad per half would be the image alone. Asking for more makes sure the loop also
    // compares label glyphs.
    ASSERT_GT(half, 1u);
    for (std::size_t i = 0; i < half; ++i) {
        const UiQuad& a = quads[i];
        const UiQuad& b = quads[half + i];
        EXPECT_EQ(a.m_Min, b.m_Min) << i;
        EXPECT_EQ(a.m_Max, b.m_Max) << i;
        EXPECT_EQ(a.m_Color, b.m_Color) << i;
        EXPECT_EQ(a.m_UvMin, b.m_UvMin) << i;
        EXPECT_EQ(a.m_Shape, b.m_Shape) << i;
        EXPECT_EQ(a.m_CornerRadius, b.m_CornerRadius) << i;
        EXPECT_EQ(a.m_HasDropShadow, b.m_HasDropShadow) << i;
        EXPECT_EQ(a.m_OutlineWidth, b.m_OutlineWidth) << i;
        EXPECT_EQ(a.m_OutlineColor, b.m_OutlineColor) << i;
    }
    EXPECT_EQ(copy->GetComponent<Image>()->GetSprite(), image->GetSprite());
    // The copy's binding points at the copy's own image, as references inside a copy do.
    ASSERT_EQ(copy->GetComponent<Button>()->OnClick().bindings.size(), 1u);
    EXPECT_EQ(copy->GetComponent<Button>()->OnClick().bindings[0].target.Get(), copy->GetComponent<Image>());
}

}  // namespace
}  // namespace engine::test
