// Places a label's glyphs inside its rect: lines from '\n' and, when asked, from word
// wrapping; pen positions from the font's advances and kerning, glyph boxes from the
// rasterised glyphs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/text_label.h"

namespace engine::detail {

class FontFace;
class FontLibrary;
struct BakedGlyph;

struct TextStyle {
    float size = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    float lineSpacing = 1.0f;
    bool isWordWrapped = false;
};

struct LaidGlyph {
    // In the label's own units.
    Rect box;
    const BakedGlyph* baked = nullptr;
};

// Appends the visible glyphs of `text` (UTF-8), laid out in `rect`, rasterised at
// `bakeSize`. Characters the font lacks show as '?'.
void LayoutText(FontLibrary& library, FontFace& face, std::string_view text, const Rect& rect,
                const TextStyle& style, int bakeSize, std::vector<LaidGlyph>& out);

}  // namespace engine::detail
