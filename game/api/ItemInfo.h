// ItemInfo: display names of reward commodities. Keeps no state.
#pragma once

#include <cstdint>
#include <string>

class ItemInfo {
public:
    ItemInfo() = default;
    virtual ~ItemInfo() = default;

    static ItemInfo* getInstance();

    // 1101: the gardening material paramId; 801: the character paramId; any other type: the
    // commodity record of the type itself. An empty string when the record is missing.
    const std::string& getItemName(int32_t commodityType, int32_t paramId) const;
};
