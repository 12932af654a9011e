// What the UI hands the renderer each frame: plain quads in draw order, grouped by canvas,
// plus the font atlas they sample. The UI module fills it; the renderer only reads it. No
// GL and no UI classes here, so either side can change without the other.
//
// Units and axes: screen-space canvases are laid out in pixels of the frame being drawn,
// origin at the bottom-left, y up. World-space canvases keep their quads in the canvas's own
// local units (x right, y up on the canvas plane, z = 0) and carry one world matrix for the
// whole canvas: the renderer projects them, the UI does not. A billboard or a scale of
// 0.01 world units per canvas unit goes into that matrix.
//
// An element's scale (pop-in, button press) is baked into its rectangle by the UI; a turned
// element comes as its unturned rectangle plus m_Rotation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Which texture a quad samples. Its colour multiplies the sample (None: plain colour).
enum class UiTextureKind : std::uint8_t {
    None,
    Sprite,     // an RGBA image file, m_SpritePath
    FontAtlas,  // the draw list's 8-bit alpha atlas: the sample is white with that alpha
};

enum class UiQuadShape : std::uint8_t {
    Rectangle,
    RoundedRectangle,  // corners of m_CornerRadius, edges anti-aliased
};

struct UiQuad {
    // Corners in canvas units: bottom-left and top-right.
    glm::vec2 m_Min{0.0f};
    glm::vec2 m_Max{0.0f};
    // Radians, counter-clockwise about the centre of m_Min..m_Max: the quad's shape and
    // texture, and its shadow's shape, are drawn turned by this much; the shadow's offset
    // and the clip rectangle stay in canvas axes. 0 for nearly every quad.
    float m_Rotation = 0.0f;
    // Straight (not premultiplied) RGBA, each 0..1.
    glm::vec4 m_Color{1.0f};

    UiTextureKind m_Texture = UiTextureKind::None;
    // Sprite only: the image path relative to the assets folder, e.g. "sprites/gear.png".
    // The renderer loads each path once and keeps it; an unreadable file draws white
    // (and is reported once).
    std::string m_SpritePath;
    // Normalised texture coordinates in the bitmap's own row order (row 0, the top of the
    // image, is v = 0): m_UvMin lands on the quad's top-left corner, m_UvMax on its
    // bottom-right. For glyphs these are stb_truetype's (s0, t0) and (s1, t1) as they come.
    glm::vec2 m_UvMin{0.0f};
    glm::vec2 m_UvMax{1.0f};

    UiQuadShape m_Shape = UiQuadShape::Rectangle;
    // Canvas units; clamped to half the shorter side.
    float m_CornerRadius = 0.0f;

    // A soft dark copy of the shape drawn just before it, offset and blurred (canvas units).
    bool m_HasDropShadow = false;
    glm::vec2 m_ShadowOffset{0.0f, -6.0f};
    float m_ShadowBlur = 8.0f;
    glm::vec4 m_ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};

    // Font-atlas quads only: a ring of m_OutlineWidth canvas units around the glyph's
    // coverage, in m_OutlineColor, drawn under the glyph. The glyph's quad (and its UVs)
    // must already include that much room: pack the atlas with at least that much padding
    // and grow each glyph quad by it. 0 = no outline.
    float m_OutlineWidth = 0.0f;
    glm::vec4 m_OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Pixels outside this rectangle (canvas units) are not drawn: a mask such as the
    // health bar's. Off when m_HasClipRect is false.
    bool m_HasClipRect = false;
    glm::vec2 m_ClipMin{0.0f};
    glm::vec2 m_ClipMax{0.0f};
};

struct UiCanvasDraw {
    // Screen space: drawn after the 3D scene, over everything, without depth.
    // World space: drawn in the 3D pass after opaque meshes, depth-tested against them but
    // not writing depth; world-space canvases are sorted far to near by the position of
    // their matrix, so bars of two enemies overlap correctly.
    bool m_IsWorldSpace = false;
    // World space only: canvas local units to world.
    glm::mat4 m_WorldMatrix{1.0f};
    // In draw order: later quads cover earlier ones.
    std::vector<UiQuad> m_Quads;
};

// The glyph bitmap, one byte of coverage per texel, row 0 at the top.
struct UiFontAtlas {
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Alpha;  // m_Width * m_Height bytes
    // Bump whenever the pixels or the size change: the renderer re-uploads when the
    // number differs from the one it last uploaded.
    std::uint64_t m_Version = 0;
};

struct UiDrawList {
    // Set by the renderer before it asks for the list: the pixel size screen-space canvases
    // are laid out for.
    glm::vec2 m_ScreenSize{0.0f};
    // Owned by the UI; must stay alive until the renderer has drawn the list.
    const UiFontAtlas* m_FontAtlas = nullptr;
    // Screen-space canvases are drawn in this order (the UI sorts them by its sort order).
    std::vector<UiCanvasDraw> m_Canvases;

    void Clear() {
        m_FontAtlas = nullptr;
        m_Canvases.clear();
    }
};

// The UI module installs its builder here at start-up; once a frame the renderer sets
// m_ScreenSize, clears the rest and calls it. With no builder the renderer draws no UI.
using UiDrawListBuilder = std::function<void(UiDrawList& list)>;
inline UiDrawListBuilder& UiDrawListSource() {
    static UiDrawListBuilder s_Builder;
    return s_Builder;
}

}  // namespace engine
