// A line (or lines) of text in a DejaVu Sans face, laid out inside the element's rect from
// the font's own metrics, so layout needs no GL.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class FontStyle { Bold, Regular };
enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

class TextLabel : public Graphic {
public:
    TextLabel() { m_RaycastTarget = false; }

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // Em size in the element's own units.
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle s) { m_FontStyle = s; }
    TextAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment a) { m_Alignment = a; }
    TextVerticalAlignment GetVerticalAlignment() const { return m_VerticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlignment a) { m_VerticalAlignment = a; }
    // 0 draws no outline.
    float GetOutlineWidth() const { return m_OutlineWidth; }
    void SetOutline(float width, const Color& color) {
        m_OutlineWidth = width;
        m_OutlineColor = color;
    }
    void SetWordWrap(bool wrap) { m_IsWordWrapped = wrap; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }

    void AppendQuads(const UiPlacement& place, std::vector<UiQuad>& out) const override;

    static void Reflect(TypeBuilder<TextLabel>& t);

private:
    std::string m_Text;
    FontStyle m_FontStyle = FontStyle::Bold;
    float m_FontSize = 36.0f;
    TextAlignment m_Alignment = TextAlignment::Center;
    TextVerticalAlignment m_VerticalAlignment = TextVerticalAlignment::Middle;
    // A multiple of the font's own line height.
    float m_LineSpacing = 1.0f;
    // Breaks lines at spaces to keep within the rect's width; '\n' always breaks.
    bool m_IsWordWrapped = false;
    // In the element's own units; clamped to what the glyph atlas leaves room for.
    float m_OutlineWidth = 0.0f;
    Color m_OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FontStyle, {"Bold", 0}, {"Regular", 1})
ENGINE_ENUM_NAMES(engine::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2})
ENGINE_ENUM_NAMES(engine::TextVerticalAlignment, {"Top", 0}, {"Middle", 1}, {"Bottom", 2})
