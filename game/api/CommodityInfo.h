// CommodityInfo: the client's holder of the commodity table, and whether the player can afford a
// price.
#pragma once

#include "game/api/masters/CommodityInfoMasters.h"

#include <cstdint>
#include <vector>

class CommodityInfo : public CommodityInfoMasters {
public:
    // Currencies of a price.
    enum PriceType { PRICE_RUBY = 0, PRICE_PAID_RUBY = 1, PRICE_COIN = 10, PRICE_GACHA_POINT = 20 };

    CommodityInfo() = default;
    ~CommodityInfo() override = default;

    static CommodityInfo* getInstance();

    const CommodityMast* getCommodityMast(int32_t commodityId) const { return commodityMastMap.find(commodityId); }
    // In commodity id order.
    std::vector<const CommodityMast*> getCommodityListByType(int32_t type) const;
    // Rubies (free and paid) or coins against the price or the sale price; false for any other
    // currency and for an unknown commodity.
    bool canAfford(int32_t commodityId, bool discounted) const;
    // The same for every currency, ten times the price for a ten-draw.
    bool canAffordAll(int32_t commodityId, bool discounted, bool timesTen) const;
    // The commodity that prices one draw of a gacha: with gacha points, the first draw, or
    // the normal one; null when unknown.
    const CommodityMast* getGachaCommodity(int32_t gachaId, bool withGachaPoints) const;
};
