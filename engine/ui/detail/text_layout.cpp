/*
 * Turns a UTF-8 string into positioned glyph boxes. LayoutText decodes the bytes to codepoints,
 * swaps those the face lacks for '?', has SplitLines cut them into lines, then walks a pen along
 * each line and appends a box per visible glyph. Measure supplies the widths for both wrapping and
 * alignment, and the pen repeats its sums, so what is measured is what gets placed. Label space
 * has y up, while baked glyph boxes have y down.
 */
#include "engine/ui/detail/text_layout.h"

#include "engine/ui/detail/font_library.h"

namespace engine::detail {

namespace {

constexpr int kReplacement = '?';

// Malformed sequences come out as one replacement each, so a bad byte costs one glyph.
std::vector<int> DecodeUtf8(std::string_view s) {
    std::vector<int> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps only the lead byte's payload: for length 2 it is 0x1F, so C3 A9 gives 3,
        // then (3 << 6) | 0x29 = 0xE9.
        int cp = length == 1 ? b : b & (0x7F >> length);
        bool isValid = true;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            isValid = isValid && (c >> 6) == 0x2;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(isValid ? cp : kReplacement);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += isValid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Sums advances and the kerning between neighbours in font units, scaling once at the end. It
// refers to the face, which must outlive it.
struct Measure {
    const FontFace& face;
    float scale;
    float operator()(const std::vector<int>& line) const {
        float w = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            w += face.Advance(line[i]);
            if (i + 1 < line.size()) w += face.Kern(line[i], line[i + 1]);
        }
        return w * scale;
    }
};

void SplitLines(const std::vector<int>& text, bool isWrapped, float width, const Measure& measure,
                std::vector<std::vector<int>>& lines) {
    std::vector<int> paragraph;
    auto flush = [&] {
        if (!isWrapped) {
            lines.push_back(paragraph);
            return;
        }
        // Greedy by words; a word wider than the rect gets a line of its own.
        std::vector<int> line, word;
        // Tries the line with the pending word added. With width 100, a space of 5 and words of
        // 60, 30 and 20 (no kerning), the first two make 95 and stay together; the third would
        // make 120, so it starts a new line.
        auto place = [&] {
            std::vector<int> candidate = line;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (!line.empty() && measure(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            word.clear();
        };
        for (int cp : paragraph) {
            if (cp == ' ')
                place();
            else
                word.push_back(cp);
        }
        place();
        // Pushed even when empty, so a blank paragraph keeps its height.
        lines.push_back(line);
    };
    for (int cp : text) {
        if (cp == '\n') {
            flush();
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    // The last paragraph has no '\n' to flush it. This also guarantees at least one line, which
    // the lines.size() - 1 in LayoutText relies on.
    flush();
}

}  // namespace

void LayoutText(FontLibrary& library, FontFace& face, std::string_view text, const Rect& rect,
                const TextStyle& style, int bakeSize, std::vector<LaidGlyph>& out) {
    if (text.empty() || !(style.size > 0.0f)) return;
    std::vector<int> codepoints = DecodeUtf8(text);
    // Replaced before splitting, so that wrapping measures the '?' actually shown. Line breaks are
    // spared because SplitLines still needs them.
    for (int& cp : codepoints)
        if (cp != '\n' && cp != '\r' && !face.HasGlyph(cp)) cp = kReplacement;

    const float scale = face.ScaleForSize(style.size);
    const Measure measure{face, scale};
    std::vector<std::vector<int>> lines;
    SplitLines(codepoints, style.isWordWrapped, rect.Size().x, measure, lines);

    const float ascent = face.Ascent() * scale;
    const float descent = face.Descent() * scale;
    const float lineHeight = (face.Ascent() - face.Descent() + face.LineGap()) * scale * style.lineSpacing;
    // The first line counts from ascent to descent (descent is negative), each further one adds a
    // line height: 30, -8 and line height 40 give 38 + 80 = 118 for three lines.
    const float blockHeight = ascent - descent + static_cast<float>(lines.size() - 1) * lineHeight;
    float top = rect.m_Max.y;
    if (style.verticalAlignment == TextVerticalAlignment::Middle)
        top = rect.Center().y + blockHeight * 0.5f;
    else if (style.verticalAlignment == TextVerticalAlignment::Bottom)
        top = rect.m_Min.y + blockHeight;

    // Glyph boxes come in pixels of the bake size.
    const float pixel = style.size / static_cast<float>(bakeSize);
    float baseline = top - ascent;
    for (const std::vector<int>& line : lines) {
        const float width = measure(line);
        float pen = rect.m_Min.x;
        if (style.alignment == TextAlignment::Center)
            pen = rect.Center().x - width * 0.5f;
        else if (style.alignment == TextAlignment::Right)
            pen = rect.m_Max.x - width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int cp = line[i];
            const BakedGlyph* g = library.Glyph(face, cp, bakeSize);
            // Spaces have an empty box and some glyphs may be unavailable; neither is emitted, but
            // the pen still advances past them.
            if (g && g->x1 > g->x0 && g->y1 > g->y0) {
                LaidGlyph laid;
                // The y offsets swap roles in the flip: with baseline 100, pixel 0.5, yoff -20 and
                // yoff2 4, the box runs from 98 to 110.
                laid.box = {{pen + g->xoff * pixel, baseline - g->yoff2 * pixel},
                            {pen + g->xoff2 * pixel, baseline - g->yoff * pixel}};
                laid.baked = g;
                out.push_back(laid);
            }
            pen += face.Advance(cp) * scale;
            if (i + 1 < line.size()) pen += face.Kern(cp, line[i + 1]) * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine::detail
