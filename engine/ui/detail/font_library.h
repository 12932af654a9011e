// The two DejaVu Sans faces and one shared glyph atlas. Glyphs are rasterised by
// stb_truetype on first use, at a few fixed sizes (the one just above the size on screen),
// and packed into the atlas the draw list hands the renderer. Metrics come straight from
// the font, so text layout works without GL and without rasterising anything.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/text_label.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::detail {

struct BakedGlyph {
    // The glyph's box in the atlas, in texels (row 0 at the top).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The same box from the pen on the baseline, in pixels of the bake size, y down.
    float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;
};

class FontLibrary;

class FontFace {
public:
    ~FontFace();
    // Font units to em size `size`.
    float ScaleForSize(float size) const;
    // Font units.
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }
    float LineGap() const { return m_LineGap; }
    float Advance(int codepoint) const;
    float Kern(int left, int right) const;
    bool HasGlyph(int codepoint) const;

private:
    friend class FontLibrary;
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
    float m_Ascent = 0, m_Descent = 0, m_LineGap = 0;
};

class FontLibrary {
public:
    // Room around each glyph in the atlas; an outline may spread this far (in bake pixels)
    // before it would reach a neighbour: the outline ring samples up to twice its width
    // away from the glyph.
    static constexpr int kPadding = 12;
    static constexpr float kMaxOutlineTexels = (kPadding - 2) / 2.0f;

    static FontLibrary& Get();
    ~FontLibrary();

    // The face of a style, loaded on first use; null (reported once) when its file cannot
    // be read.
    FontFace* Face(FontStyle style);
    // The glyph at a bake size, rasterised and packed on first use; null when the font has
    // no such glyph or the atlas is full.
    const BakedGlyph* Glyph(FontFace& face, int codepoint, int bakeSize);
    // The bake size for text shown `pixels` high (0: size unknown, a world-space canvas).
    static int BakeSizeFor(float pixels);

    const UiFontAtlas& Atlas() const { return m_Atlas; }

private:
    FontLibrary();
    struct Pack;
    using Key = std::tuple<const FontFace*, int, int>;  // face, bake size, codepoint
    // Packs the codepoints at a bake size into the atlas; false when they do not all fit.
    bool PackGlyphs(FontFace& face, int bakeSize, const std::vector<int>& codepoints);
    // Doubles the atlas and packs every glyph known so far again.
    bool Grow();
    void StartPacking();

    std::unique_ptr<FontFace> m_Faces[2];
    bool m_HasReportedMissing[2] = {false, false};
    std::map<Key, BakedGlyph> m_Glyphs;
    std::unique_ptr<Pack> m_Pack;
    UiFontAtlas m_Atlas;
    bool m_HasReportedFull = false;
};

}  // namespace engine::detail
