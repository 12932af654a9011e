// The shortest time a designer may give an endless animation (a door's leg, a pulse's
// swing): below it the motion is a flicker no player sees, and at zero, or not a number,
// it makes no progress at all. Checked by --check-assets; at run time a shorter one does
// not play.
#pragma once

#include <string>

inline constexpr float kShortestDesignerSeconds = 0.01f;

// False for anything below the shortest time, negatives and not-a-number included.
inline bool IsPlayableSeconds(float seconds) { return seconds >= kShortestDesignerSeconds; }

// "<field> is <seconds>: ..." for a time that is not playable.
inline std::string UnplayableSecondsProblem(const std::string& field, float seconds) {
    return field + " is " + std::to_string(seconds) + " s: it must be at least " +
           std::to_string(kShortestDesignerSeconds) + " s, or the animation makes no progress";
}
