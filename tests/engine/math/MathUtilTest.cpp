// MathUtil: smoothing, interpolation and the aliasing-safe matrix loops.
#include "engine/math/CCMathUtil.h"

#include <gtest/gtest.h>

using engine::MathUtil;

TEST(MathUtilSmooth, ResponseAndRiseFall) {
    float x = 0.0f;
    MathUtil::smooth(&x, 10.0f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    MathUtil::smooth(&x, 10.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);

    // Rising uses the rise time, falling the fall time.
    float up = 0.0f;
    MathUtil::smooth(&up, 10.0f, 1.0f, 1.0f, 9.0f);
    EXPECT_FLOAT_EQ(up, 5.0f);
    float down = 10.0f;
    MathUtil::smooth(&down, 0.0f, 1.0f, 1.0f, 9.0f);
    EXPECT_FLOAT_EQ(down, 9.0f);
}

TEST(MathUtilLerp, Endpoints) {
    EXPECT_EQ(MathUtil::lerp(2.0f, 6.0f, 0.0f), 2.0f);
    EXPECT_EQ(MathUtil::lerp(2.0f, 6.0f, 1.0f), 6.0f);
    EXPECT_EQ(MathUtil::lerp(2.0f, 6.0f, 0.25f), 3.0f);
}

TEST(MathUtilMatrix, TransposeAndTransformAlias) {
    float m[16];
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
    MathUtil::transposeMatrix(m, m);
    EXPECT_EQ(m[1], 4.0f);
    EXPECT_EQ(m[4], 1.0f);
    EXPECT_EQ(m[15], 15.0f);

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    float v[4] = {1, 2, 3, 1};
    MathUtil::transformVec4(identity, v, v);
    EXPECT_EQ(v[0], 6.0f);
    EXPECT_EQ(v[1], 8.0f);
    EXPECT_EQ(v[2], 10.0f);
    EXPECT_EQ(v[3], 1.0f);

    float a[3] = {1, 0, 0};
    const float b[3] = {0, 1, 0};
    MathUtil::crossVec3(a, b, a);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(a[2], 1.0f);
}
