/*
 * Previews the flight path as a line of sampled points and marks where it meets colliders. For
 * each aim step DrawLine turns offsets into world points, casts a ray from each point to the next
 * and keeps m_Indicators in step with the hits, keyed by the index of the piece's first point.
 * Markers come from the pool and are deactivated, not destroyed, when freed. ResetLine should run
 * before drawing, because it gives the line its point count.
 */
#include "game/aiming/draw_projectile.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/aiming/equations.h"
#include "game/flow/game_manager.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"

ENGINE_REGISTER_COMPONENT(DrawProjectile, engine::Component)

void DrawProjectile::Reflect(engine::TypeBuilder<DrawProjectile>& t) {
    t.Field("m_Line", &DrawProjectile::m_Line, engine::kRequired)
        .Field("m_LineSegment", &DrawProjectile::m_LineSegment)
        .Field("m_IndicatorMask", &DrawProjectile::m_IndicatorMask)
        .Operation("ResetLine", &DrawProjectile::ResetLine)
        .Operation("IndicatorReset", &DrawProjectile::IndicatorReset);
}

PoolScript* DrawProjectile::m_Pool() const {
    GameManager* hub = GameManager::Instance();
    return hub ? hub->m_PoolScript.Get() : nullptr;
}

engine::Vec3 DrawProjectile::CalculatePosInTime(float _Time, engine::Vec3 _StartPos, engine::Vec3 _EndPos,
                                                float _Width) const {
    // The path is evaluated at the offset from the start, and its value is a world x.
    const float x = Equations::CalculateParabolicXPosition(_Time, _StartPos.z, _EndPos.z, _Width);
    // With start z 2, target z 10 and width 3, offset 0 gives x 0 at world z 2, and offset 6 gives
    // x 3 at world z 8. The height stays that of the start.
    return {x, _StartPos.y, _StartPos.z + _Time};
}

void DrawProjectile::ResetLine() {
    m_Line->SetPositionCount(0);
    m_Line->SetPositionCount(m_LineSegment);
    IndicatorReset();
}

void DrawProjectile::DrawLine(engine::Vec3 _StartPos, engine::Vec3 _EndPos, float _Width) {
    if (m_LineSegment < 1) return;
    const float span = _EndPos.z - _StartPos.z;
    for (std::int32_t i = 0; i < m_LineSegment; ++i) {
        const float n = static_cast<float>(m_LineSegment);
        // The division is by the point count, so the target itself is not sampled: 10 points over
        // a span of 20 lie at offsets 0, 2 and so on up to 18.
        const engine::Vec3 p = CalculatePosInTime(span * (static_cast<float>(i) / n), _StartPos, _EndPos, _Width);
        // A line whose count was never set (aiming began before play) ignores the points
        // past its count.
        m_Line->SetPosition(i, p);
        const engine::Vec3 q = i + 1 < m_LineSegment
                                   ? CalculatePosInTime(span * (static_cast<float>(i + 1) / n), _StartPos, _EndPos, _Width)
                                   : p;
        const engine::Vec3 piece = q - p;
        const float length = glm::length(piece);
        // The last point has no successor, so its piece has length 0; dividing by that would give
        // NaN.
        const engine::Vec3 direction = length > 0.0f ? piece / length : engine::Vec3(0.0f);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p, direction, hit, length, m_IndicatorMask)) {
            AddIndicator(hit.point, i);
        } else if (auto found = m_Indicators.find(i); found != m_Indicators.end()) {
            if (found->second) found->second->SetActive(false);
            m_Indicators.erase(found);
        }
    }
}

void DrawProjectile::AddIndicator(engine::Vec3 _Position, std::int32_t _Vertex) {
    auto found = m_Indicators.find(_Vertex);
    // An entry can outlive its marker object. An empty handle is treated like a missing entry, and
    // insert_or_assign then replaces it.
    if (found == m_Indicators.end() || !found->second) {
        PoolScript* pool = m_Pool();
        // The pool reports a missing "HitIndicator" pool itself; the preview then shows
        // the line without markers.
        engine::GameObject* marker = pool ? pool->GetPooledObject(PoolNames::kHitIndicator) : nullptr;
        if (!marker) return;
        marker->SetActive(true);
        found = m_Indicators.insert_or_assign(_Vertex, engine::Handle<engine::GameObject>(marker)).first;
    }
    found->second->GetTransform()->SetPosition(_Position);
}

void DrawProjectile::IndicatorReset() {
    for (auto& [vertex, marker] : m_Indicators)
        if (marker) marker->SetActive(false);
    m_Indicators.clear();
}
