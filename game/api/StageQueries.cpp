/*
 * Answers questions about a stage's contents by scanning the row lists the caller passes in,
 * without changing them or keeping state between calls. A null list counts as an empty one, so a
 * failed table lookup can be handed over as it is. The row pointers returned belong to the
 * caller's lists and are good only while those rows live. Only gimmickIdSet reaches beyond its
 * arguments, to the BossInfo holder, and it leaves out the bosses' gimmicks when there is no
 * holder.
 */
#include "game/api/StageQueries.h"

#include "game/api/BossInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/master/StageMissionMast.h"
#include "game/master/StageSetMast.h"
#include "game/master/StageSetWallMast.h"

namespace stagequery {

namespace {

constexpr int32_t kBossGimmickId = 99999;

// Without a property table, categories 0 and 1 match nothing and category 2 matches every row, so
// no row is lost to a caller that asks for all three.
bool keeps(SetFilter filter, int32_t gimmickId, const GimmickInfo* gimmicks)
{
    switch (filter) {
    case SetFilter::All:
        return true;
    case SetFilter::Empty:
        return gimmickId == 0;
    case SetFilter::Category0:
        return gimmicks && gimmicks->isCategory0(gimmickId);
    case SetFilter::Category1:
        return gimmicks && gimmicks->isCategory1(gimmickId);
    case SetFilter::Category2:
        return !gimmicks || gimmicks->isCategory2(gimmickId);
    }
    return false;
}

// Gimmicks 220-229 carry a second gimmick id in their value.
void addWithValue(std::set<int32_t>& ids, int32_t gimmickId, int32_t value)
{
    ids.insert(gimmickId);
    // Gimmick 223 with value 57 adds both 223 and 57; with value 0 it adds just 223.
    if (gimmickId >= 220 && gimmickId <= 229 && value >= 1)
        ids.insert(value);
}

} // namespace

std::vector<const StageSetMast*> filterSets(
    const MastList<StageSetMast>* sets, int32_t phase, SetFilter filter, const GimmickInfo* gimmicks)
{
    std::vector<const StageSetMast*> rows;
    if (!sets)
        return rows;
    for (const auto& row : *sets)
        if (row->phase == phase && keeps(filter, row->gimmickId, gimmicks))
            rows.push_back(row.get());
    return rows;
}

std::vector<const StageSetWallMast*> startWalls(const MastList<StageSetWallMast>* walls)
{
    std::vector<const StageSetWallMast*> rows;
    if (walls)
        for (const auto& row : *walls)
            if (row->phase == 1)
                rows.push_back(row.get());
    return rows;
}

bool hasBossMission(const MastList<StageMissionMast>* missions)
{
    if (missions)
        for (const auto& row : *missions)
            if (row->gimmickId == kBossGimmickId)
                return true;
    return false;
}

std::set<int32_t> gimmickIdSet(const MastList<StageSetMast>* sets, const MastList<StageSetWallMast>* walls,
    const MastList<StageAddGimmickMast>* addGimmicks)
{
    std::set<int32_t> ids;
    const BossInfo* bosses = BossInfo::getInstance();
    if (sets)
        for (const auto& row : *sets) {
            ids.insert(row->gimmickId);
            // A bossId of 0 means the row has no boss to look up.
            if (row->bossId != 0 && bosses)
                if (const MastList<BossAddGimmickMast>* added = bosses->getBossAddGimmickList(row->bossId))
                    for (const auto& gimmick : *added)
                        addWithValue(ids, gimmick->gimmickId, gimmick->value);
            addWithValue(ids, row->gimmickId, row->value);
        }
    for (const StageSetWallMast* wall : startWalls(walls))
        ids.insert(wall->gimmickId);
    if (addGimmicks)
        for (const auto& row : *addGimmicks)
            addWithValue(ids, row->gimmickId, row->value);
    return ids;
}

bool isDelayElapsed(int64_t startDateMs, int32_t days, int32_t hours, int64_t nowMs)
{
    // Without a delay the start date is not looked at, so the answer is true even before the
    // start.
    if (days == 0 && hours == 0)
        return true;
    // On a calendar without daylight saving (UTC+9), adding days to the day of the month and
    // hours to the hour and normalising is the same as adding their seconds; the shift to
    // UTC+9 and back cancels out.
    constexpr int64_t kUtc9 = 32400;
    const int64_t local = startDateMs / 1000 + kUtc9;
    // A start of 0 ms with 1 day and 2 hours gives 86400 + 7200 = 93600, so the answer is still
    // false at 93600000 ms and turns true at 93601000.
    const int64_t opens = local + static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 - kUtc9;
    return opens < nowMs / 1000;
}

} // namespace stagequery
