/*
 * Holds the connected game controllers open and plays rumble patterns on them. If SDL's controller
 * support does not start, the object stays usable but silent, since no controller is opened and
 * Rumble loops over nothing.
 */
#include "engine/render/detail/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace engine::detail {

SdlRumble::SdlRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "[haptics] no controller rumble: %s\n", SDL_GetError());
        return;
    }
    m_Initialised = true;
    OpenControllers();
}

SdlRumble::~SdlRumble() {
    // Open controllers must be closed before their subsystem shuts down.
    for (SDL_GameController* c : m_Controllers) SDL_GameControllerClose(c);
    if (m_Initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::OpenControllers() {
    if (!m_Initialised) return;
    const int count = SDL_NumJoysticks();
    if (static_cast<int>(m_Controllers.size()) == count) return;
    for (SDL_GameController* c : m_Controllers) SDL_GameControllerClose(c);
    m_Controllers.clear();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) m_Controllers.push_back(c);
    }
}

void SdlRumble::Rumble(const RumblePattern& pattern, int controller) {
    OpenControllers();
    // Clamps before scaling to SDL's 16-bit range: 0.5 gives 32767, and 1.5 gives 65535 where it
    // would otherwise overflow.
    auto level = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (std::size_t i = 0; i < m_Controllers.size(); ++i) {
        // A negative number means all controllers; otherwise it is a position in the open list,
        // and one past the end matches none.
        if (controller >= 0 && static_cast<int>(i) != controller) continue;
        SDL_GameControllerRumble(m_Controllers[i], level(pattern.lowFrequency), level(pattern.highFrequency),
                                 pattern.durationMs);
    }
}

}  // namespace engine::detail
