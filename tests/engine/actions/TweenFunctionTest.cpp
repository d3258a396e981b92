// The easing curves: values at both ends and inside, the dispatcher numbering, and the parameterised
// curves. Expected values were computed independently in double precision.
#include "engine/actions/CCTweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace engine;

namespace {

// The three wrappers fix the period at 0.3 so that the elastic curves fit the one-argument pointer
// in the table. The same 0.3 must be the dispatcher's default, because the test compares both
// results for exact equality when no parameters are passed.
float elasticInDefault(float t) { return curveElasticIn(t, 0.3f); }
float elasticOutDefault(float t) { return curveElasticOut(t, 0.3f); }
float elasticInOutDefault(float t) { return curveElasticInOut(t, 0.3f); }

// Columns: name, dispatcher number, curve, values at t = 0, 0.25, 0.5, 0.75, 1.
struct CurveCase {
    const char* name;
    int type;
    // A plain function pointer, so a curve that needs a second argument has to go through a
    // wrapper.
    float (*curve)(float);
    float values[5];
};

// Lets GoogleTest show the curve's name in a failure message instead of the bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* out)
{
    *out << c.name;
}

// Not each curve hits 0 and 1 exactly. ExpoIn ends at 0.999 because 0.001 is taken off its power
// of two: at 0.25 it gives 2^-7.5 - 0.001 = 0.004524. ExpoInOut has no special ends and runs from
// 2^-11 to 1 - 2^-11. Back and elastic rows leave the range 0 to 1 on purpose. An out curve
// mirrors its in curve: BounceIn at 0.5 is 1 - 0.765625 = 0.234375.
const CurveCase kCurves[] = {
    {"Linear", 0, curveLinear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"SineIn", 1, curveSineIn, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {"SineOut", 2, curveSineOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"SineInOut", 3, curveSineInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"QuadIn", 4, curveQuadIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"QuadOut", 5, curveQuadOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"QuadInOut", 6, curveQuadInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"CubicIn", 7, curveCubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"CubicOut", 8, curveCubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"CubicInOut", 9, curveCubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"QuartIn", 10, curveQuartIn, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {"QuartOut", 11, curveQuartOut, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {"QuartInOut", 12, curveQuartInOut, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {"QuintIn", 13, curveQuintIn, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {"QuintOut", 14, curveQuintOut, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {"QuintInOut", 15, curveQuintInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"ExpoIn", 16, curveExpoIn, {0, 0.004524272f, 0.03025f, 0.1757767f, 0.999f}},
    {"ExpoOut", 17, curveExpoOut, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"ExpoInOut", 18, curveExpoInOut, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951171875f}},
    {"CircIn", 19, curveCircIn, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {"CircOut", 20, curveCircOut, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {"CircInOut", 21, curveCircInOut, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {"ElasticIn", 22, elasticInDefault, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"ElasticOut", 23, elasticOutDefault, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"ElasticInOut", 24, elasticInOutDefault, {0, -0.0078125f, 0.5f, 1.007812f, 1}},
    {"BackIn", 25, curveBackIn, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {"BackOut", 26, curveBackOut, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {"BackInOut", 27, curveBackInOut, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {"BounceIn", 28, curveBounceIn, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {"BounceOut", 29, curveBounceOut, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {"BounceInOut", 30, curveBounceInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

class CurveTest : public testing::TestWithParam<CurveCase> {};

} // namespace

TEST_P(CurveTest, ValuesAtEndsAndInside) {
    const CurveCase& c = GetParam();
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        // The tolerance covers the table's seven or so digits and the rounding of float
        // arithmetic.
        EXPECT_NEAR(c.curve(ts[i]), c.values[i], 2e-6f) << "t = " << ts[i];
        // Exact equality holds because the dispatcher must reach the same function with the same
        // default period; a wrong number in its switch shows up here.
        EXPECT_EQ(curveByType(ts[i], c.type, nullptr), c.curve(ts[i])) << "t = " << ts[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Easing, CurveTest, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<CurveCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(CurveEnds, ExactWhereTheCurveSpecialCasesThem) {
    // The bare formula would give 2^-10 - 0.001, slightly below 0, so the exact 0 proves that the
    // start is handled apart.
    EXPECT_EQ(curveExpoIn(0.0f), 0.0f);
    EXPECT_EQ(curveExpoOut(1.0f), 1.0f);
    // Written as the same float subtraction the curve ends with, since the literal 0.999f could
    // differ in the last bit.
    EXPECT_EQ(curveExpoIn(1.0f), 1.0f - 0.001f);
    for (float t : {0.0f, 1.0f}) {
        // With period 0 the ends must be returned before anything is divided by the period; inside
        // the range the in and out forms give NaN.
        EXPECT_EQ(curveElasticIn(t, 0.0f), t);
        EXPECT_EQ(curveElasticOut(t, 0.0f), t);
        EXPECT_EQ(curveElasticInOut(t, 0.0f), t);
    }
}

// Scans t in steps of 0.01 for the lowest point of the curve, which lies near -0.1 at about t =
// 0.42.
TEST(CurveOvershoot, BackDipsBelowZero) {
    float lowest = 1.0f;
    float lowestAt = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        // Derived from the integer each time, so rounding errors do not add up over the hundred
        // steps.
        const float t = static_cast<float>(i) / 100.0f;
        if (curveBackIn(t) < lowest) {
            lowest = curveBackIn(t);
            lowestAt = t;
        }
    }
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    // Slightly more than one grid step, so a neighbouring sample may win the search.
    EXPECT_NEAR(lowestAt, 0.42f, 0.011f);
}

// The literal 0.45000002f is one float step above 0.45f and equals 0.3f * 1.5f in float
// arithmetic; the exact comparison needs that very value.
TEST(CurveElastic, PeriodZero) {
    // Only the in-out form substitutes a period for 0.
    EXPECT_EQ(curveElasticInOut(0.3f, 0.0f), curveElasticInOut(0.3f, 0.45000002f));
    // Dividing by the zero period sends infinity into the sine, which yields NaN. NaN equals
    // nothing, itself included, so isnan has to be asked.
    EXPECT_TRUE(std::isnan(curveElasticIn(0.3f, 0.0f)));
    EXPECT_TRUE(std::isnan(curveElasticOut(0.3f, 0.0f)));
    const float period = 0.5f;
    // The dispatcher reads the elastic period from the first parameter, here 0.5 in place of the
    // default.
    EXPECT_EQ(curveByType(0.3f, 23, &period), curveElasticOut(0.3f, 0.5f));
}

TEST(CurveDispatch, UnknownNumbersAndCustom) {
    EXPECT_EQ(curveByType(0.5f, 3, nullptr), 0.5f);
    // Numbers outside the table fall back to the sine in-out curve, not to the linear one: at 0.3
    // it gives about 0.206, so the two cannot be confused.
    EXPECT_EQ(curveByType(0.3f, 99, nullptr), curveSineInOut(0.3f));
    EXPECT_EQ(curveByType(0.3f, -2, nullptr), curveSineInOut(0.3f));
    // Custom without parameters returns t unchanged.
    EXPECT_EQ(curveByType(0.3f, -1, nullptr), 0.3f);
    // Custom reads the odd slots: (1 - t)^3 * 0 + 3t(1 - t)^2 * 1 + 3t^2(1 - t) * 1 + t^3 * 1 at t = 0.5.
    const float params[8] = {9, 0, 9, 1, 9, 1, 9, 1};
    // The 9s in the even slots would show in the result if they were read: 0 + 0.375 + 0.375 +
    // 0.125 = 0.875.
    EXPECT_FLOAT_EQ(curveByType(0.5f, -1, params), 0.875f);
    EXPECT_FLOAT_EQ(curveCustom(0.5f, params), 0.875f);
}

TEST(CurveRate, PowerCurves) {
    EXPECT_FLOAT_EQ(curvePowerIn(0.5f, 2.0f), 0.25f);
    // The out form raises t to 1 / rate: 0.25^(1/2) = 0.5.
    EXPECT_FLOAT_EQ(curvePowerOut(0.25f, 2.0f), 0.5f);
    // Each half works on 2t: 0.5 * 0.5^2 = 0.125 here, and 1 - 0.5 * (2 - 1.5)^2 = 0.875 for t =
    // 0.75.
    EXPECT_FLOAT_EQ(curvePowerInOut(0.25f, 2.0f), 0.125f);
    EXPECT_FLOAT_EQ(curvePowerInOut(0.75f, 2.0f), 0.875f);
    EXPECT_EQ(curvePowerInOut(1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(curveBezier(0, 1, 1, 1, 0.5f), 0.875f);
    // At the ends the weights of the other three points are exactly 0, so large inner points such
    // as 5 and 7 leave no trace.
    EXPECT_EQ(curveBezier(0.2f, 5, 7, 0.9f, 0.0f), 0.2f);
    EXPECT_EQ(curveBezier(0.2f, 5, 7, 0.9f, 1.0f), 0.9f);
}
