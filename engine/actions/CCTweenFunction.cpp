// The easing curves, in single precision with the constants the engine has always used.
#include "engine/actions/CCTweenFunction.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kBackOvershoot = 1.70158f;
// The in-out curve halves the height of each side, so it needs a larger overshoot to keep a dip of
// about 0.1, the same depth as curveBackIn.
constexpr float kBackOvershootInOut = 2.5949094f; // kBackOvershoot * 1.525
constexpr float kDefaultPeriod = 0.3f;

} // namespace

// The type is matched as a plain int, so a number from data needs no prior range check.
// Sine_EaseInOut (3) has no case of its own and reaches its curve through default.
float curveByType(float t, int type, const float* params) {
    switch (type) {
    // With params set, the array must hold at least eight floats, since index 7 is read.
    case static_cast<int>(CurveType::CustomEasing): return curveCustom(t, params);
    case static_cast<int>(CurveType::Linear): return curveLinear(t);
    case static_cast<int>(CurveType::Sine_EaseIn): return curveSineIn(t);
    case static_cast<int>(CurveType::Sine_EaseOut): return curveSineOut(t);
    case static_cast<int>(CurveType::Quad_EaseIn): return curveQuadIn(t);
    case static_cast<int>(CurveType::Quad_EaseOut): return curveQuadOut(t);
    case static_cast<int>(CurveType::Quad_EaseInOut): return curveQuadInOut(t);
    case static_cast<int>(CurveType::Cubic_EaseIn): return curveCubicIn(t);
    case static_cast<int>(CurveType::Cubic_EaseOut): return curveCubicOut(t);
    case static_cast<int>(CurveType::Cubic_EaseInOut): return curveCubicInOut(t);
    case static_cast<int>(CurveType::Quart_EaseIn): return curveQuartIn(t);
    case static_cast<int>(CurveType::Quart_EaseOut): return curveQuartOut(t);
    case static_cast<int>(CurveType::Quart_EaseInOut): return curveQuartInOut(t);
    case static_cast<int>(CurveType::Quint_EaseIn): return curveQuintIn(t);
    case static_cast<int>(CurveType::Quint_EaseOut): return curveQuintOut(t);
    case static_cast<int>(CurveType::Quint_EaseInOut): return curveQuintInOut(t);
    case static_cast<int>(CurveType::Expo_EaseIn): return curveExpoIn(t);
    case static_cast<int>(CurveType::Expo_EaseOut): return curveExpoOut(t);
    case static_cast<int>(CurveType::Expo_EaseInOut): return curveExpoInOut(t);
    case static_cast<int>(CurveType::Circ_EaseIn): return curveCircIn(t);
    case static_cast<int>(CurveType::Circ_EaseOut): return curveCircOut(t);
    case static_cast<int>(CurveType::Circ_EaseInOut): return curveCircInOut(t);
    // Only the pointer is tested; a non-null params must have a valid period in element 0.
    case static_cast<int>(CurveType::Elastic_EaseIn): return curveElasticIn(t, params ? params[0] : kDefaultPeriod);
    case static_cast<int>(CurveType::Elastic_EaseOut): return curveElasticOut(t, params ? params[0] : kDefaultPeriod);
    case static_cast<int>(CurveType::Elastic_EaseInOut): return curveElasticInOut(t, params ? params[0] : kDefaultPeriod);
    case static_cast<int>(CurveType::Back_EaseIn): return curveBackIn(t);
    case static_cast<int>(CurveType::Back_EaseOut): return curveBackOut(t);
    case static_cast<int>(CurveType::Back_EaseInOut): return curveBackInOut(t);
    case static_cast<int>(CurveType::Bounce_EaseIn): return curveBounceIn(t);
    case static_cast<int>(CurveType::Bounce_EaseOut): return curveBounceOut(t);
    case static_cast<int>(CurveType::Bounce_EaseInOut): return curveBounceInOut(t);
    default: return curveSineInOut(t);
    }
}

float curveLinear(float t) { return t; }

// The curve is one minus a quarter cosine wave: t = 0.5 gives 1 - 0.7071 = 0.2929.
float curveSineIn(float t) { return -1.0f * std::cos(t * kHalfPi) + 1.0f; }

float curveSineOut(float t) { return std::sin(t * kHalfPi); }

float curveSineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float curveQuadIn(float t) { return t * t; }

// This is curveQuadIn turned around both axes: t = 0.5 gives -0.5 * -1.5 = 0.75.
float curveQuadOut(float t) { return -1.0f * t * (t - 2.0f); }

// The in-out curves run the ease-in at double speed and half height up to t = 0.5, then its mirror
// image. Both halves must meet at 0.5. Here t = 0.75 gives u = 1.5, v = 0.5 and a result of 0.875.
float curveQuadInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u;
    // v runs from 0 to 1 here, while the higher powers below subtract 2 and work with -1 to 0.
    const float v = u - 1.0f;
    return -0.5f * (v * (v - 2.0f) - 1.0f);
}

float curveCubicIn(float t) { return t * t * t; }

float curveCubicOut(float t) {
    // Shifting t to -1..0 makes the cube rise from -1 to 0, so adding 1 lands on 0 and 1: t = 0.5
    // gives -0.125 + 1 = 0.875.
    const float v = t - 1.0f;
    return v * v * v + 1.0f;
}

float curveCubicInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u;
    const float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float curveQuartIn(float t) { return t * t * t * t; }

float curveQuartOut(float t) {
    const float v = t - 1.0f;
    // An even power loses the sign of v, so the result is negated, unlike in the cubic and quintic
    // curves: t = 0.5 gives -(0.0625 - 1) = 0.9375.
    return -(v * v * v * v - 1.0f);
}

float curveQuartInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float v = u - 2.0f;
    return -0.5f * (v * v * v * v - 2.0f);
}

float curveQuintIn(float t) { return t * t * t * t * t; }

float curveQuintOut(float t) {
    const float v = t - 1.0f;
    return v * v * v * v * v + 1.0f;
}

float curveQuintInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    const float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

// Without the test, t = 0 would give 2^-10 - 0.001, slightly below zero.
float curveExpoIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)) - 0.001f; }

// The formula reaches only 1 - 2^-10, about 0.999, at t = 1, so the end is returned exactly.
float curveExpoOut(float t) { return t == 1.0f ? 1.0f : -std::exp2(-10.0f * t) + 1.0f; }

// The ends come out as about 0.0005 and 0.9995; the halves meet at exactly 0.5.
float curveExpoInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
    return 0.5f * (-std::exp2(-10.0f * (u - 1.0f)) + 2.0f);
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond t = 1 the square root gets a negative
// argument and the result is NaN.
float curveCircIn(float t) { return -1.0f * (std::sqrt(1.0f - t * t) - 1.0f); }

float curveCircOut(float t) {
    const float v = t - 1.0f;
    return std::sqrt(1.0f - v * v);
}

float curveCircInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float curveElasticIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // A quarter-period shift puts the sine at -1 when t = 1, so the wave ends on 1. At t = 0 a
    // small remainder would be left, hence the early return above. The period is a divisor and
    // must not be zero.
    const float s = period / 4.0f;
    const float v = t - 1.0f;
    return -std::exp2(10.0f * v) * std::sin((v - s) * kPi * 2.0f / period);
}

float curveElasticOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) + 1.0f;
}

float curveElasticInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // A zero period is replaced by 0.45 before it is used as a divisor.
    if (period == 0.0f) period = kDefaultPeriod * 1.5f;
    const float s = period / 4.0f;
    // v runs from -1 to 1 and both branches give 0.5 at v = 0, so the swing grows up to the middle
    // and dies away after it.
    const float v = t * 2.0f - 1.0f;
    if (v < 0.0f) return -0.5f * std::exp2(10.0f * v) * std::sin((v - s) * kPi * 2.0f / period);
    return std::exp2(-10.0f * v) * std::sin((v - s) * kPi * 2.0f / period) * 0.5f + 1.0f;
}

// The negative term wins for small t, so the curve first dips to about -0.1 near t = 0.42 before
// rising to 1.
float curveBackIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

float curveBackOut(float t) {
    const float v = t - 1.0f;
    return v * v * ((kBackOvershoot + 1.0f) * v + kBackOvershoot) + 1.0f;
}

float curveBackInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((kBackOvershootInOut + 1.0f) * u - kBackOvershootInOut)) / 2.0f;
    const float v = u - 2.0f;
    return (v * v * ((kBackOvershootInOut + 1.0f) * v + kBackOvershootInOut)) / 2.0f + 1.0f;
}

float curveBounceTime(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        const float v = t - 1.5f / 2.75f;
        return 7.5625f * v * v + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float v = t - 2.25f / 2.75f;
        return 7.5625f * v * v + 0.9375f;
    }
    const float v = t - 2.625f / 2.75f;
    return 7.5625f * v * v + 0.984375f;
}

// Time and value are both reversed, so the small bounces come first: t = 0.5 gives 1 - 0.765625 =
// 0.234375.
float curveBounceIn(float t) { return 1.0f - curveBounceTime(1.0f - t); }

float curveBounceOut(float t) { return curveBounceTime(t); }

float curveBounceInOut(float t) {
    if (t < 0.5f) return (1.0f - curveBounceTime(1.0f - t * 2.0f)) * 0.5f;
    return curveBounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float curveCustom(float t, const float* params) {
    // Falling back to t makes a missing parameter array behave like curveLinear.
    if (!params) return t;
    const float u = 1.0f - t;
    return u * u * u * params[1] + 3.0f * t * u * u * params[3] + 3.0f * t * t * u * params[5] +
           t * t * t * params[7];
}

float curvePowerIn(float t, float rate) { return std::pow(t, rate); }

// This is the inverse of curvePowerIn for the same rate: t = 0.25 with rate 2 gives 0.5. The rate
// must not be zero.
float curvePowerOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float curvePowerInOut(float t, float rate) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    // The second half mirrors the first: t = 0.75 with rate 2 gives 1 - 0.5 * 0.25 = 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

// The same cubic as curveCustom with its control values passed directly; the result is a at t = 0
// and d at t = 1.
float curveBezier(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace engine
