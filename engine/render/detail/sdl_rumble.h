// Haptics on desktop: connected game controllers rumble when a haptic call asks for it.
#pragma once

#include <vector>

#include "engine/services/haptics.h"

struct _SDL_GameController;

namespace engine::detail {

class SdlRumble : public RumbleOutput {
public:
    SdlRumble();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Rumble(const RumblePattern& pattern, int controller) override;

private:
    // Controllers plugged in since the last call are picked up here.
    void OpenControllers();
    bool m_Initialised = false;
    std::vector<_SDL_GameController*> m_Controllers;
};

}  // namespace engine::detail
