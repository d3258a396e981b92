/*
 * Joins the dinner master tables with the player's own state to answer which stage comes next, how
 * many stars are won and which mission rewards wait. Stars are not stored: they follow from how
 * many challenges a stage still lists as open. Stage records, open challenges and mission progress
 * have to be filled in first, and updateLevel then derives the highest cleared and the current
 * stage from the records. Lookups hand out pointers into the held containers, with null for no
 * entry, so a stage record's pointer lasts only until that vector grows or is cleared.
 */
#include "game/api/DinnerInfo.h"

#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"

#include <algorithm>

DinnerInfo* DinnerInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDinnerInfo() : nullptr;
}

// Reuses the const lookup; the cast only takes back the const which that lookup added, since this
// method is non-const and the held records may be changed.
DinnerStageRecord* DinnerInfo::findStageRecord(int32_t stageId)
{
    return const_cast<DinnerStageRecord*>(findStageProgress(stageId));
}

void DinnerInfo::addStageChallengeId(int32_t stageId, int32_t challengeId)
{
    // Indexing makes an empty list for a stage met for the first time. The search keeps a repeated
    // id out, because stars are counted from the list's size and a double entry would cost a
    // second star.
    std::vector<int32_t>& open = _openChallenges[stageId];
    if (std::find(open.begin(), open.end(), challengeId) == open.end())
        open.push_back(challengeId);
}

int32_t DinnerInfo::getClearedStarCount(int32_t stageId) const
{
    // Has to come before the list lookup: a stage never played has no list either and would
    // otherwise read as three stars.
    if (findStageProgress(stageId) == nullptr)
        return 0;
    const auto it = _openChallenges.find(stageId);
    if (it == _openChallenges.end())
        return 3;
    // Two open challenges give 3 - 2 = 1 star, and four are held at 0. The cast comes before the
    // subtraction so that it is done in signed numbers and can go below zero for max to catch.
    return std::max(0, 3 - static_cast<int32_t>(it->second.size()));
}

std::vector<const StageMast*> DinnerInfo::getStageListByArea(int32_t areaId) const
{
    std::vector<const StageMast*> rows;
    for (const auto& [stageId, row] : dinnerStageMastMap)
        if (row->mapId == areaId)
            rows.push_back(row.get());
    return rows;
}

const StageMast* DinnerInfo::getNextStageMast(int32_t stageId) const
{
    // Ids run on by one, so the next row in id order is stageId + 1; a gap in a table skips
    // to the row after it rather than ending the chain.
    for (const auto& [id, row] : dinnerStageMastMap)
        if (id > stageId)
            return row.get();
    // Reached when no id is greater than stageId. With rows 1, 2 and 4, asking for 2 gives row 4
    // and asking for 4 ends here.
    return nullptr;
}

bool DinnerInfo::isLastStageOfMap(int32_t stageId) const
{
    const StageMast* next = getNextStageMast(stageId);
    if (!next)
        return true;
    const StageMast* stage = findStageMast(stageId);
    // An id without a row of its own counts as last, as there is no map to compare with the next
    // row's.
    return !stage || next->mapId != stage->mapId;
}

const DinnerStageStarChallengeMast* DinnerInfo::findStarChallengeMast(int32_t stageId, int32_t challengeId) const
{
    if (const MastList<DinnerStageStarChallengeMast>* rows = getStageChallengeList(stageId))
        for (const auto& row : *rows)
            if (row && row->challengeId == challengeId)
                return row.get();
    return nullptr;
}

const DinnerStageRecord* DinnerInfo::findStageProgress(int32_t stageId) const
{
    // addStageRecord appends without looking for an earlier record, so when a stage was added
    // twice the older record answers.
    for (const DinnerStageRecord& record : _stageRecords)
        if (record.stageId == stageId)
            return &record;
    return nullptr;
}

const DinnerStageRecord* DinnerInfo::findClearedStageProgress(int32_t stageId) const
{
    const DinnerStageRecord* record = findStageProgress(stageId);
    return record != nullptr && record->isClear > 0 ? record : nullptr;
}

int32_t DinnerInfo::getClearedStageCount() const
{
    return static_cast<int32_t>(std::count_if(_stageRecords.begin(), _stageRecords.end(),
        [](const DinnerStageRecord& record) { return record.isClear > 0; }));
}

bool DinnerInfo::isAreaAllStarCleared(int32_t mapId) const
{
    // Stops at the first stage short of three stars; an unplayed stage has 0 and so fails the map.
    for (const StageMast* stage : getStageListByArea(mapId))
        if (getStarCount(stage->stageId) < 3)
            return false;
    return true;
}

int32_t DinnerInfo::getMapStarCount(int32_t mapId, int32_t* stageCount) const
{
    const std::vector<const StageMast*> stages = getStageListByArea(mapId);
    int32_t stars = 0;
    for (const StageMast* stage : stages)
        stars += getStarCount(stage->stageId);
    if (stageCount != nullptr)
        *stageCount = static_cast<int32_t>(stages.size());
    return stars;
}

int32_t DinnerInfo::getTotalStarCount() const
{
    // Walks the table and not the records, so a record whose stage has no row adds nothing.
    int32_t stars = 0;
    for (const auto& entry : dinnerStageMastMap)
        stars += getStarCount(entry.first);
    return stars;
}

int32_t DinnerInfo::getRemainingStarCount(int32_t stageId) const
{
    const MastList<DinnerStageStarChallengeMast>* challenges = getStageChallengeList(stageId);
    if (challenges == nullptr || challenges->empty())
        return 0;
    const auto it = _openChallenges.find(stageId);
    if (it == _openChallenges.end())
        return 3;
    return std::max(0, 3 - static_cast<int32_t>(it->second.size()));
}

int32_t DinnerInfo::sumStarCount() const
{
    // NOTE: a stage without a record has no list yet, which reads as three stars left; a player
    // who never played it has earned none, so only played stages count.
    int32_t stars = 0;
    for (const auto& entry : dinnerStageMastMap)
        if (findStageProgress(entry.first) != nullptr)
            stars += getRemainingStarCount(entry.first);
    return stars;
}

int32_t DinnerInfo::getJustAchievedChallengeCount() const
{
    // addChallengeResult empties the list when the stage changes, so the count covers one stage's
    // result.
    return static_cast<int32_t>(std::count_if(_challengeResults.begin(), _challengeResults.end(),
        [](const DinnerChallengeResult& result) { return result.isJustAchieved; }));
}

void DinnerInfo::updateLevel()
{
    // Starting from 0 makes the next row the table's first one when no record is cleared.
    int32_t cleared = 0;
    for (const DinnerStageRecord& record : _stageRecords)
        if (record.isClear > 0)
            cleared = std::max(cleared, record.stageId);
    _clearedStageId = cleared;
    const StageMast* next = getLevelRow(cleared);
    // With stage 5 cleared and stage 6 on map 100002, the current stage stays 5 while the last
    // unlocked map is 100001 and becomes 6 once it is 100002. Setting the unlocked map does not
    // recompute this, so updateLevel has to be called after it. At the table's end there is no
    // next row and the cleared stage stays current.
    _currentStageId = next && next->mapId <= _lastUnlockedMapId ? next->stageId : cleared;
}

void DinnerInfo::setAreaMissionProgress(const MissionProgress& progress)
{
    // Stored before the test below, so progress is kept whether or not there is something to
    // announce.
    _areaMissions[progress.missionId] = progress;
    if (progress.isJustAchieved != 1)
        return;
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    const DinnerAreaMissionMast* row
        = missions != nullptr ? missions->findAreaMissionMast(progress.missionId) : nullptr;
    ClientState* state = ClientState::getInstance();
    // A missing row or client state costs only the announcement; the progress is already held.
    if (row != nullptr && state != nullptr)
        state->getNoticeInfo()->pushAnnounce(0, row->missionText);
}

bool DinnerInfo::hasReceivableAreaMission(int32_t mapId) const
{
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (missions == nullptr)
        return false;
    for (const DinnerAreaMissionMast* mission : missions->getAreaMissionList(mapId)) {
        const MissionProgress* progress = findAreaMissionProgress(mission->areaMissionId);
        // The target comes from the mission row, the count from the player's record. With a target
        // of 10, a count of 10 is enough until the reward is received; a mission without a record
        // is passed over.
        if (progress != nullptr && progress->currentCount >= mission->count && progress->isReceivedReward == 0)
            return true;
    }
    return false;
}

bool DinnerInfo::isAreaMissionAllCleared(int32_t areaId) const
{
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (missions == nullptr)
        return true;
    for (const DinnerAreaMissionMast* mission : missions->getAreaMissionList(areaId)) {
        const MissionProgress* progress = findAreaMissionProgress(mission->areaMissionId);
        // Looks at the reward alone: a mission that has reached its count but whose reward still
        // waits keeps the map from being all cleared.
        if (progress == nullptr || progress->isReceivedReward == 0)
            return false;
    }
    return true;
}

void DinnerInfo::addAreaMissionRewardCount(int32_t areaId, int32_t count)
{
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (missions == nullptr)
        return;
    for (const DinnerAreaMissionMast* mission : missions->getAreaMissionList(areaId))
        if (mission->missionType == areamission::kRewardCountType) {
            MissionProgress& progress = _areaMissions[mission->areaMissionId];
            // The entry may have just been made by the indexing above, so its id is set to match
            // its key.
            progress.missionId = mission->areaMissionId;
            progress.currentCount += count;
            // Going on would add the same count to later reward-count missions of the map too.
            return;
        }
}

const MapPouchStageEntry* DinnerInfo::findMapPouchStageData(int32_t stageId) const
{
    const auto it = mapPouchStages.find(stageId);
    return it == mapPouchStages.end() ? nullptr : &it->second;
}

const MapPouchStageEntry* DinnerInfo::findValidMapPouchStageData(int32_t stageId) const
{
    const MapPouchStageEntry* pouch = findMapPouchStageData(stageId);
    // The null test comes first, so the entry is read only when it exists. The limit itself is
    // excluded: at exactly limitDate the pouch is no longer valid.
    return pouch != nullptr && ClientState::services()->getServerTime() < pouch->limitDate ? pouch : nullptr;
}

const DinnerMapPouchRecord* DinnerInfo::findMapPouchGetData(int32_t stageId) const
{
    // Unlike the stage pouches above, these records are not checked against the server time.
    const auto it = mapPouchRecords.find(stageId);
    return it == mapPouchRecords.end() ? nullptr : &it->second;
}
