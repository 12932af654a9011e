// An axis-aligned rectangle in some 2D space (an element's own units, a canvas's pixels).
#pragma once

#include <algorithm>

#include "engine/math/conventions.h"

namespace engine {

struct Rect {
    Vec2 m_Min{0.0f};
    Vec2 m_Max{0.0f};

    Vec2 Size() const { return m_Max - m_Min; }
    Vec2 Center() const { return (m_Min + m_Max) * 0.5f; }
    // True when it covers no area (a zero or negative side).
    bool IsEmpty() const { return !(m_Max.x > m_Min.x && m_Max.y > m_Min.y); }
    // Edges included.
    bool Contains(Vec2 p) const { return p.x >= m_Min.x && p.x <= m_Max.x && p.y >= m_Min.y && p.y <= m_Max.y; }
    Rect Intersect(const Rect& o) const {
        return {glm::max(m_Min, o.m_Min), glm::min(m_Max, o.m_Max)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
