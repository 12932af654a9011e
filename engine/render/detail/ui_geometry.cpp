/*
 * Turns a canvas's quads into vertices, indices and draw batches, appended in list order.
 * AppendUiCanvas works out each quad's shape and puts its shadow in front of it in the list,
 * AddQuad writes four corners and six indices, and AddBatch then widens the last batch or starts a
 * new one. The batches keep pointers to sprite paths inside the draw list, so the list must
 * outlive them unchanged.
 */
#include "engine/render/detail/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr float kNoClip = 1e30f;

struct QuadShape {
    glm::vec2 min, max;  // the drawn rectangle
    glm::vec2 centre, halfSize;  // the shape inside it
    float radius, blur;
};

// Tries only the last batch, since joining an earlier one would change the drawing order. An
// untextured quad, sprite A, an untextured quad and sprite B make two batches: the first takes on
// A and grows to 18 indices, and B starts the second with 6.
void AddBatch(std::uint32_t canvas, const UiQuad& q, UiTextureKind kind, std::uint32_t firstIndex,
              std::vector<UiBatch>& batches) {
    const std::string* path = kind == UiTextureKind::Sprite ? &q.m_SpritePath : nullptr;
    if (!batches.empty()) {
        UiBatch& b = batches.back();
        // The paths are compared only when both sides are sprites, as they are null otherwise.
        const bool sameTexture = b.texture == kind && (kind != UiTextureKind::Sprite || *b.spritePath == *path);
        if (b.canvas == canvas && (kind == UiTextureKind::None || sameTexture)) {
            b.indexCount += 6;
            return;
        }
        // An untextured batch samples nothing, so it can take on the texture of what follows.
        if (b.canvas == canvas && b.texture == UiTextureKind::None) {
            b.texture = kind;
            b.spritePath = path;
            b.indexCount += 6;
            return;
        }
    }
    batches.push_back({canvas, kind, path, firstIndex, 6});
}

void AddQuad(const UiQuad& q, const QuadShape& s, UiTextureKind kind, glm::vec4 color, std::uint32_t canvas,
             std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices, std::vector<UiBatch>& batches) {
    const glm::vec4 clip = q.m_HasClipRect ? glm::vec4(q.m_ClipMin, q.m_ClipMax)
                                           : glm::vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
    const glm::vec2 size = q.m_Max - q.m_Min;
    const glm::vec2 uvSize = glm::abs(q.m_UvMax - q.m_UvMin);
    // The division relies on AppendUiCanvas having skipped quads with no area.
    const glm::vec2 uvPerUnit = kind == UiTextureKind::FontAtlas ? uvSize / size : glm::vec2(0.0f);
    const float outline = kind == UiTextureKind::FontAtlas ? std::max(q.m_OutlineWidth, 0.0f) : 0.0f;
    const glm::vec4 shape(s.halfSize, s.radius, s.blur);
    const glm::vec4 params(static_cast<float>(kind), outline, uvPerUnit);
    const glm::vec2 corners[4] = {{s.min.x, s.min.y}, {s.max.x, s.min.y}, {s.max.x, s.max.y}, {s.min.x, s.max.y}};
    // The texture's top row (v = m_UvMin.y) goes to the top edge.
    const glm::vec2 uvs[4] = {{q.m_UvMin.x, q.m_UvMax.y}, {q.m_UvMax.x, q.m_UvMax.y}, {q.m_UvMax.x, q.m_UvMin.y},
                              {q.m_UvMin.x, q.m_UvMin.y}};
    // Indices count from the start of the shared vertex list, which may already hold other quads.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], corners[i] - s.centre, uvs[i], color, shape, clip, q.m_OutlineColor, params});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    AddBatch(canvas, q, kind, firstIndex, batches);
}

}  // namespace

void AppendUiCanvas(const UiDrawList& list, std::uint32_t canvasIndex, std::vector<UiVertex>& vertices,
                    std::vector<std::uint32_t>& indices, std::vector<UiBatch>& batches) {
    const UiCanvasDraw& canvas = list.m_Canvases[canvasIndex];
    for (const UiQuad& q : canvas.m_Quads) {
        const glm::vec2 size = q.m_Max - q.m_Min;
        // Written as a negated test so that a NaN size is skipped too.
        if (!(size.x > 0.0f && size.y > 0.0f)) continue;
        if (q.m_Texture == UiTextureKind::FontAtlas && !list.m_FontAtlas) continue;
        const glm::vec2 half = size * 0.5f;
        const glm::vec2 centre = (q.m_Min + q.m_Max) * 0.5f;
        const bool isRounded = q.m_Shape == UiQuadShape::RoundedRectangle && q.m_CornerRadius > 0.0f;
        // The radius stops at half the shorter side: a 100 x 40 quad asking for 30 gets 20.
        const float radius = isRounded ? std::min(q.m_CornerRadius, std::min(half.x, half.y)) : 0.0f;
        if (q.m_HasDropShadow && q.m_ShadowColor.w > 0.0f) {
            const float blur = std::max(q.m_ShadowBlur, 0.0f);
            const glm::vec2 c = centre + q.m_ShadowOffset;
            // The drawn rectangle grows by the blur on each side to leave room for the soft edge,
            // while the shape keeps the quad's size.
            QuadShape shadow{c - half - blur, c + half + blur, c, half, radius, blur};
            glm::vec4 color = q.m_ShadowColor;
            // The shadow fades with its quad: alphas of 0.5 and 0.4 give 0.2.
            color.w *= q.m_Color.w;
            AddQuad(q, shadow, UiTextureKind::None, color, canvasIndex, vertices, indices, batches);
        }
        // A radius of -1 marks a hard rectangle, which is distinct from the 0 that a
        // square-cornered shadow carries.
        QuadShape shape{q.m_Min, q.m_Max, centre, half, isRounded ? radius : -1.0f, 0.0f};
        AddQuad(q, shape, q.m_Texture, q.m_Color, canvasIndex, vertices, indices, batches);
    }
}

}  // namespace engine::detail
