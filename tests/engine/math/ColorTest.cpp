// Colour records: truncating conversions, the direction-dependent comparisons, constants and layouts.
#include "engine/math/CCTypes.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace engine;

TEST(ColorConversion, FloatToByteTruncatesAndWraps) {
    EXPECT_EQ(Color4B(Color4F(1, 0.5f, 0, 1)), Color4B(255, 127, 0, 255));
    EXPECT_EQ(Color4B(Color4F(0.999f, 0, 0, 0)).r, 254);
    EXPECT_EQ(Color4B(Color4F(2.0f, -0.002f, 0, 0)).r, 254); // 510 & 0xFF
    EXPECT_EQ(Color4B(Color4F(2.0f, -0.002f, 0, 0)).g, 0);   // -0.51 truncates to 0
    EXPECT_EQ(Color3B(Color4F(0.5f, 0.25f, 1, 0)), Color3B(127, 63, 255));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
    EXPECT_EQ(Color4B(Color3B(1, 2, 3), 9), Color4B(1, 2, 3, 9));

    const Color4F f(Color4B(255, 0, 51, 255));
    EXPECT_EQ(f, Color4F(1, 0, 0.2f, 1));
    EXPECT_EQ(Color4F(Color3B(255, 255, 0), 0.5f), Color4F(1, 1, 0, 0.5f));
    EXPECT_EQ(Color4B(), Color4B(0, 0, 0, 0));
}

TEST(ColorComparison, ByteFloatDirectionsDiffer) {
    EXPECT_TRUE(Color4F(0.5f, 0.5f, 0.5f, 1) == Color3B(127, 127, 127));
    EXPECT_FALSE(Color3B(127, 127, 127) == Color4F(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color3B(127, 127, 127) != Color4F(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color3B(255, 0, 255) == Color4F(1, 0, 1, 1));
    EXPECT_FALSE(Color3B(255, 0, 255) == Color4F(1, 0, 1, 0.99f));
    EXPECT_FALSE(Color4F(1, 0, 1, 0.99f) == Color3B(255, 0, 255));

    EXPECT_TRUE(Color4B(127, 0, 0, 255) == Color4F(0.5f, 0, 0, 1));
    EXPECT_FALSE(Color4F(0.5f, 0, 0, 1) == Color4B(127, 0, 0, 255));
    EXPECT_TRUE(Color4F(0.2f, 0, 0, 1) == Color4B(51, 0, 0, 255));
}

TEST(ColorComparison, ThreeAndFourBytesNeedOpaqueAlpha) {
    EXPECT_TRUE(Color3B(1, 2, 3) == Color4B(1, 2, 3, 255));
    EXPECT_TRUE(Color4B(1, 2, 3, 255) == Color3B(1, 2, 3));
    EXPECT_FALSE(Color3B(1, 2, 3) == Color4B(1, 2, 3, 254));
    EXPECT_FALSE(Color4B(1, 2, 3, 254) == Color3B(1, 2, 3));
    EXPECT_TRUE(Color4B(1, 2, 3, 254) != Color3B(1, 2, 3));
}

TEST(ColorConstants, ByteAndFloatSetsAreDistinct) {
    EXPECT_EQ(Color3B::ORANGE, Color3B(255, 127, 0));
    EXPECT_EQ(Color4B::GRAY, Color4B(166, 166, 166, 255));
    EXPECT_EQ(Color4F::ORANGE, Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(Color4F::GRAY, Color4F(0.65f, 0.65f, 0.65f, 1));
    EXPECT_EQ(Color4B::BLACK.a, 255);
    EXPECT_EQ(Color3B::MAGENTA, Color4B::MAGENTA);
}

TEST(BlendFuncTest, GlFactors) {
    EXPECT_EQ(BlendFunc::DISABLE, (BlendFunc{1, 0}));
    EXPECT_EQ(BlendFunc::ALPHA_PREMULTIPLIED, (BlendFunc{1, 0x303}));
    EXPECT_EQ(BlendFunc::ALPHA_NON_PREMULTIPLIED, (BlendFunc{0x302, 0x303}));
    EXPECT_EQ(BlendFunc::ADDITIVE, (BlendFunc{0x302, 1}));
}

TEST(VertexRecords, GpuLayout) {
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, bl), 24u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, tr), 48u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, br), 72u);
    EXPECT_TRUE(STRING_EMPTY.empty());
}
