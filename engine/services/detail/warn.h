// The services report to standard error themselves, with a prefix per service, so that
// they build and run without the engine core's logging.
#pragma once

#include <string_view>

namespace engine::detail {

// Writes "<prefix> <message>" and a newline to standard error.
void Warn(std::string_view prefix, std::string_view message);

}  // namespace engine::detail
