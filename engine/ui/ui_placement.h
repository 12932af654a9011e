// Where a UI element sits when its canvas is drawn, as its graphics see it.
#pragma once

#include <glm/mat3x3.hpp>

#include "engine/ui/rect.h"

namespace engine {

struct UiPlacement {
    // The element's rect in its own units, origin at its pivot.
    Rect m_Rect;
    // From the element's own units to its canvas's draw space: screen pixels for a
    // screen-space canvas, the canvas's own units for a world-space one. Carries the
    // scale and rotation of the element and of every parent.
    glm::mat3 m_ToDraw{1.0f};
    // Product of the canvas groups above and on the element.
    float m_Alpha = 1.0f;
    // Draw-space clip of the masks above the element.
    bool m_HasClip = false;
    Rect m_Clip;
    // Screen pixels per canvas unit, or 0 on a world-space canvas (its pixel size is the
    // camera's business): text picks the glyph resolution from it.
    float m_PixelsPerUnit = 0.0f;

    Vec2 ToDraw(Vec2 local) const { return Vec2(m_ToDraw * glm::vec3(local, 1.0f)); }
    // Draw-space bounds of a rect given in the element's own units.
    Rect BoundsInDraw(const Rect& local) const;
    // The same rect as the draw list wants it: unturned corners about its draw-space
    // centre, and the turn (radians, counter-clockwise). Exact for any turn and scale of
    // the element; a parent's uneven scale under a turn (a skew) keeps each side's length.
    Rect OrientedInDraw(const Rect& local, float& rotation) const;
    // How much one local unit grows in draw space (the square root of the area scale);
    // 0 when the element or a parent is at scale 0.
    float UniformScale() const;
};

}  // namespace engine
