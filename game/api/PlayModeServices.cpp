// The normal tables' answers to the stage-content lookups, for services that do not pick by mode.
#include "game/api/PlayModeServices.h"

#include "game/api/StageInfo.h"

// Without a StageInfo instance the answer is null, so callers must check the pointer before they
// walk the list.
const MastList<StageSetMast>* PlayModeServices::getStageSetMastList(int32_t stageId)
{
    // The instance is looked up again on each call and not kept, so tables that appear after this
    // object was built are still found.
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageSetMastList(stageId) : nullptr;
}

// Follows the null rule of getStageSetMastList.
const MastList<StageAddGimmickMast>* PlayModeServices::getStageAddGimmickMast(int32_t stageId)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageAddGimmickMast(stageId) : nullptr;
}

// The vector lookups answer an empty vector where the list lookups answer null. A caller can loop
// over the result unchecked, but cannot tell absent tables from a stage without rows.
std::vector<const StageSetMast*> PlayModeServices::getStageInitMast(int32_t stageId)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageInitMast(stageId) : std::vector<const StageSetMast*> {};
}

// The phase goes to StageInfo as given; no range check happens here.
std::vector<const StageSetMast*> PlayModeServices::getStageQuroMast(int32_t stageId, int32_t phase)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageQuroMast(stageId, phase) : std::vector<const StageSetMast*> {};
}

std::vector<const StageSetMast*> PlayModeServices::getStageSetMastForStart(int32_t stageId)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageSetMastForStart(stageId) : std::vector<const StageSetMast*> {};
}

std::vector<const StageSetMast*> PlayModeServices::getStageSetMast(int32_t stageId, int32_t phase)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageSetMast(stageId, phase) : std::vector<const StageSetMast*> {};
}

std::vector<const StageSetMast*> PlayModeServices::getStageSetEmptyMast(int32_t stageId)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageSetEmptyMast(stageId) : std::vector<const StageSetMast*> {};
}

std::vector<const StageSetWallMast*> PlayModeServices::getStageSetWallMastForStart(int32_t stageId)
{
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->getStageSetWallMastForStart(stageId) : std::vector<const StageSetWallMast*> {};
}

// Without tables each item kind counts as disabled.
bool PlayModeServices::isStageItemEnabled(int32_t stageId, int32_t kind)
{
    const StageInfo* stages = StageInfo::getInstance();
    // The null test must stay on the left: && stops there, so the call is not made through a null
    // pointer.
    return stages != nullptr && stages->isStageItemEnabled(stageId, kind);
}
