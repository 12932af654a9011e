// A short ribbon behind a moving object: points are dropped where the object has been and
// fade out after m_Time seconds. The ribbon's start is the head, at the object; its end is
// the oldest point. The history is cleared whenever the object is activated,
// so a pooled weapon that comes back does not draw a streak from where it was last.
#pragma once

#include <vector>

#include "engine/math/conventions.h"
#include "engine/render/ribbon_renderer.h"

namespace engine {

class TrailRenderer : public RibbonRenderer {
public:
    struct Point {
        Vec3 position;
        float time;  // game time the point was dropped
    };

    // Starts as a short white ribbon that fades to nothing.
    TrailRenderer()
        : RibbonRenderer(Kind::Trail, 0.15f, 0.0f, Color{1.0f, 1.0f, 1.0f, 0.8f}, Color{1.0f, 1.0f, 1.0f, 0.0f}) {}

    // Seconds a point lives.
    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    // The head must move this far from the last point before a new one is dropped.
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    // While false no new points are dropped; the old ones still fade.
    bool IsEmitting() const { return m_Emitting; }
    void SetEmitting(bool emitting) { m_Emitting = emitting; }

    // Forgets every point.
    void Clear() { m_Points.clear(); }
    // Points oldest first (the head, at the object, is not among them).
    const std::vector<Point>& GetPoints() const { return m_Points; }
    // Records where the object is at game time `now` and drops points older than m_Time.
    // The renderer calls it once a frame before drawing.
    void Sample(float now);

    void OnEnable() override;

    static void Reflect(TypeBuilder<TrailRenderer>& t);

private:
    float m_Time = 0.25f;
    float m_MinVertexDistance = 0.1f;
    bool m_Emitting = true;
    std::vector<Point> m_Points;
};

}  // namespace engine
