/*
 * Answers price questions by joining the commodity table with the player's balances: a commodity
 * row names a currency and a price, the held helper reads that currency's balance, and the two are
 * compared. The gacha lookup works one step earlier and picks which commodity row prices a draw.
 * Without a player record, balances and draw counts read as zero.
 */
#include "game/api/CommodityInfo.h"

#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"

namespace {

// Tests hasPlayerData first because getPlayerData would create an empty record as a side effect of
// a mere price check.
const PlayerData* player()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

// The player's holding of a currency; false for a currency nothing holds.
bool held(int32_t priceType, bool allCurrencies, int64_t& out)
{
    const PlayerData* data = player();
    const int64_t ruby = data != nullptr ? data->getRuby() : 0;
    switch (priceType) {
    case CommodityInfo::PRICE_RUBY:
        out = ruby;
        return true;
    case CommodityInfo::PRICE_COIN:
        out = data != nullptr ? data->getCoin() : 0;
        return true;
    case CommodityInfo::PRICE_PAID_RUBY:
        // The ruby balance includes the free ones, so paid rubies are the difference: 120 in all
        // with 50 free leaves 70.
        out = ruby - (data != nullptr ? data->getFreeRuby() : 0);
        // The amount is written either way; the result tells whether the caller's currency set
        // covers it, which is how canAfford refuses paid rubies and gacha points.
        return allCurrencies;
    case CommodityInfo::PRICE_GACHA_POINT:
        out = data != nullptr ? data->getGachaPoint() : 0;
        return allCurrencies;
    default:
        return false;
    }
}

} // namespace

CommodityInfo* CommodityInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getCommodityInfo() : nullptr;
}

std::vector<const CommodityMast*> CommodityInfo::getCommodityListByType(int32_t type) const
{
    // The pointers are borrowed from the table, so they must not be kept across a master-data
    // ingest.
    std::vector<const CommodityMast*> rows;
    for (const auto& [id, row] : commodityMastMap)
        if (row->type == type)
            rows.push_back(row.get());
    return rows;
}

bool CommodityInfo::canAfford(int32_t commodityId, bool discounted) const
{
    const CommodityMast* row = getCommodityMast(commodityId);
    int64_t holding = 0;
    if (row == nullptr || !held(row->priceType, false, holding))
        return false;
    return holding >= (discounted ? row->discountPrice : row->price);
}

bool CommodityInfo::canAffordAll(int32_t commodityId, bool discounted, bool timesTen) const
{
    const CommodityMast* row = getCommodityMast(commodityId);
    int64_t holding = 0;
    if (row == nullptr || !held(row->priceType, true, holding))
        return false;
    // Widened before multiplying, since a price of 300,000,000 times ten would overflow 32 bits.
    const int64_t price = static_cast<int64_t>(discounted ? row->discountPrice : row->price) * (timesTen ? 10 : 1);
    return holding >= price;
}

const CommodityMast* CommodityInfo::getGachaCommodity(int32_t gachaId, bool withGachaPoints) const
{
    ClientState* state = ClientState::getInstance();
    const GachaMast* gacha = state != nullptr ? state->getGachaInfo()->gachaMastMap.find(gachaId) : nullptr;
    if (gacha == nullptr)
        return nullptr;
    int32_t commodityId = gacha->normalCommodityId;
    if (withGachaPoints) {
        commodityId = gacha->gachapoCommodityId;
    } else {
        const PlayerData* data = player();
        // A count of 0 selects the first-draw commodity and a count of 1 or more the normal one;
        // without a player record the count is 0.
        if ((data != nullptr ? data->getGachaCount(gachaId) : 0) < 1)
            commodityId = gacha->firstCommodityId;
    }
    return getCommodityMast(commodityId);
}
