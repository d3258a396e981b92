// BossInfo: the client's holder of the boss table and the bosses' added-gimmick table.
#pragma once

#include "game/api/masters/BossInfoMasters.h"

#include <cstdint>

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
};
