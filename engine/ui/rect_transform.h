// The UI layout of an element, beside its Transform: where the element's rect sits in its
// parent's rect. The Transform's local scale and rotation still apply around the pivot
// (so a scale tween on the transform scales the element), its local position does not:
// the rect decides the place.
//
// Anchors are fractions of the parent's rect (0,0 bottom-left, 1,1 top-right). With both
// anchors at one point the element has the size `m_SizeDelta` and its pivot sits
// `m_AnchoredPosition` from that point; with anchors apart the element stretches with the
// parent and `m_SizeDelta` is what it adds to the anchors' span.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_placement.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 v) { m_AnchorMin = v; }
    Vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 v) { m_AnchorMax = v; }
    // The point of the element's own rect that sits at its place, as a fraction of its size.
    Vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vec2 v) { m_Pivot = v; }
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { m_AnchoredPosition = v; }
    // The size beyond the anchors' span; the size itself when the anchors coincide.
    Vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 v) { m_SizeDelta = v; }

    // The nearest canvas at or above this element, or null.
    Canvas* GetCanvas() const;
    // The rect in this element's own units, origin at the pivot (as laid out now).
    Rect GetRect() const;
    // Where the element is drawn: screen pixels from the bottom-left on a screen-space
    // canvas, the canvas's own units on a world-space one. Rotated elements give their
    // bounds. An element outside any canvas gives an empty rect.
    Rect GetScreenRect() const;
    // Whether a screen point falls inside the element as drawn (rotation included).
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The full placement the graphics of this element are drawn with; false outside a canvas.
    bool GetPlacement(UiPlacement& out) const;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    Vec2 m_AnchorMin{0.5f};
    Vec2 m_AnchorMax{0.5f};
    Vec2 m_Pivot{0.5f};
    Vec2 m_AnchoredPosition{0.0f};
    Vec2 m_SizeDelta{100.0f};
};

}  // namespace engine
