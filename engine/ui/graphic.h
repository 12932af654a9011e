// Base of the UI components that draw: a colour, whether pointers stop on it, and the
// quads it adds to its canvas's draw list.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_placement.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    // A raycast target takes the pointer: it stops presses from reaching what lies under
    // it, and hands them to the nearest button at or above it.
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }
    RectTransform* GetRectTransform() const;

    // Appends this graphic's quads, in draw order, for an element placed at `place`.
    virtual void AppendQuads(const UiPlacement& place, std::vector<UiQuad>& out) const = 0;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    // The colour with the canvas groups' alpha, as the draw list wants it.
    static glm::vec4 DrawColor(const Color& c, const UiPlacement& place);
    // A quad covering `local` (the element's own units) as placed, with its turn and the
    // masks' clip; false when it covers nothing.
    static bool PlaceQuad(const UiPlacement& place, const Rect& local, UiQuad& q);

    Color m_Color;
    bool m_RaycastTarget = true;
};

}  // namespace engine
