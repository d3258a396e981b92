// The sample data's commodity rows as some play-screen tests want them.
#pragma once

#include "game/api/CommodityInfo.h"
#include "game/master/CommodityMast.h"

#include <vector>

namespace puzzletest {

// The sample data's campaign continues (211-214) taken out of the client's table again.
inline void dropCampaignContinueRows()
{
    auto& table = CommodityInfo::getInstance()->commodityMastMap;
    std::vector<CommodityMast*> kept;
    for (const auto& [id, row] : table)
        if (id < 211 || id > 214)
            kept.push_back(new CommodityMast(*row));
    table.clear();
    for (CommodityMast* row : kept)
        table.add(row);
}

} // namespace puzzletest
