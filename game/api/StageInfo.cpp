/*
 * Answers questions about stage tables and decides which characters appear while a stage is
 * played. For play, resetForStage comes first, then setLottedList divides the lotted ids between
 * the missions and the appearing list. updateAppearQuroList orders the allowed part of that list,
 * and the random draw builds this order on demand when it is empty. Most set and wall queries only
 * pick the table rows and leave the filtering to stagequery. The friend ranking and the reward
 * events are separate state that the stage reset does not touch.
 */
#include "game/api/StageInfo.h"

#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageQueries.h"
#include "game/api/StageShuffle.h"

#include <algorithm>

using stagequery::SetFilter;

namespace {

constexpr int32_t kQuroMission = 1;

// For these gimmicks setLottedList takes a character off the end of the appearing list.
bool isQuroppoMission(int32_t gimmickId)
{
    return gimmickId == 11 || gimmickId == 21;
}

bool containsId(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

StageInfo* StageInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getStageInfo() : nullptr;
}

std::vector<const StageMast*> StageInfo::getStageListByMapId(int32_t mapId) const
{
    std::vector<const StageMast*> stages;
    for (const auto& [stageId, stage] : stageMastMap)
        if (stage->mapId == mapId)
            stages.push_back(stage.get());
    return stages;
}

// A stage without a successor counts as last, and so does one whose own row is not found.
// Otherwise the next stage must lie on another map.
bool StageInfo::isLastStageOfMap(int32_t stageId) const
{
    PlayModeServices* services = ClientState::services();
    const StageMast* next = services->getNextStageMast(stageId);
    if (!next)
        return true;
    const StageMast* stage = services->findStageMast(stageId);
    return !stage || next->mapId != stage->mapId;
}

const StageRuleChangeMast* StageInfo::findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex) const
{
    if (const MastList<StageRuleChangeMast>* rows = stageRuleChangeMastMap.find(stageId))
        for (const auto& row : *rows)
            if (row->leftIndex == leftIndex && row->rightIndex == rightIndex)
                return row.get();
    return nullptr;
}

// This query, getStageSetMastForStart and getStageSetEmptyMast fix the phase at 1;
// getStageQuroMast and getStageSetMast take it from the caller.
std::vector<const StageSetMast*> StageInfo::getStageInitMast(int32_t stageId) const
{
    return stagequery::filterSets(stageSetMastMap.find(stageId), 1, SetFilter::Category0, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> StageInfo::getStageQuroMast(int32_t stageId, int32_t phase) const
{
    return stagequery::filterSets(
        stageSetMastMap.find(stageId), phase, SetFilter::Category1, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> StageInfo::getStageSetMastForStart(int32_t stageId) const
{
    return stagequery::filterSets(stageSetMastMap.find(stageId), 1, SetFilter::Category2, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> StageInfo::getStageSetMast(int32_t stageId, int32_t phase) const
{
    return stagequery::filterSets(stageSetMastMap.find(stageId), phase, SetFilter::All, nullptr);
}

std::vector<const StageSetMast*> StageInfo::getStageSetEmptyMast(int32_t stageId) const
{
    return stagequery::filterSets(stageSetMastMap.find(stageId), 1, SetFilter::Empty, nullptr);
}

std::vector<const StageSetWallMast*> StageInfo::getStageSetWallMastForStart(int32_t stageId) const
{
    return stagequery::startWalls(stageSetWallMastMap.find(stageId));
}

bool StageInfo::hasBossMission(int32_t stageId) const
{
    return stagequery::hasBossMission(stageMissionMastMap.find(stageId));
}

bool StageInfo::isStageItemEnabled(int32_t stageId, int32_t kind) const
{
    const StageMast* stage = ClientState::services()->findStageMast(stageId);
    if (!stage)
        return false;
    switch (kind) {
    case 1:
        return stage->itemHandbell != 0;
    case 2:
        return stage->itemSnowtamb != 0;
    case 3:
        return stage->itemXylophone != 0;
    default:
        return false;
    }
}

std::set<int32_t> StageInfo::getStageGimmickIdSet(int32_t stageId) const
{
    return stagequery::gimmickIdSet(
        stageSetMastMap.find(stageId), stageSetWallMastMap.find(stageId), stageAddGimmickMastMap.find(stageId));
}

// The given stage is checked along with the others of its map. Stars of 3, 3 and 2 give false, and
// so does a stage with no star record.
bool StageInfo::isMapAllFlagged(int32_t stageId) const
{
    PlayModeServices* services = ClientState::services();
    const StageMast* stage = services->findStageMast(stageId);
    if (!stage)
        return false;
    for (const StageMast* other : services->getStageListByMapId(stage->mapId)) {
        const std::optional<int32_t> star = services->findPlayerStageStar(other->stageId);
        if (!star || *star < 3)
            return false;
    }
    return true;
}

// Must run before setLottedList, which appends to these lists and reads _stageId. The kind limit
// is not reset here; setLottedList sets it anew.
void StageInfo::resetForStage(int32_t stageId)
{
    _stageId = stageId;
    _stagePlaySeq = -1;
    _appearQuroList.clear();
    _shuffledAppearQuroList.clear();
    _missionQuroList.clear();
    _selectedItemIds.clear();
}

void StageInfo::setLottedList(const std::vector<int32_t>& ids)
{
    PlayModeServices* services = ClientState::services();
    _appearQuroList.insert(_appearQuroList.end(), ids.begin(), ids.end());
    if (const MastList<StageMissionMast>* missions = services->getStageMissionMast(_stageId))
        for (const auto& mission : *missions) {
            // Each mission adds exactly one entry, kNoQuro if it has no character, so
            // _missionQuroList keeps the order and length of the mission rows.
            int32_t quroId = kNoQuro;
            // For this kind the row's quroId is a position in the lotted list, not a character id.
            if (mission->gimmickId == kQuroMission) {
                // An index outside the lotted list names no character.
                if (mission->quroId >= 0 && static_cast<std::size_t>(mission->quroId) < _appearQuroList.size()) {
                    // With the list 5, 7, 9 and two missions at index 1, the first takes 7; the
                    // second finds 7 used and takes 5 from the front. Once all are used, the
                    // search ends on the last character and repeats it.
                    quroId = _appearQuroList[static_cast<std::size_t>(mission->quroId)];
                    // Two missions never share a character while an untried one is left.
                    for (std::size_t tried = 0; containsId(_missionQuroList, quroId) && tried < _appearQuroList.size();
                         ++tried)
                        quroId = _appearQuroList[tried];
                }
            } else if (isQuroppoMission(mission->gimmickId) && !_appearQuroList.empty()) {
                // The character leaves the list, so it cannot come up in the random draw. Mission
                // order matters: after 9 is taken from 5, 7, 9, a later mission at index 2 gets
                // kNoQuro.
                quroId = _appearQuroList.back();
                _appearQuroList.pop_back();
            }
            _missionQuroList.push_back(quroId);
        }
    const StageMast* stage = services->findStageMast(_stageId);
    // The fallback counts the list after the missions have taken their characters from it.
    _appearKindLimit = stage ? stage->quroTypeCount : static_cast<int32_t>(_appearQuroList.size());
    _shuffledAppearQuroList.clear();
}

void StageInfo::updateAppearQuroList(int32_t addKinds)
{
    // The added kinds stay in force for later calls. A limit of 4 plus 1 allows the first five of
    // six characters; a negative limit is raised to 0 before the unsigned cast, which would
    // otherwise turn it into a huge count.
    _appearKindLimit += addKinds;
    _shuffledAppearQuroList.clear();
    const std::size_t limit = static_cast<std::size_t>(std::max(_appearKindLimit, 0));
    const std::vector<int32_t> allowed(_appearQuroList.begin(),
        _appearQuroList.begin() + static_cast<std::ptrdiff_t>(std::min(limit, _appearQuroList.size())));

    // Characters of unfinished character missions go first, where the kind count cuts last.
    std::vector<int32_t> missionPart;
    std::vector<int32_t> rest;
    const GameData* gameData = GameData::getInstance();
    // In the rule's missions quroId is compared as a character id. Missions of phases already
    // passed no longer put their character in front.
    for (int32_t quroId : allowed) {
        bool target = false;
        if (gameData)
            for (const auto& mission : gameData->getRule().getMissions())
                if (mission->gimmickId == kQuroMission && mission->quroId == quroId
                    && mission->phase >= gameData->getPhase())
                    target = true;
        (target ? missionPart : rest).push_back(quroId);
    }
    // While the adjustment is active the lotted order is kept within both parts. Otherwise each
    // part is shuffled on its own, so mission characters still stay ahead of the rest.
    if (!isAdjustActive()) {
        std::mt19937 generator(engine::makePlayRandomSeed());
        stageshuffle::shuffle(missionPart, generator);
        stageshuffle::shuffle(rest, generator);
    }
    _shuffledAppearQuroList = std::move(missionPart);
    _shuffledAppearQuroList.insert(_shuffledAppearQuroList.end(), rest.begin(), rest.end());
}

int32_t StageInfo::getAppearQuroKindCount()
{
    if (_shuffledAppearQuroList.empty())
        updateAppearQuroList(0);
    auto n = static_cast<int32_t>(_shuffledAppearQuroList.size());
    const StageAdjustMast* adjust = ClientState::services()->getStageAdjustMast(_stageId);
    const GameData* gameData = GameData::getInstance();
    // While active, the adjustment takes off the row's number of kinds, or 1 without a row. When
    // it is not active, the row's cut waits for the first move: five kinds with a cut of 2 stay
    // five before it and become three after it.
    if (isAdjustActive())
        n -= adjust ? adjust->adjAddQuroKind : 1;
    else if (adjust && gameData && gameData->getMovesUsed() >= 1)
        n -= adjust->adjAddQuroKind;
    // The result is at least 1 even for an empty list, so callers must check the list itself.
    return n < 2 ? 1 : n;
}

// Indexes the lotted order, not the shuffled one. An index out of range, negative ones included,
// gives the last character.
int32_t StageInfo::getAppearQuroId(int32_t index)
{
    if (index == kRandomQuroIndex)
        return getRandomAppearQuroId();
    if (_appearQuroList.empty())
        return kNoQuro;
    if (index >= 0 && static_cast<std::size_t>(index) < _appearQuroList.size())
        return _appearQuroList[static_cast<std::size_t>(index)];
    return _appearQuroList.back();
}

int32_t StageInfo::getRandomAppearQuroId()
{
    // This call comes first because it builds the shuffled list that the next lines test and draw
    // from.
    const int32_t count = getAppearQuroKindCount();
    if (_shuffledAppearQuroList.empty())
        return kNoQuro;
    // The count has been changed by a table value, so it is held to the list's size to keep the
    // drawn index inside it.
    const auto n = std::min(static_cast<std::size_t>(count), _shuffledAppearQuroList.size());
    return _shuffledAppearQuroList[stageshuffle::drawBelow(engine::getPlayRandomEngine(), n)];
}

bool StageInfo::isAdjustActive() const
{
    if (!_adjustStatus || _appearKindLimit < 3)
        return false;
    const StageMast* stage = ClientState::services()->findStageMast(_stageId);
    const int32_t moveCount = stage ? stage->moveCount : 0;
    const GameData* gameData = GameData::getInstance();
    const int32_t movesUsed = gameData ? gameData->getMovesUsed() : 0;
    // A tenth of the stage's moves, rounded down but at least 1: with 25 moves the adjustment
    // holds while 0 to 2 are used, with 5 moves while 0 or 1 are.
    return movesUsed <= std::max(moveCount / 10, 1);
}

// Adds the row as given: other ranks do not move, and a second row for the same player is not
// prevented.
void StageInfo::addScoreRankData(const std::string& playerId, int32_t score, int32_t rank)
{
    _friendRanking.push_back(std::make_unique<ScoreRankData>(0, playerId, score, rank));
}

void StageInfo::removeScoreRankData(const std::string& playerId)
{
    const auto it = std::find_if(_friendRanking.begin(), _friendRanking.end(),
        [&playerId](const auto& entry) { return entry->getPlayerId() == playerId; });
    if (it == _friendRanking.end())
        return;
    // The rank is read before erase destroys the row. Rows ranked below the removed one then move
    // up: removing rank 2 from 1, 2, 3 leaves 1, 2.
    const int32_t removedRank = (*it)->getRank();
    _friendRanking.erase(it);
    for (const auto& entry : _friendRanking)
        if (entry->getRank() > removedRank)
            entry->setRank(entry->getRank() - 1);
}

// Both end points belong to the period, and where periods overlap the first event in the
// container's order wins. The pointer leads into _stageRewardEvents, so it is valid only as long
// as that entry exists.
const StageRewardEvent* StageInfo::getActiveStageRewardEvent() const
{
    const int64_t now = ClientState::services()->getServerTime();
    for (const auto& [seq, event] : _stageRewardEvents)
        if (event.startDate <= now && now <= event.endDate)
            return &event;
    return nullptr;
}
