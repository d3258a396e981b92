// The statistics labels' embedded glyph strip: it decodes, and its cells hold the figures where
// the char-map labels cut them (12 x 32 cells from ".").
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Alpha of pixel (x, y) of cell `ch`, y counted from the top of the image.
int alphaAt(const engine::Image& image, char ch, int x, int y)
{
    const int cell = ch - '.';
    const int px = cell * 12 + x;
    const int64_t offset = (static_cast<int64_t>(y) * image.getWidth() + px) * 4 + 3;
    return image.getData()[offset];
}

TEST(DirectorStatsImage, DecodesIntoCellsFromDotWithTheFiguresOfTheStatisticsTexts)
{
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    engine::Director::getFPSImageData(&data, &length);
    ASSERT_NE(data, nullptr);
    ASSERT_GT(length, 8u);

    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(data, static_cast<int64_t>(length)));
    EXPECT_GE(image.getWidth(), ('z' - '.' + 1) * 12) << "cells up to \"z\" for \"GL calls:\" and \"GL verts:\"";
    EXPECT_EQ(image.getHeight(), 32);
    ASSERT_EQ(image.getRenderFormat(), engine::PixelFormat::RGBA8888);

    // Figures differ where they should: "8" has its middle bar, "0" not; "1" has no left stroke.
    EXPECT_EQ(alphaAt(image, '8', 3, 16), 255);
    EXPECT_EQ(alphaAt(image, '0', 3, 16), 0);
    EXPECT_EQ(alphaAt(image, '0', 1, 10), 255);
    EXPECT_EQ(alphaAt(image, '1', 1, 10), 0);
    // The dot sits at the foot of its cell only.
    EXPECT_EQ(alphaAt(image, '.', 3, 25), 255);
    EXPECT_EQ(alphaAt(image, '.', 3, 10), 0);
    // Every character of the texts has a figure, and no figure touches its neighbours.
    for (char ch : std::string("./0123456789:GLaclsetrv")) {
        int marked = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 12; ++x) marked += alphaAt(image, ch, x, y) != 0;
        EXPECT_GT(marked, 0) << ch;
        for (int y = 0; y < 32; ++y) {
            EXPECT_EQ(alphaAt(image, ch, 0, y), 0) << ch;
            EXPECT_EQ(alphaAt(image, ch, 11, y), 0) << ch;
        }
    }
}

}  // namespace
