// The aim preview: a line sampled along the flight path from the aim start towards the
// target, and a hit marker on every piece of it that crosses a collider of the chosen
// layers, so that the player sees where the path meets gates before launching.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"
#include "engine/render/line_renderer.h"

class PoolScript;

class DrawProjectile : public engine::Component {
public:
    // The markers in use, at most one per point index; every one of them is active.
    std::map<std::int32_t, engine::Handle<engine::GameObject>> m_Indicators;
    // The preview line, in world positions.
    engine::Handle<engine::LineRenderer> m_Line;
    // The number of points of the line.
    std::int32_t m_LineSegment = 10;
    // The layers whose colliders get markers.
    engine::LayerMask m_IndicatorMask;

    static void Reflect(engine::TypeBuilder<DrawProjectile>& t);

    // Clears the line (its count becomes m_LineSegment again) and frees every marker.
    void ResetLine();
    // Draws the line from `_StartPos` towards `_EndPos` for the curve width `_Width`, and
    // places, moves or frees the markers.
    void DrawLine(engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _Width);
    // Shows the marker of point `_Vertex` at `_Position`, taking one from the pool only
    // when that point has none yet.
    void AddIndicator(engine::Vec3 _Position, std::int32_t _Vertex);
    // Frees every marker.
    void IndicatorReset();

private:
    PoolScript* m_Pool() const;
    // The preview point at the offset `_Time` along z from the start.
    engine::Vec3 CalculatePosInTime(float _Time, engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _Width) const;
};
