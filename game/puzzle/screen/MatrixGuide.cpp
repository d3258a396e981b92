/*
 * Averages the cell positions, then measures offsets from that average in a second pass; an empty
 * list returns early, before the division by its size.
 */
#include "game/puzzle/screen/MatrixGuide.h"

#include <algorithm>

namespace matrixguide {

Guide place(const std::vector<engine::Vec2>& positions, const engine::Vec2& fallbackCentre)
{
    Guide guide;
    if (positions.empty()) {
        guide.centre = fallbackCentre;
        return guide;
    }
    engine::Vec2 sum;
    for (const engine::Vec2& p : positions)
        sum += p;
    guide.centre = sum / static_cast<float>(positions.size());
    float mx = 0;
    float my = 0;
    for (const engine::Vec2& p : positions) {
        mx = std::max(mx, p.x - guide.centre.x);
        my = std::max(my, p.y - guide.centre.y);
    }
    // Positions at x 0 and 256 average to 128, so mx is 128 and the x scale is 2.
    guide.scale = engine::Vec2(mx / 128.0f + 1.0f, my / 128.0f + 1.0f);
    return guide;
}

} // namespace matrixguide
