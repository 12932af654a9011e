/*
 * Keeps a two-point line stretched between this object and m_LineTarget: Start fetches the
 * renderer and sets its count, then LateUpdate rewrites both ends in world positions.
 */
#include "game/aiming/sling_band_controller.h"

#include "engine/core/game_object.h"

ENGINE_REGISTER_COMPONENT(SlingBandController, engine::Component)

void SlingBandController::Reflect(engine::TypeBuilder<SlingBandController>& t) {
    t.Field("m_LineTarget", &SlingBandController::m_LineTarget, engine::kRequired).NeedsOnObject<engine::LineRenderer>();
}

void SlingBandController::Start() {
    m_Line = GetComponent<engine::LineRenderer>();
    if (m_Line) m_Line->SetPositionCount(2);
}

void SlingBandController::LateUpdate() {
    // Without a renderer or a far end, the band is left as it is.
    if (!m_Line || !m_LineTarget) return;
    m_Line->SetPosition(0, GetTransform()->GetPosition());
    m_Line->SetPosition(1, m_LineTarget->GetPosition());
}
