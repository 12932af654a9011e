#include "game/aiming/sling_band_controller.h"

#include "engine/core/game_object.h"

ENGINE_REGISTER_COMPONENT(SlingBandController, engine::Component)

void SlingBandController::Reflect(engine::TypeBuilder<SlingBandController>& t) {
    t.Field("m_LineTarget", &SlingBandController::m_LineTarget, engine::kRequired);
}

void SlingBandController::Start() {
    m_Line = GetComponent<engine::LineRenderer>();
    m_Line->SetPositionCount(2);
}

void SlingBandController::LateUpdate() {
    m_Line->SetPosition(0, GetTransform()->GetPosition());
    m_Line->SetPosition(1, m_LineTarget->GetPosition());
}
