// GimmickInfo: the client's holder of the super-piece boss factor table, beside the gimmick
// property table (not master data; the puzzle gimmicks fill it). The stage queries ask it for a
// gimmick id's category.
#pragma once

#include "game/api/masters/GimmickInfoMasters.h"

#include <cstdint>
#include <map>

class GimmickInfo : public GimmickInfoMasters {
public:
    GimmickInfo() = default;
    ~GimmickInfo() override = default;

    static GimmickInfo* getInstance();

    // The category of a gimmick id in the property table.
    void setCategory(int32_t gimmickId, int32_t category) { _categories[gimmickId] = category; }
    // Category 0 / 1: false for an id the property table does not list.
    bool isCategory0(int32_t gimmickId) const { return categoryIs(gimmickId, 0, false); }
    bool isCategory1(int32_t gimmickId) const { return categoryIs(gimmickId, 1, false); }
    // Category 2: also true for an id the property table does not list.
    bool isCategory2(int32_t gimmickId) const { return categoryIs(gimmickId, 2, true); }

private:
    bool categoryIs(int32_t gimmickId, int32_t category, bool unlisted) const
    {
        const auto it = _categories.find(gimmickId);
        return it == _categories.end() ? unlisted : it->second == category;
    }

    std::map<int32_t, int32_t> _categories;
};
