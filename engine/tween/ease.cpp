/*
 * Maps eases to names and back through one table, and computes eased fractions by running tweeny's
 * formulas over the range 0 to 1. The name lookups and both listings read that table, so a name is
 * spelt in one place. EvaluateEase does not use it: its switch follows the enumeration by hand, so
 * a new ease needs a row in the table and a case in the switch.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {

// Rows stand in enumeration order, which EaseNames promises its callers. The lookups scan from the
// top, so with a duplicate the earlier row would win.
constexpr EaseName kNames[] = {
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"}, {Ease::InFlash, "InFlash"}, {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
};

using E = tweeny::easing;

// tweeny's eases on the unit range: from 0 to 1, so the result is the eased fraction.
template <class F>
float Unit(const F& f, float t) {
    // `template` is needed because F is a dependent type: without it the `<` after run would be
    // parsed as less-than.
    return f.template run<float>(t, 0.0f, 1.0f);
}

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const EaseName> EaseNames() { return kNames; }

// Each entry pairs a name with its enumerator's number, for example "OutQuad" with 6.
std::vector<EnumEntry> EnumNames<Ease>::Get() {
    std::vector<EnumEntry> entries;
    for (const EaseName& n : kNames) entries.push_back({std::string(n.name), static_cast<std::int64_t>(n.ease)});
    return entries;
}

// A value that has no row gives an empty view.
std::string_view NameOf(Ease ease) {
    for (const EaseName& n : kNames)
        if (n.ease == ease) return n.name;
    return {};
}

// The match is exact and case-sensitive: "outQuad" gives nullopt, while "Unset" is a valid name
// and gives Ease::Unset.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseName& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

float EvaluateEase(Ease ease, float t) {
    // The exponential and elastic formulas miss their ends by a hair; every ease lands on
    // them exactly, so a finished tween sits on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    // The recursion ends after one step because kDefaultEase is OutQuad; a default of Unset would
    // recurse without end.
    case Ease::Unset: return EvaluateEase(kDefaultEase, t);
    case Ease::Linear: return t;
    case Ease::InSine: return Unit(E::sinusoidalIn, t);
    case Ease::OutSine: return Unit(E::sinusoidalOut, t);
    case Ease::InOutSine: return Unit(E::sinusoidalInOut, t);
    // At t = 0.25 this gives 0.25 * 0.25 = 0.0625, while OutQuad gives 0.4375.
    case Ease::InQuad: return Unit(E::quadraticIn, t);
    case Ease::OutQuad: return Unit(E::quadraticOut, t);
    case Ease::InOutQuad: return Unit(E::quadraticInOut, t);
    case Ease::InCubic: return Unit(E::cubicIn, t);
    case Ease::OutCubic: return Unit(E::cubicOut, t);
    case Ease::InOutCubic: return Unit(E::cubicInOut, t);
    case Ease::InQuart: return Unit(E::quarticIn, t);
    case Ease::OutQuart: return Unit(E::quarticOut, t);
    case Ease::InOutQuart: return Unit(E::quarticInOut, t);
    case Ease::InQuint: return Unit(E::quinticIn, t);
    case Ease::OutQuint: return Unit(E::quinticOut, t);
    case Ease::InOutQuint: return Unit(E::quinticInOut, t);
    case Ease::InExpo: return Unit(E::exponentialIn, t);
    case Ease::OutExpo: return Unit(E::exponentialOut, t);
    case Ease::InOutExpo: return Unit(E::exponentialInOut, t);
    case Ease::InCirc: return Unit(E::circularIn, t);
    case Ease::OutCirc: return Unit(E::circularOut, t);
    case Ease::InOutCirc: return Unit(E::circularInOut, t);
    case Ease::InElastic: return Unit(E::elasticIn, t);
    case Ease::OutElastic: return Unit(E::elasticOut, t);
    case Ease::InOutElastic: return Unit(E::elasticInOut, t);
    // The back eases leave the 0..1 range: InBack at 0.5 is about -0.09.
    case Ease::InBack: return Unit(E::backIn, t);
    case Ease::OutBack: return Unit(E::backOut, t);
    case Ease::InOutBack: return Unit(E::backInOut, t);
    case Ease::InBounce: return Unit(E::bounceIn, t);
    case Ease::OutBounce: return Unit(E::bounceOut, t);
    case Ease::InOutBounce: return Unit(E::bounceInOut, t);
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return t;
    }
    // Reached by a number that matches no enumerator, such as one cast from stored data.
    return EvaluateEase(kDefaultEase, t);
}

}  // namespace engine
