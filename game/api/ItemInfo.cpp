/*
 * Turns a commodity type and parameter into a display name, with the type choosing which of three
 * master tables is searched.
 */
#include "game/api/ItemInfo.h"

#include "game/api/CommodityInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/QuroInfo.h"

ItemInfo* ItemInfo::getInstance()
{
    static ItemInfo instance;
    return &instance;
}

const std::string& ItemInfo::getItemName(int32_t commodityType, int32_t paramId) const
{
    // The name is returned by reference, so the fallback must be static; a local string would
    // dangle after the return.
    static const std::string empty;
    if (commodityType == 1101) {
        const GardeningInfo* gardening = GardeningInfo::getInstance();
        const GardeningMaterialMast* row = gardening ? gardening->gardeningMaterialMastMap.find(paramId) : nullptr;
        return row ? row->materialName : empty;
    }
    if (commodityType == 801) {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* row = quros ? quros->quroMastMap.find(paramId) : nullptr;
        return row ? row->quroName : empty;
    }
    // paramId plays no part here: type 500 with paramId 7 looks up row 500.
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* row = commodities ? commodities->commodityMastMap.find(commodityType) : nullptr;
    return row ? row->name : empty;
}
