// A touch script, parsed and played through to its last line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Passing the size keeps zero bytes inside the script instead of ending it there.
    auto script = engine::ScriptedTouches::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    std::vector<engine::RawPointerEvent> pointers;
    std::vector<engine::Key> keys;
    for (int frame = 0; frame < 64; ++frame) script->Poll(frame, pointers, keys);
    // Jumping to the largest int reaches lines timed after frame 63, without polling every frame
    // between.
    script->Poll(2147483647, pointers, keys);
    return 0;
}
