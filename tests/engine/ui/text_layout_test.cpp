/*
 * Lays out labels and inspects the glyph quads that BuildDrawList makes from them. One
 * parameterised test covers alignment, glyph order and the atlas area each glyph samples; two
 * plain tests cover wrapping and outlines. MakeLabel puts a label on a canvas of its own, and
 * Bounds joins the quads into one rect to compare with the label's. A label's settings must be
 * made before the list is built, as the quads hold the layout of that moment.
 */
#include <string>

#include "engine/ui/text_label.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct AlignmentCase {
    const char* name;
    TextAlignment alignment;
    TextVerticalAlignment verticalAlignment;
};

const AlignmentCase kAlignmentCases[] = {
    {"LeftTop", TextAlignment::Left, TextVerticalAlignment::Top},
    {"CenterMiddle", TextAlignment::Center, TextVerticalAlignment::Middle},
    {"RightBottom", TextAlignment::Right, TextVerticalAlignment::Bottom},
};

class TextLayout : public UiScene, public ::testing::WithParamInterface<AlignmentCase> {
protected:
    // The rect is in screen pixels: its lower corner is passed as the position and its size as the
    // size, with MakeElement's default anchors and pivot. Each call makes another canvas, and the
    // tests read canvas 0, so they call this once.
    TextLabel* MakeLabel(const char* text, Rect rect) {
        RectTransform* rt = MakeElement("Label", MakeCanvas("Canvas"), rect.m_Min, rect.Size());
        auto* label = rt->GetGameObject()->AddComponent<TextLabel>();
        label->SetText(text);
        label->SetFontSize(40);
        return label;
    }
    static Rect Bounds(const std::vector<UiQuad>& quads) {
        // Starts inside out, so the first quad replaces both corners. Without quads it stays that
        // way, with the minimum above the maximum.
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const UiQuad& q : quads) r = {glm::min(r.m_Min, q.m_Min), glm::max(r.m_Max, q.m_Max)};
        return r;
    }
};

TEST_P(TextLayout, GlyphsStayInsideTheLabelsRectOnTheAlignedSide) {
    const AlignmentCase& c = GetParam();
    const Rect rect{{120, 400}, {420, 480}};
    TextLabel* label = MakeLabel("level 27", rect);
    label->SetAlignment(c.alignment);
    label->SetVerticalAlignment(c.verticalAlignment);
    UiDrawList list;
    Ui::BuildDrawList(list);
    const std::vector<UiQuad>& quads = list.m_Canvases.at(0).m_Quads;
    ASSERT_EQ(quads.size(), 7u);  // the space draws nothing
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.m_Texture, UiTextureKind::FontAtlas);
        EXPECT_TRUE(rect.Contains(q.m_Min) && rect.Contains(q.m_Max)) << q.m_Min.x << "," << q.m_Min.y;
    }
    // The text hugs the side it is aligned to, within a glyph's side bearing.
    const Rect ink = Bounds(quads);
    constexpr float kBearing = 5.0f;
    if (c.alignment == TextAlignment::Left) {
        EXPECT_LT(ink.m_Min.x - rect.m_Min.x, kBearing);
    } else if (c.alignment == TextAlignment::Right) {
        EXPECT_LT(rect.m_Max.x - ink.m_Max.x, kBearing);
    } else {
        EXPECT_NEAR(ink.Center().x, rect.Center().x, kBearing);
    }
    // Glyphs go left to right, each sampling its own inked part of the atlas.
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].m_Min.x, quads[i - 1].m_Min.x);
    const UiFontAtlas& atlas = *list.m_FontAtlas;
    for (const UiQuad& q : quads) {
        int inked = 0;
        // UVs run from 0 to 1 and are multiplied by the atlas size to get texels, stored row by
        // row. Each comparison adds 1 for a texel above 128. An empty or flipped window would skip
        // the loops and fail with 0.
        for (int y = int(q.m_UvMin.y * atlas.m_Height); y < int(q.m_UvMax.y * atlas.m_Height); ++y)
            for (int x = int(q.m_UvMin.x * atlas.m_Width); x < int(q.m_UvMax.x * atlas.m_Width); ++x)
                inked += atlas.m_Alpha[static_cast<std::size_t>(y * atlas.m_Width + x)] > 128;
        EXPECT_GT(inked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextLayout, ::testing::ValuesIn(kAlignmentCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so calling GetParam here would abort
// the test.
TEST_F(TextLayout, WrappedTextBreaksAtSpacesToStayWithinTheWidth) {
    const Rect rect{{100, 300}, {300, 600}};
    TextLabel* label = MakeLabel("tap to shoot the enemy", rect);
    label->SetWordWrap(true);
    UiDrawList list;
    Ui::BuildDrawList(list);
    const Rect ink = Bounds(list.m_Canvases.at(0).m_Quads);
    EXPECT_TRUE(rect.Contains(ink.m_Min) && rect.Contains(ink.m_Max));
    // More than one line: taller than one line of 40-unit text.
    EXPECT_GT(ink.Size().y, 60.0f);
}

TEST_F(TextLayout, AnOutlineGrowsEachGlyphAndItsAtlasWindowAlike) {
    TextLabel* label = MakeLabel("30/100", {{100, 300}, {400, 380}});
    UiDrawList plain;
    Ui::BuildDrawList(plain);
    // The first list has to be built before this line. It keeps the quads without an outline, and
    // the second build sees the same label with one.
    label->SetOutline(3, {0, 0, 0, 1});
    UiDrawList outlined;
    Ui::BuildDrawList(outlined);
    const UiQuad& a = plain.m_Canvases.at(0).m_Quads.at(0);
    const UiQuad& b = outlined.m_Canvases.at(0).m_Quads.at(0);
    EXPECT_FLOAT_EQ(b.m_OutlineWidth, 3);
    // The left edge moves out by the outline's full width of 3.
    EXPECT_NEAR(a.m_Min.x - b.m_Min.x, 3, 1e-3f);
    // Canvas units per atlas texel stay the same, so the outline samples where it draws.
    const float before = (a.m_Max.x - a.m_Min.x) / (a.m_UvMax.x - a.m_UvMin.x);
    // If a glyph 20 units wide grew to 26 but kept its atlas window, each texel would be stretched
    // by 26 / 20 = 1.3. The window has to widen by the same factor, which keeps this ratio equal
    // to the one before, here to within a thousandth.
    const float after = (b.m_Max.x - b.m_Min.x) / (b.m_UvMax.x - b.m_UvMin.x);
    EXPECT_NEAR(before, after, before * 1e-3f);
}

}  // namespace
}  // namespace engine::test
