/*
 * Turns UI draw lists into vertices, indices and batches through AppendUiCanvas and checks the
 * result without a GPU. Canvases are appended one after another into the same three arrays, so
 * batches must cover the indices in draw order without gaps. Visible quads give four vertices and
 * six indices each, and a drop shadow adds another four vertices ahead of its quad.
 */
#include "engine/render/detail/ui_geometry.h"

#include <gtest/gtest.h>

namespace engine::detail {
namespace {

// Leaves the texture kind at its default, which makes a plate that samples nothing.
UiQuad Box(float x0, float y0, float x1, float y1) {
    UiQuad q;
    q.m_Min = {x0, y0};
    q.m_Max = {x1, y1};
    return q;
}

UiQuad Glyph(float x) {
    UiQuad q = Box(x, 0, x + 10, 10);
    q.m_Texture = UiTextureKind::FontAtlas;
    return q;
}

UiQuad Sprite(const char* path) {
    UiQuad q = Box(0, 0, 50, 50);
    q.m_Texture = UiTextureKind::Sprite;
    q.m_SpritePath = path;
    return q;
}

struct Built {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
};

// Appends the canvases in list order, each under its own index, which is how a batch knows its
// canvas.
Built Build(const UiDrawList& list) {
    Built b;
    for (std::uint32_t i = 0; i < list.m_Canvases.size(); ++i) AppendUiCanvas(list, i, b.vertices, b.indices, b.batches);
    return b;
}

TEST(UiGeometry, SplitsBatchesOnlyWhereTheTextureChanges) {
    UiFontAtlas atlas;
    UiDrawList list;
    list.m_FontAtlas = &atlas;
    list.m_Canvases.resize(2);
    // A plate, a label on it, a second plate, an icon, a second icon from the same file,
    // another image; then a second canvas.
    list.m_Canvases[0].m_Quads = {Box(0, 0, 100, 40), Glyph(0), Glyph(10), Box(0, 50, 100, 90),
                                  Sprite("a.png"),    Sprite("a.png"), Sprite("b.png")};
    // The same file as the last sprite of the first canvas, so by texture alone the two could
    // share a batch.
    list.m_Canvases[1].m_Quads = {Sprite("b.png")};
    const Built b = Build(list);
    ASSERT_EQ(b.batches.size(), 4u);
    // Plates sample nothing, so they join whatever is bound around them.
    EXPECT_EQ(b.batches[0].texture, UiTextureKind::FontAtlas);
    // The first plate, two glyphs and the second plate: 4 quads of 6 indices. The first plate
    // joins although the atlas is needed only after it.
    EXPECT_EQ(b.batches[0].indexCount, 4u * 6u);
    EXPECT_EQ(b.batches[1].texture, UiTextureKind::Sprite);
    EXPECT_EQ(*b.batches[1].spritePath, "a.png");
    EXPECT_EQ(b.batches[1].indexCount, 2u * 6u);
    EXPECT_EQ(*b.batches[2].spritePath, "b.png");
    EXPECT_EQ(b.batches[3].canvas, 1u) << "a canvas has its own transform, so it starts a batch";
    // Each batch must start where the one before it ended.
    std::uint32_t next = 0;
    for (const UiBatch& batch : b.batches) {
        EXPECT_EQ(batch.firstIndex, next) << "batches keep draw order";
        next += batch.indexCount;
    }
}

TEST(UiGeometry, DropShadowIsASofterLargerShapeDrawnFirst) {
    UiDrawList list;
    list.m_Canvases.resize(1);
    UiQuad button = Box(100, 100, 200, 150);
    button.m_Shape = UiQuadShape::RoundedRectangle;
    button.m_CornerRadius = 40.0f;  // more than half the height: clamped to 25
    button.m_HasDropShadow = true;
    button.m_ShadowOffset = {0, -5};
    button.m_ShadowBlur = 8;
    button.m_Color = {1, 1, 1, 0.5f};
    list.m_Canvases[0].m_Quads = {button};
    const Built b = Build(list);
    ASSERT_EQ(b.vertices.size(), 8u);
    const UiVertex& shadow = b.vertices[0];
    // The button's corner (100, 100) moves by the offset (0, -5) and grows by the blur of 8 on
    // each side, giving (92, 87).
    EXPECT_EQ(shadow.position, glm::vec2(92, 87));
    // Half width, half height, corner radius and blur. The half sizes stay those of the button;
    // only the drawn area grows.
    EXPECT_EQ(shadow.shape, glm::vec4(50, 25, 25, 8));
    // The shadow's own 0.35 is scaled by the button's alpha of 0.5, so it fades with the button:
    // 0.175.
    EXPECT_FLOAT_EQ(shadow.color.w, 0.35f * 0.5f);
    const UiVertex& face = b.vertices[4];
    EXPECT_EQ(face.position, glm::vec2(100, 100));
    // Measured from the button's centre at (150, 125).
    EXPECT_EQ(face.local, glm::vec2(-50, -25));
    EXPECT_EQ(face.shape, glm::vec4(50, 25, 25, 0));
}

TEST(UiGeometry, SkipsQuadsThatCannotShow) {
    UiDrawList list;  // no font atlas
    list.m_Canvases.resize(1);
    // One box has no width, one has its right edge left of its left edge, and the glyph has no
    // atlas to sample.
    list.m_Canvases[0].m_Quads = {Box(10, 10, 10, 50), Box(0, 0, -5, 5), Glyph(0)};
    EXPECT_TRUE(Build(list).vertices.empty());
}

TEST(UiGeometry, TopOfTheBitmapGoesToTheTopEdge) {
    UiDrawList list;
    list.m_Canvases.resize(1);
    UiQuad q = Sprite("a.png");
    q.m_UvMin = {0.25f, 0.5f};
    q.m_UvMax = {0.75f, 1.0f};
    list.m_Canvases[0].m_Quads = {q};
    const Built b = Build(list);
    ASSERT_EQ(b.vertices.size(), 4u);
    // Corners go bottom-left, bottom-right, top-right, top-left.
    EXPECT_EQ(b.vertices[0].uv, glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(b.vertices[2].uv, glm::vec2(0.75f, 0.5f));
    EXPECT_EQ(b.vertices[3].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_LT(b.vertices[0].shape.z, 0.0f) << "a plain rectangle is drawn without a shape";
}

}  // namespace
}  // namespace engine::detail
