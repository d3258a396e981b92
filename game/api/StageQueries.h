// Stage-content queries shared by the normal stage tables (StageInfo) and the event stage
// tables (EventStageInfo): both hold their rows as the same record classes.
#pragma once

#include "game/master/MastContainers.h"

#include <cstdint>
#include <set>
#include <vector>

class GimmickInfo;
class StageAddGimmickMast;
class StageMissionMast;
class StageSetMast;
class StageSetWallMast;

namespace stagequery {

// Which set rows a query keeps.
enum class SetFilter {
    All, // every row
    Category0, // gimmick of category 0 in the property table
    Category1, // category 1
    Category2, // category 2, or a gimmick id the table does not list
    Empty, // gimmick id 0: a cell left empty
};

// The rows of one phase that pass the filter, in row order. A null list gives nothing.
std::vector<const StageSetMast*> filterSets(
    const MastList<StageSetMast>* sets, int32_t phase, SetFilter filter, const GimmickInfo* gimmicks);
// The wall rows of phase 1, in row order.
std::vector<const StageSetWallMast*> startWalls(const MastList<StageSetWallMast>* walls);
// A mission row counts the boss (gimmick id 99999).
bool hasBossMission(const MastList<StageMissionMast>* missions);
// Every gimmick id the stage can show: set rows (with their bosses' added gimmicks), walls of
// phase 1, added gimmicks; for ids 220-229 a positive value is a gimmick id as well.
std::set<int32_t> gimmickIdSet(const MastList<StageSetMast>* sets, const MastList<StageSetWallMast>* walls,
    const MastList<StageAddGimmickMast>* addGimmicks);

// Whether a stage's open delay has passed: both delays 0, or the sub-event's start moved by the
// days and hours on the UTC+9 calendar lies strictly before now (whole seconds both).
bool isDelayElapsed(int64_t startDateMs, int32_t days, int32_t hours, int64_t nowMs);

} // namespace stagequery
