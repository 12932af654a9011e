/*
 * Shows the damage dealt as a growing mask, a gradient colour and a text label. Initialize has to
 * come first, because it stores the total and the full width that DecreaseValue scales on every
 * hit.
 */
#include "game/enemies/health_bar_ui.h"

#include <algorithm>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

ENGINE_REGISTER_COMPONENT(HealthBarUI, engine::Component)

namespace {
// Only the width is replaced; the height read from the mask is written back as it was.
void SetMaskWidth(engine::RectTransform* mask, float width) {
    if (!mask) return;
    engine::Vec2 size = mask->GetSizeDelta();
    size.x = width;
    mask->SetSizeDelta(size);
}
}  // namespace

void HealthBarUI::Reflect(engine::TypeBuilder<HealthBarUI>& t) {
    t.Field("canvasGroup", &HealthBarUI::canvasGroup)
        .Field("m_totalHP", &HealthBarUI::m_totalHP)
        .Field("m_BarMask", &HealthBarUI::m_BarMask)
        .Field("m_Bar", &HealthBarUI::m_Bar)
        .Field("m_HitRatio", &HealthBarUI::m_HitRatio)
        .Field("m_BarColorGradient", &HealthBarUI::m_BarColorGradient)
        .Operation("Initialize", &HealthBarUI::Initialize)
        .Operation("DecreaseValue", &HealthBarUI::DecreaseValue);
}

void HealthBarUI::Initialize(std::int32_t hp) {
    m_totalHP = hp;
    // The full width must be read before the mask is emptied. A second call would take the
    // current, narrower width for the full one.
    m_InitialBarWidth = m_BarMask ? m_BarMask->GetSizeDelta().x : 0.0f;
    SetMaskWidth(m_BarMask.Get(), 0.0f);
    if (m_HitRatio) m_HitRatio->SetText("0/" + std::to_string(m_totalHP));
}

void HealthBarUI::DecreaseValue(std::int32_t currentHP) {
    // An overkill counts as 0 left. With a total of 100, a mask 200 wide and 30 points left, the
    // level is 0.7, the mask 140 wide and the label "70/100"; at -20 the label stops at "100/100".
    const std::int32_t c = std::max(currentHP, 0);
    // A total of 0 or less (refused when the enemy loads) reads as a full bar rather than
    // a division by zero.
    m_NormalizedBarLevel = m_totalHP > 0 ? 1.0f - static_cast<float>(c) / static_cast<float>(m_totalHP) : 1.0f;
    SetMaskWidth(m_BarMask.Get(), m_InitialBarWidth * m_NormalizedBarLevel);
    if (m_HitRatio) m_HitRatio->SetText(std::to_string(m_totalHP - c) + "/" + std::to_string(m_totalHP));
    if (m_Bar) {
        const glm::vec4 colour = m_BarColorGradient.Evaluate(m_NormalizedBarLevel);
        m_Bar->SetColor(engine::Color{colour.r, colour.g, colour.b, colour.a});
    }
}
