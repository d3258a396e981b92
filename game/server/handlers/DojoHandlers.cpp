// The dojo event's paths: its information, a play's start, skills and items during it, its
// result with the level rise, and purchases.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/DojoLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <string>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Answers the dojo event's requests, each handler checking its input and the event first, then
// changing player data through the logic classes, writing the answer and, on success, saving. The
// information handler only reads. The handlers share one record per event in the player's data:
// starting a play picks the stage from its level, and the result creates it or raises it. The play
// sequence handed out at the start comes back when an item is used during the play, and the result
// clears what was noted for it. Refusals go out through fail with a code, so the order of the
// checks decides which code the client sees.
constexpr std::int32_t kEventClosed = 14001;
constexpr std::int32_t kNoDojoStage = 14002;
constexpr std::int32_t kDojoLocked = 14003;
// Using an item answers a closed event with this code, where the other handlers answer
// kEventClosed.
constexpr std::int32_t kUseEventClosed = 10902;
// The commodity id under which coin rewards are both listed in the answer and added to the player.
constexpr std::int32_t kCoinCommodity = 511;

// The request's "eventId": false when it is absent or no string (or, with nonEmpty, empty).
bool readEventId(const rapidjson::Value& request, bool nonEmpty, std::string& out)
{
    // The type check comes first, so a number or null under this key is refused instead of being
    // read as a string.
    if (!checkedjson::hasString(request, "eventId"))
        return false;
    out = checkedjson::getString(request, "eventId");
    // With nonEmpty false an empty string passes here, and the caller decides what it means: the
    // information handler answers it as a success, the others go on to look the event up.
    return !nonEmpty || !out.empty();
}

// The event is in the master data with at least one detail row.
bool isDojoEventKnown(InsideServer& server, const std::string& eventId)
{
    // The details come as a pointer that may be null, so it is tested before empty() is called on
    // it.
    const ServerMasterDataManager& master = server.getMasterData();
    const auto* details = master.getEventDetailMast(eventId);
    return master.getEventMast(eventId) && details && !details->empty();
}

// Known, and open from its start until ten minutes after its end.
bool isDojoEventOpen(InsideServer& server, const std::string& eventId)
{
    // The master data check runs first, so the time check is asked only about events that exist
    // there with details.
    return isDojoEventKnown(server, eventId) && server.getEventLogic().isEventOpen(eventId, 0, kEventGraceMs);
}

// 0 when the player may enter the dojo without a record of it: the last stage of the last
// normal map is cleared.
std::int32_t checkDojoUnlocked(InsideServer& server)
{
    // Below 1 there is no such stage to test, which answers kNoRecord and not kDojoLocked.
    const std::int32_t lastStage = server.getStageLogic().getLastStageIdOfLastNormalMap();
    if (lastStage < 1)
        return kNoRecord;
    const auto* row = findFirst(
        server.getPlayerDatabase().playerStageList, [&](const auto& stage) { return stage.stageId == lastStage; });
    // A missing row and a row with 0 stars both count as locked; one star is enough. If the last
    // stage were 300, a row for 300 with star 1 gives kSuccess and star 0 gives kDojoLocked.
    return row && row->star >= 1 ? kSuccess : kDojoLocked;
}

// Both success answers of the information handler go through this, so a client finds the same four
// arrays whether or not it named an event.
void addEmptyRankings(rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("dojoLevelRankingList", emptyArray(), allocator);
    answer.AddMember("preDojoLevelRankingList", emptyArray(), allocator);
    answer.AddMember("dojoLevelRecordList", emptyArray(), allocator);
    answer.AddMember("dojoLevelResultList", emptyArray(), allocator);
}

} // namespace

// Looks up the event's record and reports level and step count without changing or saving
// anything. A level of -1 means no record yet, which differs from level 0, a record whose level
// has not risen.
bool handleEventDojoGetDojoInfo(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, false, eventId))
        return fail(answer, kBadRequest);
    auto& allocator = answer.GetAllocator();
    if (eventId.empty()) {
        // Nothing was asked and nothing changed: a success.
        addResultCode(answer, kSuccess);
        answer.AddMember("dojoLevel", -1, allocator);
        answer.AddMember("dojoLevelStepCount", 0, allocator);
        addEmptyRankings(answer);
        answer.AddMember("isOutOfTerm", 1, allocator);
        return true;
    }
    // Tests only that the event is known, not that it is open, so the record can still be read
    // after the event has closed.
    if (!isDojoEventKnown(server, eventId))
        return fail(answer, kEventClosed);
    const ServerPlayerEventDojoInfoEntity* record = server.getDojoLogic().findDojoRecord(eventId);
    answer.AddMember("dojoLevel", record ? record->dojoLevel : -1, allocator);
    answer.AddMember("dojoLevelStepCount", record ? record->dojoLevelStepCount : 0, allocator);
    addResultCode(answer, kSuccess);
    addEmptyRankings(answer);
    answer.AddMember("isOutOfTerm", 0, allocator);
    return true;
}

// Picks the stage for the player's next level, takes a play sequence, pays for the chosen items,
// counts them for the missions and answers with what the play needs. No dojo record is made here;
// that waits for the result.
bool handleEventDojoDojoStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, false, eventId))
        return fail(answer, kBadRequest);
    if (!isDojoEventOpen(server, eventId))
        return fail(answer, kEventClosed);
    std::vector<std::int32_t> useIds;
    std::vector<std::int32_t> movieIds;
    std::vector<std::int32_t> freeIds;
    std::int32_t dailyMission = 0;
    if (!checkedjson::readIntArray(request, "useCommodityIdList", useIds)
        || !checkedjson::readIntArray(request, "movieCommodityIdList", movieIds)
        || !checkedjson::readIntArray(request, "freeUseCommodityIdList", freeIds)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);

    DojoLogic& dojo = server.getDojoLogic();
    std::int32_t level = 1;
    // The level to play is one above the level reached: a record at 4 plays level 5, and one at
    // kHighestLevel or beyond plays kHighestLevel + 1. Without a record it stays 1, and only then
    // is the unlock condition tested, since a record shows that the player has been let in before.
    if (const ServerPlayerEventDojoInfoEntity* record = dojo.findDojoRecord(eventId))
        level = std::min(record->dojoLevel, DojoLogic::kHighestLevel) + 1;
    else if (const std::int32_t locked = checkDojoUnlocked(server); locked != kSuccess)
        return fail(answer, locked);
    // A stage id of 0 means that none could be drawn for this level.
    const std::int32_t stageId = dojo.lotDojoStage(level);
    if (stageId == 0)
        return fail(answer, kNoDojoStage);
    if (!checkedjson::hasInt(request, "forcePlayFlg"))
        return fail(answer, kBadRequest);

    StageLogic& stages = server.getStageLogic();
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    // This number identifies the play. It goes out as eventStagePlaySeq, and the item handler
    // passes the one it receives to isFreeItemOfPlay.
    const std::int64_t playSeq = stages.setDojoStagePlaySeq(stageId);
    const std::vector<std::int32_t> lotted = stages.lotStageQuroList(stageId, false);
    const bool active = dailyMission != 0;
    // Every id an item commodity, the used ones paid in full (coin spent counts as a gacha), the
    // free ones free now; a refusal leaves nothing changed.
    if (const std::int32_t refused = stages.payPlayItems(useIds, movieIds, freeIds, active); refused != kSuccess)
        return fail(answer, refused);
    // Read once into a constant, so the daily counts below all carry the same play time.
    const auto playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    const MissionIdList openGroups = server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs);
    if (!useIds.empty()) {
        // The missions get the number of ids in one call, while the daily count is made id by id.
        // Two used items give one call with 2 and two daily calls.
        missions.countQuroMissions(openGroups, static_cast<std::int32_t>(useIds.size()), kItemUseCondition);
        for (std::int32_t id : useIds)
            server.countPowerDailyItemUse(id, active, playTime);
    }
    if (!movieIds.empty()) {
        for (std::int32_t id : movieIds)
            server.countPowerDailyItemUse(id, active, playTime);
        missions.countStagePlayMissions(
            openGroups, player.lastStagePlayStageId, static_cast<std::int32_t>(movieIds.size()), kItemUseCondition);
        for (std::int32_t id : movieIds)
            server.countPowerDailyItemUse(id, active, playTime);
    }
    if (!useIds.empty() || !movieIds.empty()) {
        MissionIdList just;
        // Used and movie items are added together: two used and one movie count 3. The free ids
        // are left out of the sum.
        missions.countBeginnerMissions(
            kItemUseCondition, static_cast<std::int64_t>(useIds.size() + movieIds.size()), just);
    }
    // Both calls take this play's sequence, and they come after payment so that a refused payment
    // never reaches them. The result handler calls clearEventFreeItemPlaySeqCache and
    // clearOtomoQuroDelDoubleEventPlaySeq.
    stages.recordEventFreeItemPlay(playSeq);
    missions.setOtomoQuroDelDoubleEventPlaySeq(playSeq);

    auto& allocator = answer.GetAllocator();
    addResultCode(answer, kSuccess);
    answer.AddMember("eventStagePlaySeq", playSeq, allocator);
    answer.AddMember("eventStageId", stageId, allocator);
    rapidjson::Value items;
    // Written after payment, so the item data shows what is left. AddMember then moves the value
    // into the answer, leaving items null, so it must not be used again.
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, allocator);
    answer.AddMember("lottedList", intArray(lotted, answer), allocator);
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("nextCloverRecoveryTime", static_cast<std::int64_t>(player.nextCloverRecoveryTime), allocator);
    // Passing the allocator makes rapidjson copy the text, so the answer does not depend on how
    // long the server's string lives.
    answer.AddMember("keepData", rapidjson::Value(server.getKeepData().c_str(), allocator), allocator);
    answer.AddMember("gardeningMaterialDropTapCount", 0, allocator);
    server.savePlayerData(server.getNow());
    return true;
}

// Sets the player's skill points to 0 and counts one skill use for the daily, quro and beginner
// missions. An empty event id is refused as a bad request here, before the event is looked up.
bool handleEventDojoDojoUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, true, eventId))
        return fail(answer, kBadRequest);
    if (!isDojoEventOpen(server, eventId))
        return fail(answer, kEventClosed);
    std::int32_t quroId = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "quroId", quroId)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // The quro must be in the player's list; this is tested before the first change, so a refusal
    // leaves the points as they were.
    if (!findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; }))
        return fail(answer, kNoRecord);
    ServerPlayerEntity& player = *database.player;
    // The charge is spent whatever it was. The result handler later overwrites this field with the
    // value the client reports.
    player.activeSkillPoint = 0;
    server.countPowerDailySkillUse(dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    missions.countQuroMissions(
        server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs), 1, kSkillUseCondition);
    MissionIdList just;
    missions.countBeginnerMissions(kSkillUseCondition, 1, just);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

namespace {

// Filled in two steps: the handler reads the daily flag and the gimmicks before it tests whether
// the event is open, and readDojoResult reads the numbers afterwards.
struct DojoResultRequest {
    std::int32_t dailyMission = 0;
    std::int32_t score = 0;
    // Accepted from 0 to 5; a play of result type 1 needs at least 1.
    std::int32_t star = 0;
    // Types 0 and 1 choose how the play is paid. Another value pays no coins and leaves the result
    // kind at -1.
    std::int32_t playResultType = 0;
    std::int32_t activeSkillPoint = 0;
    std::int32_t gimmickCoin = 0;
    // Paid only for result type 1; type 0 pays the gimmick coins without these.
    std::int32_t skillCoin = 0;
    std::vector<PlayedGimmick> gimmicks;
};

// Reads the result's numbers; false for a malformed request or a value no play can give.
bool readDojoResult(const rapidjson::Document& request, DojoResultRequest& out)
{
    std::int32_t eventPoint = 0;
    if (!readRequiredInt(request, "score", out.score) || !readRequiredInt(request, "eventPoint", eventPoint)
        || !readRequiredInt(request, "star", out.star)
        || !readRequiredInt(request, "playResultType", out.playResultType)
        || !readRequiredInt(request, "activeSkillPoint", out.activeSkillPoint)
        || !readRequiredInt(request, "gimmickCoin", out.gimmickCoin)
        || !readRequiredInt(request, "skillCoin", out.skillCoin))
        return false;
    // Refusing negative amounts here means the coin sums in the handler can only add to the
    // player's coins. The result type has no range check.
    return out.star >= 0 && out.star <= 5 && out.score >= 0 && out.activeSkillPoint >= 0 && out.gimmickCoin >= 0
        && out.skillCoin >= 0;
}

} // namespace

// Books a finished play: finds or makes the event's record, pays coins, raises step count and
// level for result type 1, counts the missions, then writes the progress and saves. The counting
// has to come before the progress is written, because the answer reports the missions this play
// has moved.
bool handleEventDojoDojoStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, false, eventId))
        return fail(answer, kBadRequest);
    if (!server.getMasterData().getEventMast(eventId))
        return fail(answer, kEventClosed);
    DojoResultRequest in;
    if (!readOptionalInt(request, "dailyMissionIsValid", 0, in.dailyMission)
        || !readPlayedGimmicks(request, in.gimmicks))
        return fail(answer, kBadRequest);
    // The list may be absent, but if it is sent it has to be an array. Its contents are not read
    // here.
    if (const rapidjson::Value* used = checkedjson::findMember(request, "useCommodityList"); used && !used->IsArray())
        return fail(answer, kBadRequest);
    // Placed between the two groups of input checks, so the code depends on what is wrong: for a
    // closed event a malformed gimmick list answers kBadRequest, while a missing score answers
    // kEventClosed.
    if (!isDojoEventOpen(server, eventId))
        return fail(answer, kEventClosed);
    if (!readDojoResult(request, in))
        return fail(answer, kBadRequest);

    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    DojoLogic& dojo = server.getDojoLogic();
    ServerPlayerEventDojoInfoEntity* record = dojo.findDojoRecord(eventId);
    // Remembered because record is filled in below, and the result kind later depends on whether
    // this was the first result.
    const bool madeRecord = record == nullptr;
    std::int32_t preLevel = 0;
    std::int32_t nowLevel = 0;
    if (madeRecord) {
        if (const std::int32_t locked = checkDojoUnlocked(server); locked != kSuccess)
            return fail(answer, locked);
        auto made = std::make_unique<ServerPlayerEventDojoInfoEntity>();
        made->playerId = accountPlayerId(database);
        made->eventId = eventId;
        // The raw pointer is taken before the move, as made is null afterwards. The list then owns
        // the entity, and the pointer stays good even if the list grows, since the entity itself
        // does not move.
        record = made.get();
        database.playerEventDojoInfoList.push_back(std::move(made));
        // A first result reports -1 as the level before, while nowLevel stays 0 unless the level
        // rises below. So a first play without a rise answers -1 and 0.
        preLevel = -1;
    } else {
        preLevel = nowLevel = record->dojoLevel;
    }
    const bool active = in.dailyMission != 0;
    const auto playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    server.countPowerDailyStagePlay(active, playTime);

    PlayerLogic& playerLogic = server.getPlayerLogic();
    auto& allocator = answer.GetAllocator();
    rapidjson::Value rewards(rapidjson::kArrayType);
    rapidjson::Value levelRewards(rapidjson::kArrayType);
    bool levelRose = false;
    // Tells the mission logic how the play went: 20 for type 0, 0 for a first result of type 1, 10
    // for a later one, and -1 for other types.
    std::int32_t resultKind = -1;
    // Clamps the sum once and uses that one amount for both the reward entry and the player's
    // coins, so the answer cannot differ from what was asked to be added.
    auto grantCoins = [&](std::int64_t coins) {
        const std::int32_t amount = clampToInt32(coins);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", kCoinCommodity, allocator);
        entry.AddMember("amount", amount, allocator);
        rewards.PushBack(entry, allocator);
        playerLogic.addCoin(kCoinCommodity, amount);
    };
    if (in.playResultType == 0) {
        // The sum is widened to 64 bits before the 5 is added, so a huge gimmickCoin cannot
        // overflow. With gimmickCoin 12 the player gets 17.
        grantCoins(static_cast<std::int64_t>(in.gimmickCoin) + 5);
        resultKind = 20;
    } else if (in.playResultType == 1) {
        if (in.star < 1)
            return fail(answer, kBadRequest);
        // Adds both coin kinds and 300, then limits the total to kCoinRewardCap. With gimmickCoin
        // 40 and skillCoin 60 the sum is 400, paid in full if the cap is not lower.
        grantCoins(std::min<std::int64_t>(
            static_cast<std::int64_t>(in.gimmickCoin) + in.skillCoin + 300, StageLogic::kCoinRewardCap));
        // Raised before advanceDojoLevel so that the level check already counts this play; the
        // addition saturates instead of wrapping.
        record->dojoLevelStepCount = saturatingAdd(record->dojoLevelStepCount, 1);
        if (dojo.advanceDojoLevel(record)) {
            levelRose = true;
            // Read again after the advance, because the reward is given for the new level and not
            // for the one just played from.
            nowLevel = record->dojoLevel;
            levelRewards = dojo.giveDojoReward(nowLevel, answer);
        }
        server.countPowerDailyStageClear(in.star, active, playTime);
        resultKind = madeRecord ? 0 : 10;
    }
    server.getStageLogic().clearEventFreeItemPlaySeqCache();
    // Each gimmick reports its own count, with the same daily flag and play time as the stage
    // counts.
    for (const PlayedGimmick& gimmick : in.gimmicks)
        server.countPowerDailyGimmick(gimmick.gimmickId, gimmick.quroId, gimmick.count, active, 0, playTime);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    const MissionIdList openGroups = server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs);
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    // allAreaJust and beginnerJust are handed to these counting calls and later to the calls that
    // write the progress, so both lists must live until the answer is built.
    missions.countDojoResultMissions(openGroups, request, resultKind, allAreaJust);
    missions.updateStageMissions(0, in.playResultType, in.gimmicks, resultKind, beginnerJust);
    player.activeSkillPoint = in.activeSkillPoint;
    missions.clearOtomoQuroDelDoubleEventPlaySeq();

    addResultCode(answer, kSuccess);
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("coin", player.coin, allocator);
    // AddMember moves the array out of rewards, so grantCoins must not be called after this point.
    answer.AddMember("rewardList", rewards, allocator);
    answer.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    answer.AddMember("preDojoLevel", preLevel, allocator);
    answer.AddMember("nowDojoLevel", nowLevel, allocator);
    // Taken from the record after a possible level rise, so it shows whatever advanceDojoLevel
    // left there.
    answer.AddMember("dojoLevelStepCount", record->dojoLevelStepCount, allocator);
    answer.AddMember("dojoLevelUpRewardList", levelRewards, allocator);
    answer.AddMember("dojoLevelRankingList", emptyArray(), allocator);
    rapidjson::Value allArea;
    // The update is an argument of the call, so it has finished before the progress is written
    // into allArea.
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    answer.AddMember("packNoticeList", emptyArray(), allocator);
    answer.AddMember("greatDoduzudaShopList", emptyArray(), allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), beginnerJust, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    // The badge is refreshed only when a level reward was given above.
    if (levelRose)
        server.getPlayerBadgeLogic().updateGiftBadge();
    // Without a ticket row for this activity both the activity id and the count are answered as 0.
    const auto* ticket = findFirst(database.playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; });
    answer.AddMember("quroActivityId", ticket ? ActivityLogic::kActivityId : 0, allocator);
    answer.AddMember("ticketCount", ticket ? ticket->ticketCount : 0, allocator);
    // Unlike the other handlers, a result is saved through the iCloud variant and then backed up;
    // the save comes first so that the backup follows the new state.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}

// Buys one commodity during the event and reports the new balances, the items and the moves added.
// Mission counts follow the purchase, so a refused one counts nothing.
bool handleEventDojoDojoBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, false, eventId))
        return fail(answer, kBadRequest);
    if (!isDojoEventOpen(server, eventId))
        return fail(answer, kEventClosed);
    std::int32_t commodityId = 0;
    std::int32_t rateId = 0;
    std::int32_t eventStageId = 0;
    std::int32_t discount = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "rateId", 0, rateId)
        || !readOptionalInt(request, "eventStageId", 0, eventStageId)
        || !readOptionalInt(request, "discountFlg", 0, discount)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    // Looked up before buying, because the price and its type are needed afterwards for the daily
    // count.
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    // Returns the added moves together with a result code, and a refusal's code is passed on to
    // the client unchanged.
    const auto [addedMoves, code]
        = server.getCommodityLogic().buyCommodity(commodityId, rateId, 0, eventStageId, 0, 0, 1);
    if (code != kSuccess)
        return fail(answer, code);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    // Only price type 10 counts, and by the price itself: a commodity priced at 500 adds 500, not
    // 1.
    if (commodity->priceType == 10)
        server.countPowerDailyGacha(
            commodity->price, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    // These ids count towards kContinueCondition: 201, 202 and 211 to 214. For example 212 counts,
    // while 203 and 215 do not.
    if (commodityId == 201 || commodityId == 202 || (commodityId >= 211 && commodityId <= 214)) {
        MissionIdList just;
        server.getPlayerMissionLogic().countBeginnerMissions(kContinueCondition, 1, just);
    }
    auto& allocator = answer.GetAllocator();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    addResultCode(answer, kSuccess);
    addPurchaseBalances(server, answer, true);
    rapidjson::Value items;
    playerLogic.writeItemData(items, answer);
    answer.AddMember("itemData", items, allocator);
    answer.AddMember("continueAddMove", addedMoves, allocator);
    server.savePlayerData(server.getNow());
    return true;
}

// Uses an item during a play. An ordinary item goes through useStageItem and is counted for the
// missions; type 41 and free items skip both and just get the current item data back.
bool handleEventDojoDojoUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readEventId(request, true, eventId))
        return fail(answer, kBadRequest);
    if (!isDojoEventOpen(server, eventId))
        return fail(answer, kUseEventClosed);
    std::int32_t commodityId = 0;
    std::int32_t freeItem = 0;
    std::int32_t dailyMission = 0;
    // The sequence may be absent and is then taken as 0, but a value that does not fit a signed
    // 64-bit integer, or is no integer, is refused.
    const rapidjson::Value* seqValue = checkedjson::findMember(request, "eventStagePlaySeq");
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "freeItemFlg", 0, freeItem)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission) || (seqValue && !seqValue->IsInt64()))
        return fail(answer, kBadRequest);
    const std::int64_t playSeq = seqValue ? seqValue->GetInt64() : 0;
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    StageLogic& stages = server.getStageLogic();
    if (commodity->type == 41 || freeItem != 0) {
        // With the flag at 1 the stage logic has to confirm that this commodity is free for the
        // given play, otherwise the answer is kNotFreeItem.
        if (freeItem == 1 && !stages.isFreeItemOfPlay(commodityId, playSeq, true))
            return fail(answer, kNotFreeItem);
    } else {
        // Runs before the counts, so an item that cannot be used is not counted as used.
        if (!stages.useStageItem(commodityId, commodity->type))
            return fail(answer, kBadRequest);
        const ServerPlayerEntity& player = *server.getPlayerDatabase().player;
        server.countPowerDailyItemUse(
            commodityId, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
        MissionIdList just;
        server.getPlayerMissionLogic().countBeginnerMissions(kItemUseCondition, 1, just);
    }
    rapidjson::Value items;
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, answer.GetAllocator());
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Answers success without reading the request, so neither the event id nor the event's term
// matters here. The player data is saved all the same.
bool handleEventDojoDojoGetDropGardeningMaterial(
    InsideServer& server, const rapidjson::Document&, rapidjson::Document& answer)
{
    // No material drops in this edition.
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
