/*
 * Loads two font faces on demand and rasterises their glyphs into one shared alpha atlas. Glyph
 * looks in the cache first, then packs what is missing through PackGlyphs, and calls Grow when the
 * atlas has no room. Growing repacks every cached glyph at a new place, so atlas coordinates read
 * earlier go stale; the atlas version rises with each change to the pixels. The packing context
 * points into the atlas pixels, so it must be closed before they are reallocated.
 */
#include "engine/ui/detail/font_library.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/application.h"

// stb_truetype is compiled here, static to this file: the renderer compiles the other stb
// parts on its side, and nothing else needs the rasteriser.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine::detail {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Indexed by Face: 0 is bold, 1 is regular.
constexpr const char* kFontFiles[2] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
// Must stay in ascending order, since BakeSizeFor takes the first size that is large enough.
constexpr int kBakeSizes[] = {16, 24, 32, 48, 64, 96};
constexpr int kUnknownSizeBake = 64;
constexpr int kFirstAtlasSide = 512;
constexpr int kLargestAtlasSide = 4096;
constexpr int kFirstPrintable = 32, kLastPrintable = 126;
}  // namespace

// `info` points into `data`, so the bytes must stay unchanged for as long as the face is used.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

struct FontLibrary::Pack {
    stbtt_pack_context context{};
    bool isOpen = false;
    // Face and bake size pairs whose printable ASCII went in together.
    std::set<std::pair<const FontFace*, int>> started;
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {
    int ascent = 0, descent = 0, gap = 0;
    // These are unscaled font units, like the results of Advance and Kern; multiply by
    // ScaleForSize to get pixels.
    stbtt_GetFontVMetrics(&m_Impl->info, &ascent, &descent, &gap);
    m_Ascent = static_cast<float>(ascent);
    m_Descent = static_cast<float>(descent);
    m_LineGap = static_cast<float>(gap);
}

FontFace::~FontFace() = default;

float FontFace::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&m_Impl->info, size); }

float FontFace::Advance(int codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_Impl->info, codepoint, &advance, &bearing);
    return static_cast<float>(advance);
}

float FontFace::Kern(int left, int right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_Impl->info, left, right));
}

bool FontFace::HasGlyph(int codepoint) const { return stbtt_FindGlyphIndex(&m_Impl->info, codepoint) != 0; }

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : m_Pack(std::make_unique<Pack>()) {
    m_Atlas.m_Width = kFirstAtlasSide;
    m_Atlas.m_Height = kFirstAtlasSide;
    m_Atlas.m_Alpha.assign(static_cast<std::size_t>(kFirstAtlasSide) * kFirstAtlasSide, 0);
    StartPacking();
}

FontLibrary::~FontLibrary() {
    if (m_Pack->isOpen) stbtt_PackEnd(&m_Pack->context);
}

FontFace* FontLibrary::Face(FontStyle style) {
    const int i = style == FontStyle::Regular ? 1 : 0;
    // A face that failed to load is not tried again: later calls return null without touching the
    // disk or logging.
    if (m_Faces[i] || m_HasReportedMissing[i]) return m_Faces[i].get();
    const std::string path = std::string(kFontFolder) + kFontFiles[i];
    std::ifstream in(path, std::ios::binary);
    auto impl = std::make_unique<FontFace::Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An unreadable file leaves `data` empty, and stb_truetype must not be given an empty buffer
    // to parse.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Debug::LogError("ui: cannot read the font " + path + " (is fonts-dejavu-core installed?); text draws nothing");
        m_HasReportedMissing[i] = true;
        return nullptr;
    }
    m_Faces[i].reset(new FontFace(std::move(impl)));
    return m_Faces[i].get();
}

// Rounds up so that glyphs are shrunk rather than enlarged when drawn: 33 pixels bakes at 48.
// Above 96 the largest size is used and stretched; zero, negative and NaN sizes bake at 64.
int FontLibrary::BakeSizeFor(float pixels) {
    if (!(pixels > 0.0f)) return kUnknownSizeBake;
    for (int s : kBakeSizes)
        if (static_cast<float>(s) >= pixels) return s;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

void FontLibrary::StartPacking() {
    m_Pack->isOpen = stbtt_PackBegin(&m_Pack->context, m_Atlas.m_Alpha.data(), m_Atlas.m_Width, m_Atlas.m_Height, 0,
                                     kPadding, nullptr) != 0;
}

bool FontLibrary::PackGlyphs(FontFace& face, int bakeSize, const std::vector<int>& codepoints) {
    if (!m_Pack->isOpen || codepoints.empty()) return false;
    std::vector<stbtt_packedchar> chars(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes stb measure the size by the em square, which matches ScaleForSize; a
    // plain number would mean ascent-to-descent height, and glyphs would not fit their advances.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(bakeSize));
    range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = chars.data();
    const bool isPacked =
        stbtt_PackFontRanges(&m_Pack->context, face.m_Impl->data.data(), 0, &range, 1) != 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& c = chars[i];
        // Recorded even when some glyphs did not fit, because Grow takes its list of what to
        // repack from m_Glyphs.
        m_Glyphs[{&face, bakeSize, codepoints[i]}] = {c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2};
    }
    ++m_Atlas.m_Version;
    return isPacked;
}

// Doubles the shorter side, width first, until everything fits: 512x512, 1024x512, 1024x1024 and
// so on up to 4096x4096. Returns false once both sides are at the limit.
bool FontLibrary::Grow() {
    for (;;) {
        if (m_Atlas.m_Width >= kLargestAtlasSide && m_Atlas.m_Height >= kLargestAtlasSide) return false;
        if (m_Pack->isOpen) stbtt_PackEnd(&m_Pack->context);
        m_Pack->isOpen = false;
        if (m_Atlas.m_Width <= m_Atlas.m_Height)
            m_Atlas.m_Width *= 2;
        else
            m_Atlas.m_Height *= 2;
        m_Atlas.m_Alpha.assign(static_cast<std::size_t>(m_Atlas.m_Width) * m_Atlas.m_Height, 0);
        ++m_Atlas.m_Version;
        StartPacking();
        // Everything again, one range per face and size as before.
        std::map<std::pair<FontFace*, int>, std::vector<int>> groups;
        // The keys are copied into groups first because PackGlyphs writes to m_Glyphs.
        for (const auto& [key, glyph] : m_Glyphs)
            groups[{const_cast<FontFace*>(std::get<0>(key)), std::get<1>(key)}].push_back(std::get<2>(key));
        bool isPacked = true;
        for (const auto& [group, codepoints] : groups)
            isPacked = PackGlyphs(*group.first, group.second, codepoints) && isPacked;
        if (isPacked) return true;
    }
}

const BakedGlyph* FontLibrary::Glyph(FontFace& face, int codepoint, int bakeSize) {
    if (auto it = m_Glyphs.find({&face, bakeSize, codepoint}); it != m_Glyphs.end()) return &it->second;
    // Checked before packing, so characters the font lacks take no atlas space.
    if (!face.HasGlyph(codepoint)) return nullptr;
    std::vector<int> codepoints;
    // The first glyph of a face and size brings the printable ASCII with it: one pack
    // instead of one per letter.
    if (m_Pack->started.insert({&face, bakeSize}).second)
        for (int c = kFirstPrintable; c <= kLastPrintable; ++c) codepoints.push_back(c);
    // A requested character that is printable ASCII may be in the list already and must not be
    // packed twice.
    if (std::find(codepoints.begin(), codepoints.end(), codepoint) == codepoints.end())
        codepoints.push_back(codepoint);
    if (!PackGlyphs(face, bakeSize, codepoints) && !Grow()) {
        if (!m_HasReportedFull) Debug::LogError("ui: the glyph atlas is full; some text will not show");
        m_HasReportedFull = true;
        // Without this, the next lookup would find entries for glyphs that never got a place. The
        // face and size stay in `started`, so later requests pack single glyphs.
        for (int c : codepoints) m_Glyphs.erase({&face, bakeSize, c});
        return nullptr;
    }
    // Looked up afresh because Grow may have rewritten the entry with new coordinates.
    return &m_Glyphs.find({&face, bakeSize, codepoint})->second;
}

}  // namespace engine::detail
