// CommodityInfo: the client's holder of the commodity table.
#pragma once

#include "game/api/masters/CommodityInfoMasters.h"

#include <cstdint>

class CommodityInfo : public CommodityInfoMasters {
public:
    CommodityInfo() = default;
    ~CommodityInfo() override = default;

    static CommodityInfo* getInstance();

    const CommodityMast* getCommodityMast(int32_t commodityId) const { return commodityMastMap.find(commodityId); }
};
