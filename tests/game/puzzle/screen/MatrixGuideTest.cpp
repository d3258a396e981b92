// The board guide's centre and focus scale.
#include "game/puzzle/screen/MatrixGuide.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of cell lists through the guide placement, with (5, 6) as the fallback centre. The
// expected scale on an axis is the farthest cell's distance from the centre divided by 128, plus
// 1. Cells (0, 0) and (256, 128) centre on (128, 64), so the scales are 2 and 1.5.
TEST(MatrixGuideTest, CentreIsTheAverageAndScaleCoversTheFarthestCell)
{
    const struct {
        const char* name;
        std::vector<engine::Vec2> cells;
        engine::Vec2 centre;
        engine::Vec2 scale;
    } cases[] = {
        { "no cells: the fallback at scale 1", {}, { 5, 6 }, { 1, 1 } },
        { "one cell", { { 40, 80 } }, { 40, 80 }, { 1, 1 } },
        { "two cells apart", { { 0, 0 }, { 256, 128 } }, { 128, 64 }, { 2, 1.5f } },
        { "a column", { { 10, 0 }, { 10, 100 }, { 10, 200 } }, { 10, 100 }, { 1, 100.0f / 128 + 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const matrixguide::Guide guide = matrixguide::place(c.cells, engine::Vec2(5, 6));
        EXPECT_FLOAT_EQ(guide.centre.x, c.centre.x);
        EXPECT_FLOAT_EQ(guide.centre.y, c.centre.y);
        EXPECT_FLOAT_EQ(guide.scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(guide.scale.y, c.scale.y);
    }
}

} // namespace
