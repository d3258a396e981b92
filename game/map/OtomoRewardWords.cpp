#include "game/map/OtomoRewardWords.h"

#include "game/api/CommodityInfo.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

namespace otomoreward {

std::string words(int rewardCommodityId)
{
    const uirole::TextSource& texts = uirole::textSource();
    if (rewardCommodityId == kBoost)
        return uitext::format(texts.getText("LS_TEXT_OTOMO_REWARD_BOOST"), { kBoostMinutes });
    // The clovers run as long as the commodity's own period: 15 or 30 minutes.
    if (rewardCommodityId == 109 || rewardCommodityId == 110)
        return uitext::format(texts.getText("LS_TEXT_OTOMO_REWARD_CLOVER"), { rewardCommodityId == 109 ? 15 : 30 });
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    auto nameOf = [commodities](int id) {
        const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(id) : nullptr;
        return row != nullptr ? row->name : std::string();
    };
    // A free item's reward: the item's id and its minutes (5, 15, 30 or 60) written together.
    const int item = rewardCommodityId / 100;
    const int minutes = rewardCommodityId % 100;
    const bool freeItem = (item >= 301 && item <= 304) || (item >= 401 && item <= 403);
    if (freeItem && (minutes == 5 || minutes == 15 || minutes == 30 || minutes == 60) && !nameOf(item).empty())
        return uitext::format(texts.getText("LS_TEXT_OTOMO_REWARD_FREE_ITEM"), { nameOf(item), minutes });
    return nameOf(rewardCommodityId);
}

} // namespace otomoreward
