/*
 * Starts the gate's door through the base class, then writes the label from the operation and the
 * number, so Multiply with 3 reads "x 3".
 */
#include "game/gates/multiplier_gate.h"

#include <string>

ENGINE_REGISTER_COMPONENT(MultiplierGate, Gate)

void MultiplierGate::Reflect(engine::TypeBuilder<MultiplierGate>& t) {
    t.Field("operationSign", &MultiplierGate::operationSign)
        .Field("IncreasedNumber", &MultiplierGate::IncreasedNumber)
        .Field("m_textLabel", &MultiplierGate::m_textLabel);
}

void MultiplierGate::Initialize() {
    // Comes before the label test, so a gate without a label still gets its moving door.
    Gate::Initialize();
    if (!m_textLabel) return;
    // A sign outside the four keeps whatever text the label had.
    if (const char* prefix = LabelPrefix(operationSign)) m_textLabel->SetText(prefix);
    m_textLabel->SetText(m_textLabel->GetText() + std::to_string(IncreasedNumber));
}
