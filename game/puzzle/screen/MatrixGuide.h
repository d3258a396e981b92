// Where a tutorial's board guide goes: the centre of the guided cells and the focus scale that
// covers them.
#pragma once

#include "engine/math/CCVec2.h"

#include <vector>

namespace matrixguide {

struct Guide {
    engine::Vec2 centre;
    engine::Vec2 scale { 1, 1 };
};

// centre = the average of the positions; per axis, scale = (the largest positive offset from
// the centre) / 128 + 1. No positions: the fallback centre at scale (1, 1).
Guide place(const std::vector<engine::Vec2>& positions, const engine::Vec2& fallbackCentre);

} // namespace matrixguide
