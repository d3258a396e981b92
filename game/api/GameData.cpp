/*
 * Carries one stage play from its setup to the figures its result sends. initStage clears the
 * counters, builds the rule from StageInfo's stage and copies each mission's count into
 * _missionRemain, which the later mission lookups read by the rule's index. During play, moves,
 * score, coins and deletions change these fields and go on to the client's TurnResultLog where
 * there is one. The star, gauge, continue and result methods then work from the counters and the
 * rule. The play mode picks the stage slot and many of the branches, so mode, event id and trial
 * flag must be set before initStage.
 */
#include "game/api/GameData.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BossInfo.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/ui/CommonUtil.h"
#include "game/api/TurnResultLog.h"
#include "game/api/StageInfo.h"
#include "game/master/StageMast.h"

#include <algorithm>
#include <climits>

namespace {

// The mission kind under which onQuroDeleted counts and logs a character, with the character's id
// beside it.
constexpr int32_t kQuroPiece = 1;

// Event entries whose point is the event's total at stage start.
constexpr int32_t kPointEventType = 4;
// Looked up by initStage when the event has no entry of type 4.
constexpr int32_t kPointEventFallbackType = 12;

// The data pointer is passed on as it is; pickMissionOfKind hands over the address of a local, so
// a listener must not keep it.
void postCustomEvent(const char* name, void* data = nullptr)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}

// Null without a client state or a log; callers then record nothing and report no items.
TurnResultLog* playLog()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getTurnResultLog() : nullptr;
}

} // namespace

GameData* GameData::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGameData() : nullptr;
}

// Leaves score, moves, missions and the rule alone; those wait for initStage.
void GameData::reset()
{
    _stagePlaySeq = -1;
    _isTrialStage = false;
    _playMode = kNormalMode;
    _eventId.clear();
    // NOTE: the mode is normal by now, so the mode-aware lookup answers the player's own
    // current stage.
    _stageIds[kNormalMode] = ClientState::services()->getCurrentStageId();
    _stageIds[kEventMode] = 0;
    _stageIds[kFestMode] = 0;
    _stageIds[kDojoMode] = 0;
    _stageIds[kCraftMode] = 0;
    _stageIds[kSugorokuMode] = 0;
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    _stageIds[kDinnerMode] = dinner ? dinner->getCurrentStageId() : 0;
    // Must come last: it reads the stage through the mode and the slots set above.
    updateStageBestStar();
}

// Gives 0 for a stage without a star record. It creates no record, unlike initStage.
void GameData::updateStageBestStar()
{
    if (isDinnerMode()) {
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        _bestStar = dinner ? dinner->getClearedStarCount(getStageId()) : 0;
        return;
    }
    _bestStar = ClientState::services()->findPlayerStageStar(getStageId()).value_or(0);
}

void GameData::initStage()
{
    PlayModeServices* services = ClientState::services();
    _movesUsed = 0;
    _score = 0;
    _phase = 1;
    _skillCoin = 0;
    _gimmickCoin = 0;
    _fortuneHits = 0;
    _eventPoint = 0;

    const EventInfo* events = EventInfo::getInstance();
    if (events) {
        const EventData* entry = events->getEventDataByType(_eventId, kPointEventType);
        if (!entry)
            entry = events->getEventDataByType(_eventId, kPointEventFallbackType);
        if (entry)
            _eventPointAtStart = entry->getPoint();
    }

    _continueCount = 0;
    _missionPickIndex.clear();
    // The counts are appended further down, so leftovers here would shift every index against the
    // new rule.
    _missionRemain.clear();
    // Without this, a stage finished earlier would make isAllMissionComplete answer true at once.
    _allMissionCompleteCache = false;
    services->resetTurnDirection();

    const StageInfo* stageInfo = StageInfo::getInstance();
    const int32_t stageId = stageInfo ? stageInfo->getStageId() : 0;
    _isMapAllFlagged = services->isMapAllFlaggedForMode(stageId);
    _isRainbowChallenge = !isEventMode() && !isFestMode() && events && events->isRainbowChallengeStage(stageId);

    // The order of the cases matters: a trial stage is caught before the board-game, dojo, craft
    // and dinner cases, so it reads the player's star but never creates a stage record.
    if (isFestMode()) {
        _bestStar = 0;
    } else if (_isTrialStage) {
        _bestStar = services->findPlayerStageStar(stageId).value_or(0);
    } else if (isSugorokuMode() || isDojoMode() || isCraftMode()) {
        _bestStar = 0;
    } else if (isDinnerMode()) {
        DinnerInfo* dinner = DinnerInfo::getInstance();
        _bestStar = dinner ? dinner->getClearedStarCount(stageId) : 0;
        // First play of this dinner stage: an empty player stage is stored and the challenge ids
        // of its master rows are registered.
        if (dinner && !dinner->findStageRecord(stageId)) {
            services->setPlayerStage(stageId, 0, 0, 0);
            if (const auto* challenges = dinner->dinnerStageStarChallengeMastMap.find(stageId))
                for (const auto& row : *challenges)
                    dinner->addStageChallengeId(stageId, row->challengeId);
        }
    } else {
        std::optional<int32_t> star = services->findPlayerStageStar(stageId);
        if (!star) {
            services->setPlayerStage(stageId, 0, 0, 0);
            // Read back after the empty record is stored, so the best star comes from the record
            // itself.
            star = services->findPlayerStageStar(stageId);
        }
        _bestStar = star.value_or(0);
    }

    // Writes to the slot of the current mode; with the wrong mode set, another mode's stage would
    // be overwritten.
    setStageId(stageId);
    _stagePlaySeq = stageInfo ? stageInfo->getStagePlaySeq() : -1;
    // Has to precede the move limit and the mission counts, which are both taken from the built
    // rule.
    _rule.build(stageId, stageInfo ? stageInfo->getMissionQuroList() : std::vector<int32_t> {});
    _moveLimit = _rule.getMoveCount();
    _residualMoves = _moveLimit;
    for (const auto& entry : _rule.getMissions())
        _missionRemain.push_back(entry->count);
}

int32_t GameData::getContinueCampaignMapId() const
{
    if (isFestMode() || _isTrialStage || isSugorokuMode() || isDojoMode() || isCraftMode())
        return 0;
    const StageMast* row = ClientState::services()->findStageMast(getStageId());
    return row ? row->mapId : 0;
}

// Relies on ascending thresholds. With 1000, 2000, 3000 and 4000, a score of 2000 is not below the
// second but is below the third, so the rank is 2; 4000 passes all four and gives 4, or 5 on a
// rainbow-challenge stage.
int32_t GameData::getStarCountForScore(int32_t score) const
{
    const std::vector<int32_t>& thresholds = _rule.getStarThresholds();
    auto rank = static_cast<int32_t>(thresholds.size());
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (score < thresholds[i]) {
            rank = static_cast<int32_t>(i);
            break;
        }
    return rank == 4 && _isRainbowChallenge ? 5 : rank;
}

// Answers 0 when the boss, its mission in the current phase or the threshold is missing, so a
// caller that divides by it has to check.
int32_t GameData::getGaugeTarget() const
{
    if (_rule.hasBossMission()) {
        const GameRule::MissionEntry* mission = _rule.findMission(GameRule::kBossGimmick, 0, _phase);
        const BossInfo* bosses = BossInfo::getInstance();
        const BossMast* boss = mission && bosses ? bosses->getBossMast(mission->bossId) : nullptr;
        return boss ? boss->hitPoint : 0;
    }
    const std::vector<int32_t>& thresholds = _rule.getStarThresholds();
    const std::size_t index = _isMapAllFlagged ? 3 : 2;
    return index < thresholds.size() ? thresholds[index] : 0;
}

// Asks for phase 1 whatever the current phase is, so the answer does not change as the phases
// advance.
bool GameData::hasBossMission() const
{
    return _rule.findMission(GameRule::kBossGimmick, 0, 1) != nullptr;
}

void GameData::addMoveLimit(int32_t moves)
{
    // Added in 64 bits so the sum cannot overflow before the clamp: 2147483640 + 100 ends as
    // 2147483647.
    const int64_t limit = static_cast<int64_t>(_moveLimit) + moves;
    _moveLimit = static_cast<int32_t>(std::clamp<int64_t>(limit, INT32_MIN, INT32_MAX));
}

int32_t GameData::addScore(int32_t points)
{
    // The total is raised before logging, because logTurn copies the running totals into the
    // record.
    _score += points;
    logTurn(0, points);
    return _score;
}

void GameData::addSkillCoin(int32_t coins)
{
    _skillCoin += coins;
    logTurn(coins, 0);
}

void GameData::addGimmickCoin(int32_t coins)
{
    _gimmickCoin += coins;
    logTurn(coins, 0);
}

// Appends one record per score or coin change, so several records can share the same move index.
void GameData::logTurn(int32_t coins, int32_t points)
{
    TurnResultLog* log = playLog();
    if (!log)
        return;
    EachTurnResult record;
    record.index = _movesUsed;
    // Worked out from the limit directly, since _residualMoves changes only in initStage and
    // useMove.
    record.residualMove = _moveLimit - _movesUsed;
    record.coin = coins;
    record.totalCoin = _skillCoin + _gimmickCoin;
    record.score = points;
    record.totalScore = _score;
    log->addEachTurnResult(record);
}

int32_t GameData::useMove()
{
    ++_movesUsed;
    _residualMoves = _moveLimit - _movesUsed;
    return _movesUsed;
}

// Example: 150 points at 30 percent give (4500 + 50) / 100 = 45, so the base is 195; two doublings
// make it 780.
int32_t GameData::getEventPointWithBonus(int32_t percent, int32_t doublings) const
{
    const int64_t points = _eventPoint;
    // Division truncates toward zero, as the int arithmetic it stands for.
    const int64_t base = points + (points * percent + 50) / 100;
    // Keeps the shift within 0 to 31, as a negative or too large shift is undefined; 33 doublings
    // count as 1.
    const int shift = doublings & 31;
    // Compares with the limit shifted down, before multiplying: with two doublings, a base above
    // 536870911 saturates.
    if (base > (static_cast<int64_t>(INT32_MAX) >> shift))
        return INT32_MAX;
    if (base < (static_cast<int64_t>(INT32_MIN) >> shift))
        return INT32_MIN;
    return static_cast<int32_t>(base * (int64_t { 1 } << shift));
}

// Keeps the rule's order and ignores the phase. The pointers belong to the rule, so do not hold
// them across initStage.
std::vector<const GameRule::MissionEntry*> GameData::getMissionsOfKind(int32_t kind) const
{
    std::vector<const GameRule::MissionEntry*> entries;
    for (const auto& entry : _rule.getMissions())
        if (entry->gimmickId == kind)
            entries.push_back(entry.get());
    return entries;
}

// The stored index counts pieces, not entries. With counts 2 and 1, picks 0 and 1 return the first
// entry, pick 2 leaves 0 after subtracting 2 and returns the second, and pick 3 finds nothing. A
// failed pick does not advance the index.
const GameRule::MissionEntry* GameData::pickMissionOfKind(int32_t kind)
{
    const std::vector<const GameRule::MissionEntry*> entries = getMissionsOfKind(kind);
    // A mission of several goal pieces takes as many rows as its count, in turn with the next.
    int32_t& next = _missionPickIndex[kind];
    int32_t skipped = next;
    for (const GameRule::MissionEntry* entry : entries) {
        const int32_t pieces = std::max<int32_t>(entry->count, 1);
        if (skipped >= 0 && skipped < pieces) {
            ++next;
            return entry;
        }
        skipped -= pieces;
    }
    int32_t value = kind;
    postCustomEvent("event_DebugNotFoundMissionQuroppo", &value);
    return nullptr;
}

int32_t GameData::remainOf(const GameRule::MissionEntry* entry) const
{
    const auto& missions = _rule.getMissions();
    for (std::size_t i = 0; i < missions.size() && i < _missionRemain.size(); ++i)
        if (missions[i].get() == entry)
            return _missionRemain[i];
    return 0;
}

int32_t GameData::getMissionRemainCount(int32_t kind, int32_t id) const
{
    return getMissionRemainCountAt(_rule.findMissionIndex(kind, id));
}

// An index out of range, negative included, reads as 0, so 0 can mean either a finished mission or
// none.
int32_t GameData::getMissionRemainCountAt(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _missionRemain.size())
        return 0;
    return _missionRemain[static_cast<std::size_t>(index)];
}

// Takes one off the single entry the rule finds; without a match nothing changes. Callers log
// separately, so deletions are still logged during a tutorial.
void GameData::decrementMission(int32_t kind, int32_t id, int32_t phase)
{
    if (ClientState::services()->isTutorialPlaying())
        return;
    const GameRule::MissionEntry* entry = _rule.findMission(kind, id, phase);
    const auto& missions = _rule.getMissions();
    for (std::size_t i = 0; entry && i < missions.size() && i < _missionRemain.size(); ++i)
        if (missions[i].get() == entry) {
            // Further hits on a finished mission leave it at 0.
            if (_missionRemain[i] > 0)
                --_missionRemain[i];
            return;
        }
}

void GameData::logDeletion(int32_t kind, int32_t id)
{
    if (TurnResultLog* log = playLog())
        log->countDeletedGimmick(kind, id);
}

void GameData::onTargetHit(int32_t kind, int32_t id)
{
    decrementMission(kind, id, 1);
    logDeletion(kind, id);
}

void GameData::onQuroDeleted(int32_t quroId)
{
    decrementMission(kQuroPiece, quroId, 1);
    logDeletion(kQuroPiece, quroId);
}

void GameData::onTargetDeleted(int32_t gimmickId)
{
    decrementMission(gimmickId, -1, 1);
    if (isCraftMode() && gimmickId == _craftItemGimmickId) {
        // Raised before the event goes out, so a listener reading the event points sees the new
        // count.
        _eventPoint += 1;
        postCustomEvent("event_UpdateGameCraftItemCount");
    }
    logDeletion(gimmickId, -1);
}

// Counts against the boss mission of the current phase, where the other hits use phase 1.
void GameData::onBossDamaged(int32_t bossId)
{
    decrementMission(GameRule::kBossGimmick, bossId, _phase);
    logDeletion(GameRule::kBossGimmick, bossId);
}

// Considers kinds 11 and 21 in every phase; a stage without such missions counts as complete.
bool GameData::isQuroppoMissionComplete() const
{
    const auto& missions = _rule.getMissions();
    for (std::size_t i = 0; i < missions.size() && i < _missionRemain.size(); ++i)
        if ((missions[i]->gimmickId == 11 || missions[i]->gimmickId == 21) && _missionRemain[i] > 0)
            return false;
    return true;
}

// Covers all phases, and an empty list is complete. A true answer can be kept because the counts
// only fall until the next initStage.
bool GameData::isAllMissionComplete()
{
    if (_allMissionCompleteCache)
        return true;
    for (int32_t remain : _missionRemain)
        if (remain > 0)
            return false;
    _allMissionCompleteCache = true;
    return true;
}

// True for a phase that has no missions.
bool GameData::isPhaseMissionComplete() const
{
    const auto& missions = _rule.getMissions();
    for (std::size_t i = 0; i < missions.size() && i < _missionRemain.size(); ++i)
        if (missions[i]->phase == _phase && _missionRemain[i] > 0)
            return false;
    return true;
}

int32_t GameData::getContinueCommodityId() const
{
    // Checked before the campaign, so a running campaign does not change the commodity in this
    // mode.
    if (isSugorokuMode())
        return 201;
    const EventInfo* events = EventInfo::getInstance();
    if (events && events->isContinueCampaignActive()) {
        static constexpr int32_t kCampaign[] = { 211, 212, 213 };
        // Continue counts 0, 1 and 2 pick 211, 212 and 213; later ones stay at 214.
        return _continueCount >= 0 && _continueCount < 3 ? kCampaign[_continueCount] : 214;
    }
    return _continueCount == 0 ? 201 : 202;
}

int32_t GameData::getContinueMoveCount(int32_t base, bool noBonus) const
{
    if (_isTrialStage)
        return _nextContinueMove + _continueCount;
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* row = commodities ? commodities->getCommodityMast(getContinueCommodityId()) : nullptr;
    if (!row)
        return 0;
    const EventInfo* events = EventInfo::getInstance();
    if (noBonus || (events && events->isContinueCampaignActive()))
        return row->number;
    // The bonus shrinks with each continue and is capped at 5: with number 5 and base 8, count 1
    // gives 5 + 5 = 10 and count 4 gives 5 + 4 = 9.
    return row->number + std::min(base - _continueCount, 5);
}

bool GameData::isItemSelected(int32_t commodityId) const
{
    const TurnResultLog* log = playLog();
    return log && log->hasCommodity(commodityId);
}

// The two ids are not added up: freeId is counted only when the log does not hold id.
int32_t GameData::getPreGameItemCount(int32_t id, int32_t freeId) const
{
    const TurnResultLog* log = playLog();
    if (!log)
        return 0;
    if (log->hasCommodity(id))
        return log->getCommodityCount(id);
    return log->getCommodityCount(freeId);
}

int32_t GameData::getResultStar(int32_t playResultType) const
{
    const int32_t star = getStarCount();
    return playResultType == 1 && star < 1 ? 1 : star;
}

// The parts are joined without separators, so their order and number format decide the hash. Score
// 1200, coins 30 and 5, points 0, star 2 and type 1 give 12003050210 before the keep data.
std::string GameData::makeMatchString(int32_t playResultType, int32_t points) const
{
    const int32_t pointValue = points == -1 ? _eventPoint : points;
    const int32_t star = isDinnerMode() ? 0 : getResultStar(playResultType);
    const std::string text = std::to_string(_score) + std::to_string(getSkillCoin()) + std::to_string(getGimmickCoin())
        + std::to_string(pointValue) + std::to_string(star) + std::to_string(playResultType) + "0" + getKeepData();
    return CommonUtil::md5Hex(text);
}

int32_t GameData::getCraftEventPoint(int32_t playResultType, int32_t helpBoostValue) const
{
    // Adding 50 rounds halves up for positive points: 25 points at 10 percent gain 300 / 100 = 3,
    // making 28, or 56 for a cleared play.
    const int32_t points = _eventPoint + (_eventPoint * helpBoostValue + 50) / 100;
    return playResultType == 1 ? points * 2 : points;
}
