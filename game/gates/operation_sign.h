// A multiplier gate's operation on the weapon count.
#pragma once

#include <cstdint>

#include "engine/core/value_type.h"

enum class OperationSign : std::int32_t { Sum = 0, Min = 1, Multiply = 2, Divide = 3 };

ENGINE_ENUM_NAMES(OperationSign, {"Sum", 0}, {"Min", 1}, {"Multiply", 2}, {"Divide", 3})

// What a gate's label shows before its number: the sign and a space; null for a value
// outside the four.
constexpr const char* LabelPrefix(OperationSign sign) {
    switch (sign) {
    case OperationSign::Sum: return "+ ";
    case OperationSign::Min: return "- ";
    case OperationSign::Multiply: return "x ";
    case OperationSign::Divide: return "/ ";
    }
    return nullptr;
}
