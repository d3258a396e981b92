// BossInfo: the client's holder of the boss table and the bosses' added-gimmick table.
#pragma once

#include "game/api/masters/BossInfoMasters.h"

#include <cstdint>
#include <utility>

class BossInfo : public BossInfoMasters {
public:
    BossInfo() = default;
    ~BossInfo() override = default;

    static BossInfo* getInstance();

    const BossMast* getBossMast(int32_t bossId) const { return bossMastMap.find(bossId); }
    // The boss's added-gimmick rows in row order, or null.
    const MastList<BossAddGimmickMast>* getBossAddGimmickList(int32_t bossId) const
    {
        return bossAddGimmickMastMap.find(bossId);
    }
    // Takes the row in place of the one its boss id holds; nothing for null.
    void setBossMast(BossMast* row)
    {
        if (row)
            bossMastMap.replace(row);
    }
    // Takes the rows in place of the boss's list.
    void setBossAddGimmickList(int32_t bossId, MastList<BossAddGimmickMast> rows)
    {
        bossAddGimmickMastMap.replace(bossId, std::move(rows));
    }
    // Deletes every row of both tables.
    void clear() { clearMasterData(); }
};
