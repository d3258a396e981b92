// The easing curves: pure functions of a normalised time t (normally 0..1), and a dispatcher that
// picks one by number. Back, elastic and custom curves leave 0..1 on purpose.
#pragma once

namespace engine {

enum class CurveType : int {
    CustomEasing = -1,
    Linear = 0,
    Sine_EaseIn,
    Sine_EaseOut,
    Sine_EaseInOut,
    Quad_EaseIn,
    Quad_EaseOut,
    Quad_EaseInOut,
    Cubic_EaseIn,
    Cubic_EaseOut,
    Cubic_EaseInOut,
    Quart_EaseIn,
    Quart_EaseOut,
    Quart_EaseInOut,
    Quint_EaseIn,
    Quint_EaseOut,
    Quint_EaseInOut,
    Expo_EaseIn,
    Expo_EaseOut,
    Expo_EaseInOut,
    Circ_EaseIn,
    Circ_EaseOut,
    Circ_EaseInOut,
    Elastic_EaseIn,
    Elastic_EaseOut,
    Elastic_EaseInOut,
    Back_EaseIn,
    Back_EaseOut,
    Back_EaseInOut,
    Bounce_EaseIn,
    Bounce_EaseOut,
    Bounce_EaseInOut,
};

// Elastic curves read their period from params[0] (0.3 without params); CustomEasing reads the
// cubic's control values from params[1], [3], [5], [7]. Unknown numbers give curveSineInOut.
// `type` is a CurveType number.
float curveByType(float t, int type, const float* params);

float curveLinear(float t);
float curveSineIn(float t);
float curveSineOut(float t);
float curveSineInOut(float t);
float curveQuadIn(float t);
float curveQuadOut(float t);
float curveQuadInOut(float t);
float curveCubicIn(float t);
float curveCubicOut(float t);
float curveCubicInOut(float t);
float curveQuartIn(float t);
float curveQuartOut(float t);
float curveQuartInOut(float t);
float curveQuintIn(float t);
float curveQuintOut(float t);
float curveQuintInOut(float t);
// NOTE: curveExpoIn(1) is 0.999 and curveExpoInOut has no exact ends; eased actions stop short.
float curveExpoIn(float t);
float curveExpoOut(float t);
float curveExpoInOut(float t);
float curveCircIn(float t);
float curveCircOut(float t);
float curveCircInOut(float t);
float curveElasticIn(float t, float period);
float curveElasticOut(float t, float period);
float curveElasticInOut(float t, float period);
float curveBackIn(float t);
float curveBackOut(float t);
float curveBackInOut(float t);
float curveBounceTime(float t);
float curveBounceIn(float t);
float curveBounceOut(float t);
float curveBounceInOut(float t);
// A cubic Bezier with control values params[1], [3], [5], [7]; t itself without params.
float curveCustom(float t, const float* params);

float curvePowerIn(float t, float rate);
float curvePowerOut(float t, float rate);
float curvePowerInOut(float t, float rate);
float curveBezier(float a, float b, float c, float d, float t);

} // namespace engine
