// A gate that changes the weapon count of the group that flies through it, once a flight,
// and shows its operation and number on a label.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/ui/text_label.h"
#include "game/gates/gate.h"
#include "game/gates/operation_sign.h"

class MultiplierGate : public Gate {
public:
    OperationSign operationSign = OperationSign::Sum;
    std::int32_t IncreasedNumber = 0;

    static void Reflect(engine::TypeBuilder<MultiplierGate>& t);

    // The door, then the label: the sign's prefix followed by the number.
    void Initialize() override;

    const engine::Handle<engine::TextLabel>& GetTextLabel() const { return m_textLabel; }

private:
    engine::Handle<engine::TextLabel> m_textLabel;
};
