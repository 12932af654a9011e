// Ease functions of the tweening library, by name, so that designers can pick one in a
// scene file (a door's ease) and the game can name one in code.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"

namespace engine {

// The numeric values are stored in scene files: append, never reorder. Unset (0) is what a
// designer's record holds when nobody chose; it plays as the default ease.
enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // The flash family blinks between the ends a number of times given by a parameter that
    // nobody passes here, so every member of it plays linear.
    Flash, InFlash, OutFlash, InOutFlash,
};

// What Unset and a tween without an ease play.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseName {
    Ease ease;
    std::string_view name;
};

// Every ease with the name a scene file uses for it, in enumeration order.
std::span<const EaseName> EaseNames();
std::string_view NameOf(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// The eased fraction for a fraction `t` of the way through (0..1): 0 at 0 and 1 at 1, with
// the back and elastic families overshooting in between.
float EvaluateEase(Ease ease, float t);

// So that a designer's record can hold an ease as a stored field, by name.
template <>
struct EnumNames<Ease> {
    static std::vector<EnumEntry> Get();
};

}  // namespace engine
