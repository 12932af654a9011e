#include "game/aiming/equations.h"

#include <cmath>

namespace {
// +1 for v >= 0, -1 otherwise (NaN included).
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace

float Equations::CalculateParabolicXPosition(float _CurrentZ, float _OriginZ, float _TargetZ, float _Width) {
    h = _Width;
    // Half the sum, not half the difference: the parabola is anchored at world z 0.
    k = (_OriginZ + _TargetZ) * 0.5f;
    a = h / (k * k);
    if (Sign(a) == Sign(h)) a = -a;
    const float d = _CurrentZ - k;
    return h + d * (a * d);
}

engine::Vec2 Equations::CalculateCircularPosition(float _Radius, float _X, float _Sign) {
    return {_X, _Sign * std::sqrt(_Radius * _Radius - _X * _X)};
}
