/*
 * Turns a rank change into numbers a dialog can animate and touches no display itself. plan()
 * first finds the row of the new rank and gives up with Motion::None without it, then tries the
 * top slide, the bottom slide and the scroll in that order. Both slides take their heights from
 * the two tables.
 */
#include "game/features/event/fest/FestRankUpPlan.h"

#include <algorithm>

namespace festrankup {

std::optional<float> topY(int rank)
{
    static const float ys[] = { 263, 145, 27, -91, -209 };
    if (rank < 1 || rank > 5)
        return std::nullopt;
    return ys[rank - 1];
}

std::optional<float> bottomY(int rank)
{
    static const float ys[] = { 209, 91, -27, -151, -323 };
    if (rank < 95 || rank > 99)
        return std::nullopt;
    return ys[rank - 95];
}

Plan plan(int preRank, int nowRank, const std::vector<FestRankingData>& rows)
{
    Plan result;
    const auto found
        = std::find_if(rows.begin(), rows.end(), [nowRank](const FestRankingData& row) { return row.rank == nowRank; });
    if (found == rows.end())
        return result;
    result.blank = static_cast<std::size_t>(found - rows.begin());
    if (nowRank >= 1 && nowRank <= 3) {
        result.motion = Motion::SlideTop;
        result.toY = *topY(nowRank);
        // A previous rank below 1 has no row on the table: the own row starts where it ends.
        result.fromY = preRank >= 1 ? *topY(std::min(preRank, 5)) : result.toY;
        return result;
    }
    // The range test on preRank also keeps its lookup inside the table, so only nowRank needs the
    // optional checked. From 98 to 96 the row moves from -151 to 91.
    if (bottomY(nowRank) && preRank >= 97 && preRank <= 99) {
        result.motion = Motion::SlideBottom;
        result.fromY = *bottomY(preRank);
        result.toY = *bottomY(nowRank);
        return result;
    }
    result.motion = Motion::Scroll;
    const int threshold = nowRank - preRank > 20 ? nowRank + 20 : preRank;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i != *result.blank && rows[i].rank >= threshold) {
            result.scrollFrom = i;
            break;
        }
    return result;
}

} // namespace festrankup
