// How the fest rank-up dialog moves the own row from the previous rank to the new one: which
// row of the term's list turns blank, and whether the own row slides near the top, near the
// bottom of a full ranking, or the list scrolls under it. Lookups outside the position tables
// or the list give no slide, no blank and the list at its start. Main thread only.
#pragma once

#include "game/api/EventData.h"

#include <optional>
#include <vector>

namespace festrankup {

enum class Motion {
    SlideTop, // the new rank is 1-3: the own row slides up the top table
    SlideBottom, // from 97-99 to 95-99: the own row slides within the last rows
    Scroll, // the list scrolls from the previous rank to the new one
    None, // no row of the new rank: nothing moves
};

struct Plan {
    Motion motion = Motion::None;
    // The list index that turns blank; none without a row of the new rank.
    std::optional<std::size_t> blank;
    // The own row's y before and after a slide.
    float fromY = 0;
    float toY = 0;
    // Scroll: the first row (not the blank) of rank t or more, where t is the new rank + 20 when
    // the rise is larger than 20, else the previous rank; none leaves the offset as it is.
    std::optional<std::size_t> scrollFrom;
};

// y of the own row on the top table (ranks 1-5) and the bottom table (ranks 95-99).
std::optional<float> topY(int rank);
std::optional<float> bottomY(int rank);

Plan plan(int preRank, int nowRank, const std::vector<FestRankingData>& rows);

} // namespace festrankup
