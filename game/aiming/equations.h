// The sideways flight path shared by the slingshot's aim, the trajectory preview and the
// flying weapon group, so that all three bend the same way for one width.
#pragma once

#include "engine/math/conventions.h"

class Equations {
public:
    Equations() = delete;

    // The world x of the path at world z `_CurrentZ`: a parabola that is 0 at z = 0 and at
    // z = `_OriginZ` + `_TargetZ`, and `_Width` halfway between. Single precision throughout.
    static float CalculateParabolicXPosition(float _CurrentZ, float _OriginZ, float _TargetZ, float _Width);
    // The point (`_X`, `_Sign` * sqrt(`_Radius`^2 - `_X`^2)) of the circle about the origin;
    // NaN for |`_X`| > |`_Radius`|.
    static engine::Vec2 CalculateCircularPosition(float _Radius, float _X, float _Sign);

private:
    // Working values of the path function; every call overwrites all three first.
    static inline float a = 1.0f;
    static inline float k = 1.0f;
    static inline float h = 1.0f;
};
