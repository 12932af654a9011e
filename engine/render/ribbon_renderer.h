// What line and trail renderers share: a camera-facing ribbon whose width and colour blend
// from its start to its end.
#pragma once

#include "engine/math/color.h"
#include "engine/math/conventions.h"
#include "engine/render/renderer.h"

namespace engine {

class RibbonRenderer : public Renderer {
public:
    ~RibbonRenderer() override = 0;

    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    const Color& GetStartColor() const { return m_StartColor; }
    const Color& GetEndColor() const { return m_EndColor; }
    void SetColors(const Color& start, const Color& end) {
        m_StartColor = start;
        m_EndColor = end;
    }
    // Width and colour at `f` of the way from the start (0) to the end (1).
    float WidthAt(float f) const { return m_StartWidth + (m_EndWidth - m_StartWidth) * f; }
    Color ColorAt(float f) const;

    static void Reflect(TypeBuilder<RibbonRenderer>& t);

protected:
    RibbonRenderer(Kind kind, float startWidth, float endWidth, Color startColor, Color endColor)
        : Renderer(kind),
          m_StartWidth(startWidth),
          m_EndWidth(endWidth),
          m_StartColor(startColor),
          m_EndColor(endColor) {}

private:
    float m_StartWidth;
    float m_EndWidth;
    Color m_StartColor;
    Color m_EndColor;
};

}  // namespace engine
