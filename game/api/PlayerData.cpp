/*
 * Keeps the player's balances, timers and progress in memory and answers the questions screens ask
 * about them. Setters store values first and, for some currencies, post an event so that displays
 * refresh; the quieter add methods change the value alone. Timer answers compare a stored end time
 * with the session host's server time at the moment of the call. Stage and mission answers join
 * the player's own records with the StageInfo and MissionInfo tables, and fall back to a neutral
 * value when those are absent. Pending account links live outside the object, as marker files
 * whose existence is the whole message.
 */
#include "game/api/PlayerData.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/HttpPlayState.h"
#include "game/api/LoginState.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/json/CheckedJson.h"

#include <algorithm>

using httpplay::post;
namespace {

constexpr int32_t kAreaCountMissionType = 9100;
// 24 * 60 * 60 * 1000, as the timers count in milliseconds.
constexpr int64_t kDayMilliseconds = 86400000;

// Needs a registered session host, and so do the timer methods that call it.
int64_t serverNow()
{
    return ClientState::sessionHost()->getServerTime();
}

// These two id ranges share the holding limit of 99 in checkCommodityLimit.
bool isItem(int32_t commodityId)
{
    return (commodityId >= 301 && commodityId <= 304) || (commodityId >= 401 && commodityId <= 403);
}

std::string markerPath(const char* name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// The byte only gives the file some content; the checks here look at whether the file exists and
// do not read it.
bool createMarker(const char* name)
{
    const char byte = 0x01;
    return engine::AtomicFile::write(markerPath(name), &byte, 1);
}

bool existsMarker(const char* name)
{
    return engine::FileUtils::getInstance()->isFileExist(markerPath(name));
}

void removeMarker(const char* name)
{
    // Removing a marker that was never created is a normal case and does nothing.
    if (existsMarker(name))
        engine::FileUtils::getInstance()->removeFile(markerPath(name));
}

// Null both when the stage tables are not there and when they have no row for the id, so callers
// need a single check.
const StageMast* normalStage(int32_t stageId)
{
    StageInfo* stages = StageInfo::getInstance();
    return stages ? stages->findStageMast(stageId) : nullptr;
}

} // namespace

// The paid part is derived, which keeps total = free + paid: a total of 120 with 20 free gives 100
// paid.
void PlayerData::setRuby(int32_t total, int32_t free)
{
    _ruby = total;
    _freeRuby = free;
    _paidRuby = total - free;
}

void PlayerData::setClover(int32_t clover)
{
    // The old count is kept so that only growth posts the event; an equal or lower count is stored
    // silently. The value is not capped here.
    const int32_t old = _clover;
    _clover = clover;
    if (clover > old)
        post("event_AddClover");
}

void PlayerData::addClover(int32_t amount)
{
    // The sum is made in 64 bits so that it cannot overflow before the cap: 99990 + 20 is 100010
    // and becomes 99999.
    _clover = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_clover) + amount, kMaxClover));
}

// Each id range books into its own balance, and an id without a branch is ignored.
void PlayerData::addCommodity(int32_t commodityId, int32_t amount)
{
    if (commodityId == 101) {
        addClover(amount);
    } else if (isItem(commodityId) || commodityId == 2101 || commodityId == 2200) {
        const int64_t sum = static_cast<int64_t>(getItemCount(commodityId)) + amount;
        // An add that would pass the limit is dropped whole, not cut to fit: 98 + 1 gives 99, but
        // 98 + 2 leaves 98.
        if (sum <= kMaxItemCount)
            _items[commodityId] = static_cast<int32_t>(sum);
    } else if (commodityId == 502) {
        // 502 raises the paid part and 512 the free part. The total must move with either one, or
        // it would no longer equal their sum.
        _ruby += amount;
        _paidRuby += amount;
    } else if (commodityId == 503) {
        _gachaPoint += amount;
    } else if (commodityId == 511) {
        _coin += amount;
    } else if (commodityId == 512) {
        _ruby += amount;
        _freeRuby += amount;
    }
}

bool PlayerData::isCommodityCountable(int32_t commodityId)
{
    return commodityId == 101 || isItem(commodityId) || commodityId == 511 || commodityId == 512 || commodityId == 920
        || commodityId == 1101 || (commodityId >= 7000 && commodityId <= 7006) || commodityId == 7010
        || commodityId == 7100;
}

// Asks without changing anything. Counted goods are tested against their ceiling, timed ones
// against the clock, and an id without a branch always fits.
int32_t PlayerData::checkCommodityLimit(int32_t commodityId, int32_t amount) const
{
    bool fits = true;
    // Below 100000 means up to kMaxClover: 99998 + 1 fits and 99998 + 2 does not.
    if (commodityId == 101)
        fits = static_cast<int64_t>(_clover) + amount < 100000;
    else if (commodityId >= 109 && commodityId <= 111)
        fits = _unlimitedCloverEndTime < serverNow();
    else if (isItem(commodityId))
        fits = static_cast<int64_t>(getItemCount(commodityId)) + amount < 100;
    else if (commodityId == 6010 || commodityId == 6011)
        fits = _unlimitedDinnerTicketEndTime < serverNow();
    return fits ? kCanReceive : kLimitReached;
}

int32_t PlayerData::getItemCount(int32_t commodityId) const
{
    const auto found = _items.find(commodityId);
    return found == _items.end() ? 0 : found->second;
}

// Lines the pending values up with the shown ones and cancels a pending change that was not
// applied.
void PlayerData::saveCoinCloverSnapshot()
{
    _pendingCoinCloverFlag = false;
    _pendingCoin = _coin;
    _pendingClover = _clover;
}

// The new balances wait here while the screen goes on showing the old ones, until
// applyPendingCoinClover settles them.
void PlayerData::setPendingCoinClover(int32_t coin, int32_t clover)
{
    _pendingCoinCloverFlag = true;
    _pendingCoin = coin;
    _pendingClover = clover;
}

// With 500 coins pending and a hold-back of 120, the screen shows 380 until releaseHeldCoin brings
// back 500.
void PlayerData::applyPendingCoinClover(int32_t holdBack)
{
    if (!_pendingCoinCloverFlag)
        return;
    _coin = _pendingCoin;
    _clover = _pendingClover;
    // Must follow the assignment of _coin, because holdBackCoin remembers the balance it finds as
    // the one to restore.
    if (holdBack > 0)
        holdBackCoin(holdBack);
    post("event_UpdateCoin");
    post("event_UpdateClover");
    _pendingCoinCloverFlag = false;
    _pendingCoin = _coin;
    _pendingClover = _clover;
}

// Remembers a single balance, so a hold should be released before the next one starts.
void PlayerData::holdBackCoin(int32_t amount)
{
    _coinBeforeHoldBack = _coin;
    _coin -= amount;
    _coinHeldBack = true;
}

void PlayerData::releaseHeldCoin()
{
    // Nothing held back: the coins are already all shown (restoring would empty them).
    if (!_coinHeldBack)
        return;
    // Restores the remembered balance instead of adding the amount back, so a coin change made
    // during the hold is overwritten.
    _coin = _coinBeforeHoldBack;
    _coinBeforeHoldBack = 0;
    _coinHeldBack = false;
    post("event_UpdateCoin");
}

bool PlayerData::isCloverUnlimited() const
{
    return _unlimitedCloverEndTime >= serverNow();
}

bool PlayerData::isDinnerTicketUnlimited() const
{
    return _unlimitedDinnerTicketEndTime >= serverNow();
}

// A period that is still running also fills the clover to the maximum, through setClover, so the
// growth event is posted if the count rises. An end time in the past is only stored.
void PlayerData::setUnlimitedCloverEndTime(int64_t endTime)
{
    _unlimitedCloverEndTime = endTime;
    if (endTime >= serverNow())
        setClover(kMaxClover);
}

void PlayerData::setUnlimitedCloverEndTime(const rapidjson::Value& answer)
{
    const rapidjson::Value* value = checkedjson::findMember(answer, "unlimitedCloverEndTime");
    // A missing member or one of another type leaves the stored time alone. The upper bound keeps
    // the cast from turning a huge value into a negative time.
    if (value && value->IsUint64() && value->GetUint64() <= static_cast<uint64_t>(INT64_MAX))
        setUnlimitedCloverEndTime(static_cast<int64_t>(value->GetUint64()));
}

void PlayerData::setUnlimitedDinnerTicketEndTime(const rapidjson::Value& answer)
{
    const rapidjson::Value* value = checkedjson::findMember(answer, "unlimitedDinnerTicketEndTime");
    if (value && value->IsUint64() && value->GetUint64() <= static_cast<uint64_t>(INT64_MAX))
        setUnlimitedDinnerTicketEndTime(static_cast<int64_t>(value->GetUint64()));
}

// Whole seconds, with the fraction cut off: 59999 ms left gives 59. Full clover gives 0, and a
// recovery time already passed can give a negative number.
int64_t PlayerData::getSecondsToNextClover() const
{
    return _clover >= kMaxClover ? 0 : (_nextCloverRecoveryTime - serverNow()) / 1000;
}

int64_t PlayerData::getSecondsToUnlimitedCloverEnd() const
{
    return (_unlimitedCloverEndTime - serverNow()) / 1000;
}

int64_t PlayerData::getSecondsToNextDinnerTicket() const
{
    return _dinnerTicketCnt >= kMaxDinnerTickets ? 0 : (_nextDinnerTicketRecoveryTime - serverNow()) / 1000;
}

int64_t PlayerData::getSecondsToUnlimitedDinnerTicketEnd() const
{
    return (_unlimitedDinnerTicketEndTime - serverNow()) / 1000;
}

int64_t PlayerData::getSecondsToNextRolling() const
{
    return (_nextRollingRecoveryTime - serverNow()) / 1000;
}

bool PlayerData::isShareEnabled() const
{
    return serverNow() >= _nextShareEnableTime;
}

// A count that arrives during a tutorial is dropped, not kept for later.
void PlayerData::setDinnerTicketCount(int32_t count)
{
    if (ClientState::services()->isTutorialPlaying())
        return;
    if (const TutorialInfo* tutorials = TutorialInfo::getInstance(); tutorials && tutorials->isDinnerTutorialPending())
        return;
    const int32_t old = _dinnerTicketCnt;
    _dinnerTicketCnt = count;
    if (count > old)
        post("event_AddDinnerTicket");
}

// Caps at the maximum, posts no event and does not look at the tutorial state, unlike
// setDinnerTicketCount.
void PlayerData::addDinnerTicket(int32_t count)
{
    _dinnerTicketCnt = std::min(_dinnerTicketCnt + count, kMaxDinnerTickets);
}

// A recovery time of 0 means no recovery is scheduled, and a full count needs none.
void PlayerData::updateDinnerTicketRecovery()
{
    if (_nextDinnerTicketRecoveryTime == 0 || _dinnerTicketCnt > kMaxDinnerTickets - 1)
        return;
    const int32_t start = _dinnerTicketCnt;
    const int64_t now = serverNow();
    while (_dinnerTicketCnt < kMaxDinnerTickets) {
        if (now < _nextDinnerTicketRecoveryTime)
            break;
        const int32_t before = _dinnerTicketCnt;
        // One recovery fills all the tickets. With 2 tickets and a recovery due an hour ago, the
        // count becomes 5 and the next time lies 23 hours ahead.
        setDinnerTicketCount(kMaxDinnerTickets);
        _nextDinnerTicketRecoveryTime += kDayMilliseconds;
        if (_dinnerTicketCnt == before)
            break; // a tutorial step holds the count
    }
    if (_dinnerTicketCnt > start)
        post("event_AddDinnerTicket");
}

// Appends without looking for an earlier record of the stage; with two records for one id,
// findStage returns the first.
void PlayerData::addStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount)
{
    _stages.push_back({ stageId, score, star, continueCount });
}

// The pointer leads into the _stages vector, so a later addStage may invalidate it. Use it at once
// and do not store it.
const PlayerStageData* PlayerData::findStage(int32_t stageId) const
{
    for (const auto& stage : _stages)
        if (stage.stageId == stageId)
            return &stage;
    return nullptr;
}

// Goes on past records without a star, so it can find a cleared record behind an uncleared one.
const PlayerStageData* PlayerData::findClearedStage(int32_t stageId) const
{
    for (const auto& stage : _stages)
        if (stage.stageId == stageId && stage.star > 0)
            return &stage;
    return nullptr;
}

int32_t PlayerData::getHighestClearedStageId() const
{
    // 0 stands for nothing cleared yet.
    int32_t highest = 0;
    for (const auto& stage : _stages)
        if (stage.star > 0)
            highest = std::max(highest, stage.stageId);
    return highest;
}

// The order matters: the next playable stage is worked out from the cleared stage set just before.
void PlayerData::updateCurrentStage()
{
    _lastClearedStageId = getHighestClearedStageId();
    _currentStageId = getNextPlayableStageId(_lastClearedStageId);
}

int32_t PlayerData::getNextPlayableStageId(int32_t stageId) const
{
    StageInfo* stages = StageInfo::getInstance();
    const StageMast* next = stages ? stages->getNextStageMast(stageId) : nullptr;
    // A next stage on a locked map does not count. If stage 20 ends map 2 and only map 2 is
    // unlocked, the answer stays 20 until map 3 opens.
    if (next && next->mapId <= _lastUnlockedNormalMapId)
        return next->stageId;
    return stageId;
}

int32_t PlayerData::getCurrentMapId() const
{
    const StageMast* stage = normalStage(_currentStageId);
    // Map 1 is the answer when the current stage has no row.
    return stage ? stage->mapId : 1;
}

int32_t PlayerData::countStagesWithFlags(int32_t flags) const
{
    return static_cast<int32_t>(
        std::count_if(_stages.begin(), _stages.end(), [flags](const PlayerStageData& s) { return s.star >= flags; }));
}

// The records carry no map id, so each one is matched through its table row; a record without a
// row is not counted.
int32_t PlayerData::countMapStagesWithFlags(int32_t mapId, int32_t flags) const
{
    int32_t count = 0;
    for (const auto& stage : _stages) {
        const StageMast* row = normalStage(stage.stageId);
        if (stage.star >= flags && row && row->mapId == mapId)
            ++count;
    }
    return count;
}

// Compares the player's count with the number of stages the table lists for the map. A map without
// listed stages passes, since 0 >= 0.
bool PlayerData::isMapAllFlaggedAtLeast(int32_t mapId, int32_t flags) const
{
    StageInfo* stages = StageInfo::getInstance();
    const std::size_t total = stages ? stages->getStageListByMapId(mapId).size() : 0;
    return static_cast<std::size_t>(countMapStagesWithFlags(mapId, flags)) >= total;
}

// Acts only when the last unlocked map is exactly 3 or 5; at other values the count stays as it
// is.
void PlayerData::updateMyQuroCount()
{
    if (_lastUnlockedNormalMapId == 3)
        _myQuroCount = 2;
    else if (_lastUnlockedNormalMapId == 5)
        _myQuroCount = 3;
}

void PlayerData::addMapUnlockKey(int32_t mapId, int32_t order, const std::string& fromPlayerId, uint64_t fromGiftboxSeq)
{
    _mapUnlockKeys.push_back({ mapId, order, fromPlayerId, fromGiftboxSeq });
}

// Counts records by map id alone, without comparing their order values.
bool PlayerData::hasAllMapUnlockKeys(int32_t mapId) const
{
    return std::count_if(_mapUnlockKeys.begin(), _mapUnlockKeys.end(), [mapId](const PlayerMapUnlockKeyData& key) {
        return key.mapId == mapId;
    }) >= 3;
}

// The stable sort keeps trial stages with an equal stageNo in the order they were added.
void PlayerData::sortTrialStages()
{
    std::stable_sort(_trialStages.begin(), _trialStages.end(),
        [](const PlayerTrialStageData& a, const PlayerTrialStageData& b) { return a.stageNo < b.stageNo; });
}

// Takes a stageId and returns the matching stageNo, or 0 when the stage is not a trial stage.
int32_t PlayerData::findTrialStageId(int32_t stageId) const
{
    for (const auto& trial : _trialStages)
        if (trial.stageId == stageId)
            return trial.stageNo;
    return 0;
}

int32_t PlayerData::getGachaCount(int32_t gachaId) const
{
    const auto found = _gachaCounts.find(gachaId);
    return found == _gachaCounts.end() ? 0 : found->second;
}

void PlayerData::setAreaMissionProgress(
    int32_t missionId, int32_t currentCount, int32_t isReceivedReward, int32_t isJustAchieved)
{
    // Replaces the whole record, including a count that addAreaMissionCount raised locally.
    _areaMissions[missionId] = { missionId, currentCount, isReceivedReward, isJustAchieved };
    if (isJustAchieved != 1)
        return;
    // A just-achieved mission is announced by its name.
    ClientState* state = ClientState::getInstance();
    const MissionInfo* missions = state ? state->getMissionInfo() : nullptr;
    // A row can be found only if state was not null, which is why state is used below without
    // another check.
    if (const AreaMissionMast* row = missions ? missions->areaMissionMastMap.find(missionId) : nullptr)
        state->getNoticeInfo()->pushAnnounce(row->missionText);
}

const PlayerAreaMissionData* PlayerData::findAreaMissionProgress(int32_t missionId) const
{
    const auto found = _areaMissions.find(missionId);
    return found == _areaMissions.end() ? nullptr : &found->second;
}

namespace {

// Runs through the whole mission table with no early exit, so visitors keep their own result or
// flag outside the call. Without MissionInfo nothing is visited.
template <class Visit> void forEachAreaMission(int32_t areaId, Visit visit)
{
    MissionInfo* missions = MissionInfo::getInstance();
    if (!missions)
        return;
    for (const auto& entry : missions->areaMissionMastMap)
        if (entry.second->areaMapId == areaId)
            visit(*entry.second);
}

} // namespace

// One mission without a record or with its reward not yet received makes the answer false. An area
// without missions answers true.
bool PlayerData::isAreaMissionAllCleared(int32_t areaId) const
{
    bool cleared = true;
    forEachAreaMission(areaId, [&](const AreaMissionMast& mission) {
        const PlayerAreaMissionData* progress = findAreaMissionProgress(mission.areaMissionId);
        cleared = cleared && progress && progress->isReceivedReward != 0;
    });
    return cleared;
}

// Reaching the count is not enough: with a goal of 10, progress of 10 is receivable only while the
// reward has not been received.
bool PlayerData::hasReceivableAreaMission(int32_t areaId) const
{
    bool receivable = false;
    forEachAreaMission(areaId, [&](const AreaMissionMast& mission) {
        const PlayerAreaMissionData* progress = findAreaMissionProgress(mission.areaMissionId);
        receivable
            = receivable || (progress && progress->currentCount >= mission.count && progress->isReceivedReward == 0);
    });
    return receivable;
}

void PlayerData::addAreaMissionCount(int32_t areaId, int32_t count)
{
    // Only the area's first reward-count mission counts; later steps of the series wait their turn.
    bool counted = false;
    forEachAreaMission(areaId, [&](const AreaMissionMast& mission) {
        if (counted || mission.missionType != kAreaCountMissionType)
            return;
        counted = true;
        // Creates a zeroed record when the mission has none yet, so the id has to be filled in as
        // well. No announcement is made on this path.
        auto& progress = _areaMissions[mission.areaMissionId];
        progress.missionId = mission.areaMissionId;
        progress.currentCount += count;
    });
}

bool PlayerData::createLinkingFile()
{
    return createMarker("linking");
}
bool PlayerData::existsLinkingFile()
{
    return existsMarker("linking");
}
void PlayerData::removeLinkingFile()
{
    removeMarker("linking");
}
bool PlayerData::createUnlinkingFile()
{
    return createMarker("unlinking");
}
bool PlayerData::existsUnlinkingFile()
{
    return existsMarker("unlinking");
}
void PlayerData::removeUnlinkingFile()
{
    removeMarker("unlinking");
}
bool PlayerData::createAppleLinkingFile()
{
    return createMarker("applelinking");
}
bool PlayerData::existsAppleLinkingFile()
{
    return existsMarker("applelinking");
}
void PlayerData::removeAppleLinkingFile()
{
    removeMarker("applelinking");
}

// Restores the state from the Apple marker alone; the other two markers are not read here.
void PlayerData::checkLinkingState()
{
    _linkState = existsAppleLinkingFile() ? kLinkApple : kLinkNone;
}

// Checks the link state only, so a provider is named whether or not a token is present.
std::string PlayerData::getProviderId() const
{
    if (_linkState == kLinkApple)
        return "APPLE";
    if (_linkState == kLinkGoogle)
        return "GOOGLE";
    return "NONE";
}

std::string PlayerData::getProviderToken() const
{
    ClientState* state = ClientState::getInstance();
    // The token is handed out only in the Apple state; otherwise the string is empty.
    if (_linkState != kLinkApple || !state)
        return {};
    return state->getLoginState()->appleProviderToken;
}

std::string PlayerData::getLocalPlayerName() const
{
    const ApiSessionHost* host = ClientState::sessionHost();
    return host != nullptr ? host->getLocalPlayerName() : std::string();
}

// The marker has to go together with the state, or checkLinkingState would bring the Apple link
// back later.
void PlayerData::finishLinking()
{
    if (_linkState == kLinkApple)
        removeAppleLinkingFile();
    _linkState = kLinkNone;
}

// Removes the marker whatever the state is, so one left from an earlier run goes too.
void PlayerData::cancelLinking()
{
    removeAppleLinkingFile();
    _linkState = kLinkNone;
}

int32_t PlayerData::getDeckAverageScore() const
{
    const std::vector<int32_t> deck = getMyQuroIdList();
    // The early return also keeps the division below from dividing by zero.
    if (deck.empty())
        return 50;
    int64_t sum = 0;
    for (int32_t quroId : deck)
        sum += getQuroScore(quroId);
    // Integer division drops the fraction: scores of 50, 60 and 71 sum to 181 and give 60.
    return static_cast<int32_t>(sum / static_cast<int64_t>(deck.size()));
}
