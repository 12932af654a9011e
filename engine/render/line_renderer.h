// A polyline drawn as a flat ribbon that always faces the camera: the slingshot's bands,
// the aiming preview, a balloon's rope. Width and colour blend from the first point to
// the last.
#pragma once

#include <vector>

#include "engine/math/conventions.h"
#include "engine/render/ribbon_renderer.h"

namespace engine {

class LineRenderer : public RibbonRenderer {
public:
    LineRenderer() : RibbonRenderer(Kind::Line, 0.1f, 0.1f, Color{}, Color{}) {}

    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    // Keeps the first points; new ones start at the origin. A negative count is 0.
    void SetPositionCount(int count);
    // Index 0 .. count-1. An index outside that range is ignored: the count is what the
    // line was given, and a caller that writes past it must not corrupt anything.
    void SetPosition(int index, const Vec3& position);
    // The origin for an index outside 0 .. count-1.
    Vec3 GetPosition(int index) const;
    // Replaces all points (and the count).
    void SetPositions(const std::vector<Vec3>& positions) { m_Positions = positions; }
    const std::vector<Vec3>& GetPositions() const { return m_Positions; }

    // World positions (true), or positions in the object's own space (false).
    bool IsUsingWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }

    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<Vec3> m_Positions;
    bool m_UseWorldSpace = true;
};

}  // namespace engine
