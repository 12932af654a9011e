/*
 * Streams the prefix and message to std::cerr, which flushes after each output.
 */
#include "engine/services/detail/warn.h"

#include <iostream>

namespace engine::detail {

void Warn(std::string_view prefix, std::string_view message) {
    std::cerr << prefix << ' ' << message << '\n';
}

}  // namespace engine::detail
