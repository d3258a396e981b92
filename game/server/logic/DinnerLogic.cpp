// Dinner mode: set-up, the daily mission draw, rewards, map tests and the star challenges.
#include "game/server/logic/DinnerLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/StageLogic.h"

#include <rapidjson/document.h>

#include <ctime>
#include <string>

using namespace serverlogic;

namespace {

// Runs dinner mode: it creates the player's dinner record with a first daily mission, gives stage
// rewards and ticket gifts, tests map progress and judges star challenges. Set-up goes from
// setUpDinnerInfo to initDinnerInfo and then to the mission draw. Counted challenges share
// starChallengeCounts in the player database: countChallengeProgress raises a counter,
// judgeStarChallenges reads it through isChallengeCleared and then erases it. Progress must
// therefore be counted before the play is judged.
constexpr std::int32_t kItemTargets[] = { 301, 302, 303, 304, 401, 402, 403 };
constexpr std::int32_t kTicketsPerGift = 5;

// The types that keep a counter. The list has to match countChallengeProgress and
// isChallengeCleared, because a counted type missing here would carry its counter over into later
// plays.
bool isCountedChallenge(std::int32_t type)
{
    return type == 600 || type == 601 || type == 800 || type == 810;
}

bool isCharacterPiece(std::int32_t gimmickId)
{
    return gimmickId == 1 || gimmickId == 11 || gimmickId == 21;
}

std::string challengeKey(const ServerPlayerDatabase& database, std::int32_t stageId, std::int32_t challengeId)
{
    // The separators keep ids apart: stage 12 with challenge 3 ends in 12:3, stage 1 with
    // challenge 23 in 1:23.
    return playerRecordId(database) + ":" + std::to_string(stageId) + ":" + std::to_string(challengeId);
}

// Years since 1900 times 1000 plus the day of the year from 0, in local time.
std::int64_t localDaySeq(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&time, &fields);
    // 1 January 2024 gives 124000 and 31 December 2024 gives 124365. The factor 1000 leaves room
    // for 366 days, so a later day has a higher number. The day changes at midnight of the
    // process's time zone.
    return static_cast<std::int64_t>(fields.tm_year) * 1000 + fields.tm_yday;
}

} // namespace

bool DinnerLogic::isDinnerOpen()
{
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    // Without a player the mode counts as closed.
    return player && player->clearedStageId >= 200;
}

bool DinnerLogic::initDinnerInfo()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // An existing record is reused and its fields are overwritten, so calling this on a running
    // player resets the dinner progress. setUpDinnerInfo guards against that.
    if (!database.playerDinnerInfo)
        database.playerDinnerInfo = std::make_unique<ServerPlayerDinnerInfoEntity>();
    ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;
    const auto now = static_cast<std::uint64_t>(nowMs(*_server));
    // A filled playerId is what marks the record as set up: isDinnerInfoSetUp and
    // getNextDinnerTicketRecoveryTime test it, not just the pointer.
    info.playerId = playerRecordId(database);
    info.lastUnlockedMapId = kFirstDinnerMapId;
    info.totalChallengeStarCount = 0;
    info.dinnerTicketCount = kStartingTickets;
    info.dinnerSubTicketCount = 0;
    info.nextDinnerTicketRecoveryTime = now;
    // -1 stands for no mission drawn; setUpDinnerInfo replaces it when the draw succeeds.
    info.dinnerDailyMissionLotSeq = -1;
    info.lastDinnerStagePlaySeq = -1;
    info.lastDinnerStagePlayTime = now;
    info.lastDinnerStagePlayStageId = -1;
    return true;
}

bool DinnerLogic::isDinnerInfoSetUp()
{
    const ServerPlayerDinnerInfoEntity* info = _server->getPlayerDatabase().playerDinnerInfo.get();
    return info && !info->playerId.empty();
}

bool DinnerLogic::setUpDinnerInfo()
{
    // A second call changes nothing and returns false, so neither the progress is reset nor a
    // second mission added.
    if (isDinnerInfoSetUp())
        return false;
    initDinnerInfo();
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;
    // No mission row for the star count: the day has no mission and the lot sequence stays -1.
    if (auto mission = lotDinnerDailyMission(info.totalChallengeStarCount)) {
        // Read before the move on the next line, which leaves mission empty.
        info.dinnerDailyMissionLotSeq = mission->dailyMissionLotSeq;
        database.playerDinnerDailyMissionProgressList.push_back(std::move(mission));
    }
    return true;
}

// Draws a mission row by weight among those that fit the star count, then a target, then a count.
// It returns a new record, which the caller must store, or null when no row fits.
std::unique_ptr<ServerPlayerDinnerDailyMissionProgressEntity> DinnerLogic::lotDinnerDailyMission(
    std::int32_t totalChallengeStarCount)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    std::vector<const DinnerDailyMissionMast*> candidates;
    std::int64_t sum = 0;
    for (const auto& [id, row] : _server->getMasterData().getTables().dinnerDailyMissionMasts) {
        // Both ends of the star range belong to it.
        if (row->starMin <= totalChallengeStarCount && totalChallengeStarCount <= row->starMax) {
            candidates.push_back(row.get());
            // A negative weight counts as 0 here and in the loop below; the two must agree, or the
            // running total would not end at sum.
            sum += std::max(0, row->weight);
        }
    }
    if (candidates.empty())
        return nullptr;
    const std::int64_t r1 = InsideServer::drawRandom();
    // Avoids a division by zero when no candidate has weight. The running total then stays 0, and
    // for a draw of 0 or more the last candidate, preset below, is kept.
    const std::int64_t pick = sum > 0 ? r1 % sum : r1;
    const DinnerDailyMissionMast* drawn = candidates.back();
    std::int64_t running = 0;
    // With weights 10, 0 and 30 the sum is 40: picks 0 to 9 take the first row, 10 to 39 the
    // third. A row of weight 0 cannot be taken while the sum is above 0.
    for (const DinnerDailyMissionMast* row : candidates) {
        running += std::max(0, row->weight);
        if (running > pick) {
            drawn = row;
            break;
        }
    }

    // -1 means no target and stays for the other mission types.
    std::int32_t target = -1;
    if (drawn->missionType == 310) {
        // Without characters there is nothing to target.
        const auto n = static_cast<std::int64_t>(database.playerQuroList.size());
        // The target is taken from the player's own characters, so the mission names one the
        // player has.
        if (n > 0)
            target = database.playerQuroList[static_cast<std::size_t>(InsideServer::drawRandom() % n)]->quroId;
    } else if (drawn->missionType == 810) {
        // The 7 is the length of kItemTargets and must change with it.
        target = kItemTargets[InsideServer::drawRandom() % 7];
    }

    // A countStep of 0 skips the division and leaves countMin as the one possible count.
    std::int64_t steps = 0;
    if (drawn->countStep != 0)
        steps = (static_cast<std::int64_t>(drawn->countMax) - drawn->countMin) / drawn->countStep;
    // A range narrower than one step still has its first count.
    steps = std::max<std::int64_t>(steps, 0);
    const std::int64_t r3 = InsideServer::drawRandom();
    // With countMin 5, countMax 12 and countStep 3 there are 2 steps, so the count is 5, 8 or 11;
    // the maximum is reached just when the steps hit it exactly. The + 1 makes the last step
    // drawable and keeps the divisor above 0.
    const std::int32_t count
        = clampToInt32(drawn->countMin + (r3 % (steps + 1)) * static_cast<std::int64_t>(drawn->countStep));

    auto row = std::make_unique<ServerPlayerDinnerDailyMissionProgressEntity>();
    row->dailyMissionLotSeq = localDaySeq(_server->getNow());
    row->playerId = playerRecordId(database);
    row->dailyMissionId = drawn->dailyMissionId;
    row->targetId = target;
    row->count = count;
    row->currentCount = 0;
    return row;
}

std::vector<StageReward> DinnerLogic::giveStageRewards(
    std::int32_t stageId, std::int32_t coinBonus, std::int32_t rewardType, std::int32_t coinBonus2)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const MastList<StageRewardMast>* rows = master.getStageRewardMast(stageId);
    // A stage without reward rows of its own uses the rows stored under stage -1.
    if (!rows || rows->empty())
        rows = master.getStageRewardMast(-1);
    std::vector<StageReward> rewards;
    if (!rows)
        return rewards;
    for (const auto& row : *rows) {
        if (row->rewardType != rewardType)
            continue;
        StageReward reward;
        // The asked stage, not the row's, so rewards from the -1 rows still name the stage played.
        reward.stageId = stageId;
        reward.commodityId = row->commodityId;
        reward.rewardType = row->rewardType;
        reward.amount = row->amount;
        // The bonuses go to coin rows alone. The sum is made in 64 bits and capped before it is
        // narrowed, so large bonuses cannot wrap around.
        if (reward.commodityId == 511)
            reward.amount = static_cast<std::int32_t>(std::min<std::int64_t>(
                static_cast<std::int64_t>(row->amount) + coinBonus + coinBonus2, StageLogic::kCoinRewardCap));
        rewards.push_back(reward);
    }
    grantStageRewards(rewards, rewardType);
    return rewards;
}

void DinnerLogic::grantStageRewards(const std::vector<StageReward>& rewards, std::int32_t rewardType)
{
    // Remembers that a ticket gift went out, so the badge is refreshed once after the loop and not
    // per gift. An amount of 0 or less sends nothing and does not set it.
    bool ticketsSent = false;
    for (const StageReward& reward : rewards) {
        if (reward.rewardType != rewardType)
            continue;
        if (reward.commodityId == 511) {
            // Capped again, because a caller may pass a list that giveStageRewards did not build.
            _server->getPlayerLogic().addCoin(511, std::min(reward.amount, StageLogic::kCoinRewardCap));
        } else if (reward.commodityId == kTicketCommodityId) {
            sendDinnerTicketGifts(reward.amount, kTicketGiftType);
            ticketsSent = ticketsSent || reward.amount > 0;
        } else {
            return;
        }
    }
    if (ticketsSent)
        _server->getPlayerBadgeLogic().updateGiftBadge();
}

void DinnerLogic::sendDinnerTicketGifts(std::int32_t count, std::int32_t giftType)
{
    if (count <= 0)
        return;
    // Tickets are packed in gifts of at most 5: a count of 12 sends 5, 5 and 2, a count of 10
    // sends 5 and 5. The gift badge is left to the caller.
    PlayerLogic& players = _server->getPlayerLogic();
    for (std::int32_t i = 0; i < count / kTicketsPerGift; ++i)
        players.sendGift(kTicketCommodityId, kTicketsPerGift, giftType);
    if (count % kTicketsPerGift > 0)
        players.sendGift(kTicketCommodityId, count % kTicketsPerGift, giftType);
}

std::int32_t DinnerLogic::getDinnerMapMaterialCount(std::int32_t mapId)
{
    // mapId + 1 would overflow at the largest value.
    if (mapId == std::numeric_limits<std::int32_t>::max())
        return 0;
    const std::int32_t next = mapId + 1;
    // The material belongs to the map after the given one, so the last map answers 0 and gets no
    // record.
    if (!_server->getMasterData().getMapMast(next))
        return 0;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    if (const auto* record
        = findFirst(database.playerDinnerMapMaterialList, [&](const auto& row) { return row.mapId == next; }))
        return record->count;
    // The first question about a map adds an empty record, so this getter changes the player
    // database.
    auto record = std::make_unique<ServerPlayerDinnerMapMaterialEntity>();
    record->playerId = playerRecordId(database);
    record->mapId = next;
    record->count = 0;
    database.playerDinnerMapMaterialList.push_back(std::move(record));
    return 0;
}

std::int64_t DinnerLogic::getNextDinnerTicketRecoveryTime(const ServerPlayerDinnerInfoEntity* dinnerInfo)
{
    // 0 stands for a player without dinner set-up; otherwise the time is in milliseconds.
    if (!dinnerInfo || dinnerInfo->playerId.empty())
        return 0;
    return static_cast<std::int64_t>(dinnerInfo->nextDinnerTicketRecoveryTime);
}

bool DinnerLogic::isDinnerMapCleared(std::int32_t mapId, std::int32_t stageId, bool countStageAsCleared)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // A single stage without a clear record settles it as not cleared. A map with no dinner stages
    // at all comes out as cleared.
    for (const auto& [id, stage] : _server->getMasterData().getTables().dinnerStageMasts) {
        if (stage->mapId != mapId)
            continue;
        // Lets a caller ask as if stageId were already cleared, before its record says so.
        if (countStageAsCleared && id == stageId)
            continue;
        // The copy id = id is there because C++17 lambdas cannot capture a structured binding by
        // name.
        const auto* record
            = findFirst(database.playerDinnerStageList, [&, id = id](const auto& row) { return row.stageId == id; });
        if (!record || record->isClear != 1)
            return false;
    }
    return true;
}

std::int32_t DinnerLogic::getDinnerMapChallengeStarCount(std::int32_t mapId)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // Stages without a record add nothing, so an unplayed map has 0 stars.
    std::int64_t stars = 0;
    for (const auto& [id, stage] : _server->getMasterData().getTables().dinnerStageMasts) {
        if (stage->mapId != mapId)
            continue;
        if (const auto* record
            = findFirst(database.playerDinnerStageList, [&, id = id](const auto& row) { return row.stageId == id; }))
            stars += record->challengeStarCount;
    }
    return clampToInt32(stars);
}

// --- Star challenges -------------------------------------------------------------------------------

void DinnerLogic::countChallengeProgress(
    std::int32_t stageId, std::int32_t challengeType, const std::vector<std::int32_t>& commodityIds)
{
    const auto* rows = _server->getMasterData().getDinnerStageStarChallengeMast(stageId);
    if (!rows)
        return;
    for (const auto& row : *rows) {
        if (row->challengeType != challengeType)
            continue;
        const std::int64_t counter = getChallengeCount(stageId, row->challengeId);
        // These types go up by one per call, whatever the list holds. Type 601 is counted too, but
        // as a mark against the player: one count is enough to fail it.
        if (challengeType == 600 || challengeType == 601 || challengeType == 800)
            setChallengeCount(stageId, row->challengeId, counter + 1);
        else if (challengeType == 810 && containsId(commodityIds, row->targetId))
            setChallengeCount(stageId, row->challengeId, counter + 1);
    }
}

std::int64_t DinnerLogic::getChallengeCount(std::int32_t stageId, std::int32_t challengeId)
{
    const ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // Uses find instead of the index operator, so asking for a counter does not create one.
    const auto found = database.starChallengeCounts.find(challengeKey(database, stageId, challengeId));
    return found == database.starChallengeCounts.end() ? 0 : found->second;
}

void DinnerLogic::setChallengeCount(std::int32_t stageId, std::int32_t challengeId, std::int64_t count)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    database.starChallengeCounts[challengeKey(database, stageId, challengeId)] = count;
}

void DinnerLogic::eraseChallengeCount(std::int32_t stageId, std::int32_t challengeId)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    database.starChallengeCounts.erase(challengeKey(database, stageId, challengeId));
}

// Drops the counters of a stage without judging them, so the next count starts from 0. Rows of
// uncounted types hold none and are passed over.
void DinnerLogic::resetChallengeCounts(std::int32_t stageId)
{
    const auto* rows = _server->getMasterData().getDinnerStageStarChallengeMast(stageId);
    if (!rows)
        return;
    for (const auto& row : *rows)
        if (isCountedChallenge(row->challengeType))
            eraseChallengeCount(stageId, row->challengeId);
}

// Decides one challenge and stores nothing. The type chooses which arguments matter, and an
// unknown type is not cleared.
bool DinnerLogic::isChallengeCleared(std::int32_t stageId, std::int32_t challengeId, std::int32_t challengeType,
    std::int32_t targetId, std::int32_t targetScore, std::int32_t count, std::int32_t priorClearMark,
    std::int32_t score, std::int32_t clearFlag, const std::vector<PlayedGimmick>& gimmicks)
{
    // Sums over the whole list before the comparison.
    auto sumOf = [&](auto accept) {
        std::int64_t sum = 0;
        for (const PlayedGimmick& gimmick : gimmicks)
            if (accept(gimmick))
                sum += gimmick.count;
        return sum;
    };
    switch (challengeType) {
    case 100:
        // Met by any judged play, even with a clearFlag of 0.
        return true;
    case 101:
        // Types 101 and 700 test the same mark for 10 and for 0, so one play cannot meet both.
        return priorClearMark == 10;
    case 700:
        return priorClearMark == 0;
    case 300:
        // Counts of all three piece ids go into one sum: 8 of id 1 and 5 of id 11 make 13, which
        // meets a count of 10.
        return sumOf([](const PlayedGimmick& g) { return isCharacterPiece(g.gimmickId); }) >= count;
    case 310:
        // Like type 300, but just for pieces of the target character.
        return sumOf([&](const PlayedGimmick& g) { return isCharacterPiece(g.gimmickId) && g.quroId == targetId; })
            >= count;
    case 600:
    case 800:
    case 810:
        return getChallengeCount(stageId, challengeId) >= count;
    // Turned around: cleared when nothing was counted, and the row's count is not used.
    case 601:
        return getChallengeCount(stageId, challengeId) == 0;
    case 811:
    case 812: {
        const std::vector<ServerPlayerQuroEntity*> deck = _server->getPlayerQuroLogic().getMyQuroList();
        // An empty deck clears neither type, although it would hold no forbidden character for
        // 812.
        if (deck.empty())
            return false;
        // The size must match exactly; a smaller deck does not count as meeting 811.
        if (challengeType == 811)
            return static_cast<std::int64_t>(deck.size()) == count;
        for (const ServerPlayerQuroEntity* quro : deck)
            if (quro && quro->quroId == targetId)
                return false;
        return true;
    }
    case 900:
        // A gimmick must be on the list and also have a condition type other than 0 to be summed.
        return sumOf([&](const PlayedGimmick& g) {
            const bool listed
                = g.gimmickId == 10001 || g.gimmickId == 10002 || g.gimmickId == 10003 || g.gimmickId == 20000;
            return listed && _server->findConditionType(g.gimmickId, 3) != 0;
        }) >= count;
    case 1300:
        // Reaching the score is not enough without the clear.
        return clearFlag == 1 && score >= targetScore;
    default:
        break;
    }
    // In these ranges the challenge type is itself the condition type looked for: 903 sums the
    // gimmicks whose lookup gives 903. Both ends belong to the ranges.
    if ((challengeType >= 901 && challengeType <= 911) || (challengeType >= 1502 && challengeType <= 1511))
        return sumOf([&](const PlayedGimmick& g) {
            return _server->findConditionType(g.gimmickId, 3) == challengeType;
        }) >= count;
    return false;
}

// Writes one entry per challenge row, or an empty list for a stage without rows. Progress records
// are read but not written here, so new clears must be stored by the caller, or a later judgement
// can report them as new again.
rapidjson::Value DinnerLogic::judgeStarChallenges(rapidjson::Document& doc, std::int32_t stageId,
    std::int32_t priorClearMark, std::int32_t score, std::int32_t clearFlag, const std::vector<PlayedGimmick>& gimmicks)
{
    auto& allocator = doc.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    const auto* rows = _server->getMasterData().getDinnerStageStarChallengeMast(stageId);
    if (!rows)
        return list;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& row : *rows) {
        const auto* progress = findFirst(database.playerDinnerStageStarChallengeProgressList,
            [&](const auto& record) { return record.stageId == stageId && record.challengeId == row->challengeId; });
        std::int32_t isClear = 0;
        std::int32_t justAchieved = 0;
        // A challenge cleared earlier is not judged again, so its reward is not named a second
        // time.
        if (progress && progress->isClear == 1) {
            isClear = 1;
        } else {
            if (isChallengeCleared(stageId, row->challengeId, row->challengeType, row->targetId, row->targetScore,
                    row->count, priorClearMark, score, clearFlag, gimmicks)) {
                isClear = 1;
                justAchieved = 1;
            }
            // Must follow the judgement, which reads this counter. It is erased after a failure
            // too, so the next play starts from 0.
            if (isCountedChallenge(row->challengeType))
                eraseChallengeCount(stageId, row->challengeId);
        }
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("stageId", stageId, allocator);
        entry.AddMember("challengeId", row->challengeId, allocator);
        entry.AddMember("isClear", isClear, allocator);
        entry.AddMember("isJustAchieved", justAchieved, allocator);
        // The reward is filled in just for a new clear; otherwise both reward fields are 0.
        entry.AddMember("rewardCommodityId", justAchieved ? row->rewardCommodityId : 0, allocator);
        entry.AddMember("rewardAmount", justAchieved ? row->rewardAmount : 0, allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}

// Lists for each stage record which of the challenges 1 to 3 are still open. Stages without a
// record are left out, and a stage with all three cleared gets an empty list.
rapidjson::Value DinnerLogic::writeDinnerStarChallengeList(rapidjson::Document& doc)
{
    const ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& stage : database.playerDinnerStageList) {
        rapidjson::Value open(rapidjson::kArrayType);
        // Indexed by challenge id, so slot 0 stays unused; the range test in the loop keeps other
        // ids out of the array.
        bool recorded[4] = { false, false, false, false };
        for (const auto& progress : database.playerDinnerStageStarChallengeProgressList) {
            if (progress->stageId != stage->stageId || progress->challengeId < 1 || progress->challengeId > 3)
                continue;
            recorded[progress->challengeId] = true;
            if (progress->isClear == 0)
                open.PushBack(progress->challengeId, allocator);
        }
        // Challenges without a progress record are open too and follow the recorded ones: with 1
        // cleared, 3 recorded as open and 2 missing, the list is 3, 2.
        for (std::int32_t challengeId = 1; challengeId <= 3; ++challengeId)
            if (!recorded[challengeId])
                open.PushBack(challengeId, allocator);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("stageId", stage->stageId, allocator);
        entry.AddMember("starChallengeIdList", open, allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}
