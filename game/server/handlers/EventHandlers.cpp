// The event paths: an event stage's play, skill and result, the clear ticket, items and purchases
// during an event play, the event tutorial log, and the collection of area mission, all-area
// mission and point rewards.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/RankingLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <optional>
#include <set>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Handles event-stage requests by checking the request, changing the player's records through the
// logic classes and then writing the answer. Apart from the tutorial log, the handlers also ask
// EventLogic whether the event is open, with a grace time that differs by request. A play creates
// the stage record that a later cleared result needs, and the result fills in stars and score,
// moves the area progress on and counts missions. The clear ticket does the work of both in one
// request. The reward handlers hand out missions and boxes afterwards, under the longest grace
// time named here.
constexpr std::int32_t kNoClearTicket = 10020;
constexpr std::int32_t kEventNotOpen = 10902;
constexpr std::int32_t kAlreadyCleared = 12018;
constexpr std::int32_t kClearTicketId = 2101;
// A commodity id with a special meaning in area mission rewards: a mission row that pays it adds
// rewardAmount to the event points, as handleEventAreaEventAreaMissionGetReward sums up.
constexpr std::int32_t kEventPointReward = 270001;
// A ticket clear has no eventPoint from the client to go by, so this fixed amount goes to
// addEventPoints instead.
constexpr std::int32_t kTicketPoints = 30;
// 87000000 ms is 87000 s, which is 24 hours and 10 minutes. Only the three reward handlers pass it
// to isEventOpen; the play and purchase handlers pass 0 there, and the other checks pass
// kEventGraceMs.
constexpr std::int64_t kRewardGraceMs = 87000000;

// "eventId": a text that is not empty.
bool readNonEmptyEventId(const rapidjson::Document& request, std::string& eventId)
{
    if (!checkedjson::hasString(request, "eventId"))
        return false;
    // The output is assigned before the empty check, so an empty text leaves eventId empty and the
    // function returns false. Callers must go by the return value.
    eventId = checkedjson::getString(request, "eventId");
    return !eventId.empty();
}

// The stage row of an event stage that lies on an area map of the event, or null.
const EventStageMast* findEventStage(InsideServer& server, const std::string& eventId, std::int32_t eventStageId)
{
    const ServerMasterDataManager& master = server.getMasterData();
    // Looking the stage up by id alone would accept a stage of some other event, so its map must
    // also be among the areas of the event the request names. With areas on maps 10 and 11, a
    // stage on map 12 gives null. The pointer refers to a master data row, so the caller does not
    // own it.
    const EventStageMast* stage = master.getEventStageMast(eventStageId);
    if (!stage)
        return nullptr;
    if (const auto* areas = master.getEventAreaOpenMast(eventId))
        for (const auto& area : *areas)
            if (area->mapId == stage->mapId)
                return stage;
    return nullptr;
}

// Picks the first detail row of type 4, the one whose eventSubId collects the event's points, or
// null when the event has no details or none of that type. The row belongs to the master data.
const EventDetailMast* findPointDetail(InsideServer& server, const std::string& eventId)
{
    if (const auto* details = server.getMasterData().getEventDetailMast(eventId))
        for (const auto& detail : *details)
            if (detail->type == 4)
                return detail.get();
    return nullptr;
}

// Adds the points to the event's kind-4 detail and writes "eventList"; nothing without one.
void addEventPoints(InsideServer& server, rapidjson::Document& answer, const std::string& eventId, std::int32_t points)
{
    const EventDetailMast* detail = findPointDetail(server, eventId);
    if (!detail)
        return;
    EventLogic& events = server.getEventLogic();
    rapidjson::Value list;
    // The call to addEventPointIfListed changes the points first, and what it returns is written
    // straight out, so the client sees the totals after the addition.
    events.writeEventData(answer, events.addEventPointIfListed(eventId, detail->eventSubId, points), list);
    // AddMember moves the value, leaving list null, and rapidjson does not look for an existing
    // member of the same name. A handler must therefore call this at most once per answer, or
    // "eventList" would appear twice.
    answer.AddMember("eventList", list, answer.GetAllocator());
}

// Looks up by stage id alone, while the play handler also compares the map. Returns null when the
// player has no record of the stage; the pointer is into the player database and may be written
// through.
ServerPlayerEventStageEntity* findEventStageRecord(ServerPlayerDatabase& database, std::int32_t eventStageId)
{
    return findFirst(database.playerEventStageList, [&](const auto& row) { return row.eventStageId == eventStageId; });
}

// Moves the progress of the stage's open area on to the next stage after a first clear.
// `checkProgress`: an existing progress record must point at this stage and the stage must have
// no boss; false when that check fails.
bool advanceAreaProgress(
    InsideServer& server, const std::string& eventId, const EventStageMast& stage, bool checkProgress)
{
    EventLogic& events = server.getEventLogic();
    // Without an area that is open now for this stage there is no progress to move, and that
    // counts as success, so a clear handed in after the area closed still keeps its stars and
    // score.
    const EventAreaOpenMast* area = events.findOpenEventArea(stage.eventStageId, nowMs(server));
    if (!area)
        return true;
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // With checkProgress the record is searched by the event of the request and the map of the
    // stage; without it, by the keys of the open area that was found.
    const std::string& progressEventId = checkProgress ? eventId : area->eventId;
    const std::int32_t progressMapId = checkProgress ? stage.mapId : area->mapId;
    auto* progress = findFirst(database.playerEventStageProgressList,
        [&](const auto& row) { return row.eventId == progressEventId && row.mapId == progressMapId; });
    if (progress) {
        // Both conditions apply only with checkProgress, so a normal result can never get false
        // from this function. A ticket is refused for a boss stage, or when the record points
        // elsewhere: with progressStageId 105, a ticket for stage 104 fails and one for 105
        // passes. The test runs before the record is touched.
        if (checkProgress
            && (server.getRankingLogic().isBossStageInMode(stage.eventStageId, true)
                || progress->progressStageId != stage.eventStageId))
            return false;
        progress->clearedStageId = stage.eventStageId;
        // The record keeps a pair: the stage just cleared and the one getNextEventStageId gives
        // after it. Both are set together, because the ticket check above compares progressStageId
        // with the stage being cleared.
        progress->progressStageId = events.getNextEventStageId(stage.eventStageId);
        return true;
    }
    // The first clear in an area has no record yet, so one is made with the open area's event and
    // map as its keys. The later search without checkProgress uses the same keys, so it finds this
    // record again.
    auto made = std::make_unique<ServerPlayerEventStageProgressEntity>();
    made->playerId = accountPlayerId(database);
    made->eventId = area->eventId;
    made->mapId = area->mapId;
    made->clearedStageId = stage.eventStageId;
    made->progressStageId = events.getNextEventStageId(stage.eventStageId);
    database.playerEventStageProgressList.push_back(std::move(made));
    return true;
}

// The members of a cleared or ticketed event stage that both answers share, after "eventList".
void addClearMembers(InsideServer& server, rapidjson::Document& answer, const std::vector<StageReward>& rewards,
    std::int32_t mapId, const MissionIdList& openGroups, const MissionIdList& areaJust,
    const MissionIdList& allAreaJust, bool hiScoreUpdated)
{
    auto& allocator = answer.GetAllocator();
    // The balances are read from the player at the moment of writing. Callers must finish rewards,
    // activeSkillPoint and similar changes before this call, or the answer shows old numbers.
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("coin", player.coin, allocator);
    rapidjson::Value rewardList(rapidjson::kArrayType);
    for (const StageReward& reward : rewards) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", reward.commodityId, allocator);
        entry.AddMember("amount", reward.amount, allocator);
        // PushBack moves entry into the array, so a fresh object is built on each pass.
        rewardList.PushBack(entry, allocator);
    }
    answer.AddMember("rewardList", rewardList, allocator);
    answer.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    rapidjson::Value area;
    // The mission lists are brought up to date by updateEventAreaMissions inside this call, after
    // the caller has counted the play. areaJust carries the ids which that counting filled in, so
    // counting must come first.
    missions.writeEventAreaMissionProgress(answer, missions.updateEventAreaMissions(mapId), areaJust, area);
    answer.AddMember("eventAreaMissionProgress", area, allocator);
    rapidjson::Value allArea;
    // openGroups is the same list the caller counted against, so the progress shown covers the
    // groups that could have moved in this request.
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    answer.AddMember("worldRecordUpdateFlg", 0, allocator);
    // Set only when a repeated clear beats the stored score. A first clear and a ticket clear both
    // send 0, although they write a score too.
    answer.AddMember("hiScoreUpdateFlg", hiScoreUpdated ? 1 : 0, allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    server.getPlayerLogic().writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("packNoticeList", emptyArray(), allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
}

} // namespace

// Starts a stage. The checks come first, then the items are paid, the play gets its sequence
// number, and a stage record is made if there is none. That record matters later: a cleared result
// is refused with kNoRecord when it is missing. Item use is counted for missions last, and the
// sequence number goes back to the client, which returns it with the result and with free items.
bool handleEventAreaEventStagePlay(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    std::int32_t eventStageId = 0;
    std::int32_t forcePlay = 0;
    std::int32_t dailyMission = 0;
    std::int32_t isOnline = 0;
    std::vector<std::int32_t> useIds;
    std::vector<std::int32_t> movieIds;
    std::vector<std::int32_t> freeIds;
    if (!readRequiredInt(request, "eventStageId", eventStageId) || !readRequiredInt(request, "forcePlayFlg", forcePlay)
        || !checkedjson::readIntArray(request, "useCommodityIdList", useIds)
        || !checkedjson::readIntArray(request, "movieCommodityIdList", movieIds)
        || !checkedjson::readIntArray(request, "freeUseCommodityIdList", freeIds)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readRequiredInt(request, "isOnline", isOnline))
        return fail(answer, kBadRequest);
    const EventStageMast* stage = findEventStage(server, eventId, eventStageId);
    if (!stage)
        return fail(answer, kBadRequest);
    EventLogic& events = server.getEventLogic();
    // The grace argument is 0 here, so no new play starts once the event has ended, while the
    // result handler passes kEventGraceMs so that a play begun in time can still be handed in.
    if (!events.isEventOpen(eventId, 0, 0))
        return fail(answer, kEventNotOpen);
    StageLogic& stages = server.getStageLogic();
    const bool active = dailyMission != 0;
    // Any code other than 0 is a refusal and goes to the client as it is. Payment comes before the
    // sequence number and the stage record, so a refused play creates neither.
    if (const std::int32_t refused = stages.payPlayItems(useIds, movieIds, freeIds, active); refused != 0)
        return fail(answer, refused);

    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const std::int64_t seq = stages.setEventStagePlaySeq(eventStageId);
    if (!findFirst(database.playerEventStageList,
            [&](const auto& row) { return row.eventStageId == eventStageId && row.mapId == stage->mapId; })) {
        // The new record leaves star at its default and sets no score. The result handler takes
        // star 0 as not yet cleared and so treats the next clear as the first one.
        auto row = std::make_unique<ServerPlayerEventStageEntity>();
        row->playerId = accountPlayerId(database);
        row->eventStageId = eventStageId;
        row->mapId = stage->mapId;
        row->hiScoreDate = static_cast<std::uint64_t>(nowMs(server));
        database.playerEventStageList.push_back(std::move(row));
    }
    const std::vector<std::int32_t> lotted = stages.lotEventStageQuroList(eventStageId);

    // Read after payPlayItems and setEventStagePlaySeq, so the daily counts below use the player's
    // play time as it stands after both calls.
    const std::int64_t playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    const MapMast* map = server.getMasterData().getMapMast(stage->mapId);
    // Item use on a map of type 999 is left out of the event play missions. A map id without a
    // master row counts as an ordinary map. The power daily and beginner counts do not look at
    // this flag.
    const bool countsMissions = !map || map->mapType != 999;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    // Bought and movie items are counted list by list, while freeIds takes part only in
    // payPlayItems and the free item record. With two ids in useIds and one in movieIds, the event
    // play missions get a count of 2 and then a count of 1.
    for (const std::vector<std::int32_t>* ids : { &useIds, &movieIds }) {
        for (std::int32_t id : *ids)
            server.countPowerDailyItemUse(id, active, playTime);
        if (countsMissions && !ids->empty())
            missions.countEventPlayMissions(events.getOpenAllAreaMissionGroups(kEventGraceMs),
                player.lastStagePlayStageId, static_cast<std::int32_t>(ids->size()), kItemUseCondition);
    }
    // Beginner missions get both lists as one sum, so the same two and one items count as 3 in a
    // single call. The ids in just are not sent in this answer.
    if (!useIds.empty() || !movieIds.empty()) {
        MissionIdList just;
        missions.countBeginnerMissions(
            kItemUseCondition, static_cast<std::int64_t>(useIds.size() + movieIds.size()), just);
    }
    // The number is stored only for an online play within a mission period. The result handler
    // compares it with the number the client sends back, and counts otomo missions only when they
    // match.
    if (isOnline == 1 && missions.getOtomoMissionPeriod(false))
        stages.setEventOtomoMissionPlaySeq(seq);
    stages.recordEventFreeItemPlay(seq);
    missions.setOtomoQuroDelDoubleEventPlaySeq(seq);

    auto& allocator = answer.GetAllocator();
    answer.AddMember("eventStagePlaySeq", seq, allocator);
    addItemData(server, answer);
    answer.AddMember("lottedList", intArray(lotted, answer), allocator);
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("nextCloverRecoveryTime", static_cast<std::int64_t>(player.nextCloverRecoveryTime), allocator);
    answer.AddMember("adjustStatus", 0, allocator);
    // The allocator argument makes rapidjson copy the text into the answer, so the member does not
    // depend on the string that getKeepData returned.
    answer.AddMember("keepData", rapidjson::Value(server.getKeepData().c_str(), allocator), allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Empties the skill gauge once the event is open and the player has a record of the quro, then
// counts one skill use for the power daily, event play and beginner missions. The stage it counts
// for comes from the player's last play, as the request does not name one.
bool handleEventAreaEventUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    EventLogic& events = server.getEventLogic();
    if (!events.isEventOpen(eventId, 0, kEventGraceMs))
        return fail(answer, kEventNotOpen);
    std::int32_t quroId = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "quroId", quroId)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // The quro id serves only as a check that the player has it; the counts below do not depend on
    // which one it was.
    if (!findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; }))
        return fail(answer, kNoRecord);
    ServerPlayerEntity& player = *database.player;
    player.activeSkillPoint = 0;
    server.countPowerDailySkillUse(dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    missions.countEventPlayMissions(
        events.getOpenAllAreaMissionGroups(kEventGraceMs), player.lastStagePlayStageId, 1, kSkillUseCondition);
    MissionIdList just;
    missions.countBeginnerMissions(kSkillUseCondition, 1, just);
    addResultCode(answer, kSuccess);
    return true;
}

namespace {

// The checked members of a result request. Defaults of 0 stand for members that may be absent:
// dailyMission, and skillCoin when the play was not cleared.
struct EventResultRequest {
    std::int32_t eventStageId = 0;
    std::int32_t score = 0;
    std::int32_t star = 0;
    std::int32_t playResultType = 0;
    std::int32_t activeSkillPoint = 0;
    std::int32_t eventPoint = 0;
    std::int32_t gimmickCoin = 0;
    std::int32_t dailyMission = 0;
    std::int32_t isOnline = 0;
    std::int32_t skillCoin = 0;
    std::int64_t playSeq = 0;
    std::string matchString;
    std::vector<PlayedGimmick> gimmicks;
};

// Reads and checks the members; false for a malformed request or a value no play can give.
bool readEventResult(const rapidjson::Document& request, EventResultRequest& out)
{
    if (!readRequiredInt(request, "eventStageId", out.eventStageId) || !readRequiredInt(request, "score", out.score)
        || !readRequiredInt(request, "star", out.star)
        || !readRequiredInt(request, "playResultType", out.playResultType)
        || !readRequiredInt(request, "activeSkillPoint", out.activeSkillPoint)
        || !readRequiredInt(request, "eventPoint", out.eventPoint)
        || !readRequiredInt(request, "gimmickCoin", out.gimmickCoin)
        || !readRequiredInt(request, "isOnline", out.isOnline)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, out.dailyMission)
        || !checkedjson::hasInt64(request, "eventStagePlaySeq") || !checkedjson::hasString(request, "matchString"))
        return false;
    out.playSeq = checkedjson::getInt64(request, "eventStagePlaySeq");
    out.matchString = checkedjson::getString(request, "matchString");
    // skillCoin is required only for a cleared play, where playResultType is 1. For other plays it
    // is not read even if sent, so it stays 0 and passes the range check below.
    if (out.playResultType == 1 && !readRequiredInt(request, "skillCoin", out.skillCoin))
        return false;
    if (!readPlayedGimmicks(request, out.gimmicks))
        return false;
    // The list may be missing, but if present it must be an array whose entries each hold both
    // numbers. The entries are checked and not kept, because the items were already counted when
    // they were used.
    if (const rapidjson::Value* list = checkedjson::findMember(request, "useCommodityList")) {
        if (!list->IsArray())
            return false;
        for (const auto& entry : list->GetArray()) {
            std::int32_t value = 0;
            // Both members are read into the same variable in turn, so the test for a negative
            // value sees useCount, the last one read.
            if (!readRequiredInt(entry, "commodityId", value) || !readRequiredInt(entry, "useCount", value)
                || value < 0)
                return false;
        }
    }
    // star may be 0 here because a failed play has none; the handler asks for at least 1 when the
    // play was cleared. A star of 6 or any negative amount makes the whole request malformed.
    return out.score >= 0 && out.star >= 0 && out.star <= 5 && out.activeSkillPoint >= 0 && out.eventPoint >= 0
        && out.gimmickCoin >= 0 && out.skillCoin >= 0;
}

} // namespace

// Books the end of a play. It updates the stage record, then counts otomo, gimmick, event and
// stage missions, then makes the rewards, and writes the balances last so that they include all of
// this. The resultKind worked out early on steers both the mission counting and the reward list.
bool handleEventAreaSetPlayEventStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    EventResultRequest in;
    if (!readEventResult(request, in))
        return fail(answer, kBadRequest);
    const EventStageMast* stage = findEventStage(server, eventId, in.eventStageId);
    if (!stage)
        return fail(answer, kBadRequest);
    EventLogic& events = server.getEventLogic();
    if (!events.isEventOpen(eventId, 0, kEventGraceMs))
        return fail(answer, kEventNotOpen);

    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    StageLogic& stages = server.getStageLogic();
    const bool active = in.dailyMission != 0;
    const std::int64_t playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    server.countPowerDailyStagePlay(active, playTime);
    // Stays empty for an offline play, which skips the whole otomo block below.
    std::optional<OtomoMissionPeriod> period;
    if (in.isOnline == 1)
        period = missions.getOtomoMissionPeriod(false);

    const std::int64_t now = nowMs(server);
    // The values are 0 for a first clear, 10 for a repeated clear and 20 for playResultType 0. Any
    // other type keeps -1, and the value is passed on like that.
    std::int32_t resultKind = -1;
    std::int32_t skillCoin = 0;
    bool firstClear = false;
    bool hiScoreUpdated = false;
    if (in.playResultType == 1) {
        // The play handler makes this record, so a clear without one has no play behind it and is
        // refused.
        ServerPlayerEventStageEntity* row = findEventStageRecord(database, in.eventStageId);
        if (!row)
            return fail(answer, kNoRecord);
        if (in.star < 1)
            return fail(answer, kBadRequest);
        // Zero stars in the record means the stage was never cleared. This must be tested before
        // star is written, since both firstClear and resultKind depend on the old value.
        if (row->star == 0) {
            firstClear = true;
            row->score = in.score;
            row->hiScoreDate = static_cast<std::uint64_t>(now);
            row->star = in.star;
            row->continueCount = 0;
            server.countPowerDailyType700(active, playTime);
            // The return value can be ignored, because with checkProgress false the function
            // returns true on every path.
            advanceAreaProgress(server, eventId, *stage, false);
            resultKind = 0;
        } else {
            // Stars never drop: a record of 2 stars stays at 2 after a 1-star clear and becomes 3
            // after a 3-star clear. Stars and score are kept apart, so the best of each may come
            // from different plays.
            row->star = std::max(row->star, in.star);
            // Only a strictly higher score counts. With 5000 stored, another 5000 changes nothing,
            // while 5001 replaces the score and its date and sends the gift. The gift badge is
            // refreshed further down when hiScoreUpdated is set.
            if (row->score < in.score) {
                row->score = in.score;
                row->hiScoreDate = static_cast<std::uint64_t>(now);
                server.getPlayerLogic().sendGift(511, kHighScoreGiftCoins, kHighScoreGiftType);
                hiScoreUpdated = true;
            }
            resultKind = 10;
        }
        server.countPowerDailyStageClear(in.star, active, playTime);
        // Copied only for a cleared play, so the reward list below gets 0 skill coins in all other
        // cases.
        skillCoin = in.skillCoin;
    } else if (in.playResultType == 0) {
        resultKind = 20;
    }

    auto& allocator = answer.GetAllocator();
    // Written for every result, though only a first clear in a mission period uses the returned
    // log. It reads the double event cache, so it has to run before
    // clearOtomoQuroDelDoubleEventPlaySeq near the end.
    const StageResultLog log
        = missions.writeStageResultLog(request, 1, database.playerOtomoQuroDelDoubleEventPlaySeqCache);
    if (period) {
        const std::int64_t otomoSeq = stages.getEventOtomoMissionPlaySeq();
        // Deleted quros count only for a first clear whose number matches the one stored at the
        // start of the play. The test for a number above 0 keeps an unset stored value of 0 from
        // matching a client that sends 0.
        if (firstClear && otomoSeq > 0 && otomoSeq == in.playSeq) {
            MissionIdList otomoJust;
            missions.countOtomoQuroDelete(period->seq, otomoJust, answer, log);
            if (!otomoJust.empty()) {
                rapidjson::Value list(rapidjson::kArrayType);
                for (std::int32_t id : otomoJust)
                    if (const OtomoQuroMissionMast* mission = master.getOtomoQuroMissionMast(id)) {
                        missions.grantOtomoMissionReward(mission->rewardCommodityId);
                        rapidjson::Value entry(rapidjson::kObjectType);
                        entry.AddMember("otomoQuroMissionId", id, allocator);
                        list.PushBack(entry, allocator);
                    }
                answer.AddMember("justAchievedOtomoQuroMissionList", list, allocator);
                // Read after the rewards were granted, so an end time that a reward has extended
                // is already included. The member is present only when a mission was just
                // achieved.
                answer.AddMember(
                    "unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), allocator);
            }
        }
        if (in.isOnline == 1)
            if (const OtomoQuroMissionMast* mission = missions.updateOtomoQuroMissions()) {
                // The current mission's count is looked up under the period that
                // getOtomoMissionPeriod(true) gives, which is a separate request from the one made
                // with false above. Without a period or a matching record the client gets a count
                // of 0.
                const std::optional<OtomoMissionPeriod> week = missions.getOtomoMissionPeriod(true);
                const auto* progress = week ? findFirst(database.playerOtomoQuroMissionProgressList,
                                           [&](const auto& row) {
                                               return row.otomoQuroMissionSeq == week->seq
                                                   && row.otomoQuroMissionId == mission->otomoQuroMissionId;
                                           })
                                            : nullptr;
                answer.AddMember("otomoQuroMissionId", mission->otomoQuroMissionId, allocator);
                answer.AddMember("currentCount", progress ? progress->currentCount : 0, allocator);
            }
    }
    // Has to follow the comparison above, which still needs the stored number. It runs for offline
    // and failed plays too, so the stored values do not carry over to a later result.
    stages.clearEventOtomoMissionPlaySeq();
    stages.clearEventFreeItemPlaySeqCache();
    if (in.matchString.empty())
        return fail(answer, kEmptyMatchString);

    for (const PlayedGimmick& gimmick : in.gimmicks)
        server.countPowerDailyGimmick(gimmick.gimmickId, gimmick.quroId, gimmick.count, active, 0, playTime);
    // Fetched once and used both for counting here and for the progress in addClearMembers, so the
    // two work on the same groups.
    const MissionIdList openGroups = events.getOpenAllAreaMissionGroups(kEventGraceMs);
    MissionIdList areaJust;
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    // Fills areaJust and allAreaJust, which addClearMembers then writes out. The whole request
    // goes along, as the missions take their own values from it.
    missions.countEventResultMissions(openGroups, stage->mapId, request, resultKind, areaJust, allAreaJust);
    missions.updateStageMissions(0, in.playResultType, in.gimmicks, resultKind, beginnerJust);
    const std::vector<StageReward> rewards
        = stages.makeEventStageRewardList(in.eventStageId, in.gimmickCoin, resultKind, skillCoin, stage->mapId);
    // Takes the gauge the client reports at the end of the play, and must be set before
    // addClearMembers, which sends it back from the player record.
    player.activeSkillPoint = in.activeSkillPoint;
    if (hiScoreUpdated)
        server.getPlayerBadgeLogic().updateGiftBadge();
    // With 0 points there is no "eventList" in the answer at all, rather than an unchanged one.
    if (in.eventPoint > 0)
        addEventPoints(server, answer, eventId, in.eventPoint);
    missions.clearOtomoQuroDelDoubleEventPlaySeq();

    addClearMembers(server, answer, rewards, stage->mapId, openGroups, areaJust, allAreaJust, hiScoreUpdated);
    answer.AddMember("greatDoduzudaShopList", emptyArray(), allocator);
    addBeginnerProgress(server, answer, beginnerJust);
    addResultCode(answer, kSuccess);
    // The player data is saved before the backup starts, so that the backup follows a save that
    // includes this result.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}

// Clears a stage for one ticket, without a play. It takes over what the play and result handlers
// do between them: it sets the play time, makes the stage record if needed, and counts the clear
// with one star, the score needed for one star and resultKind 0. Stages with a star, boss stages
// with a progress record, and stages the progress does not point at are refused.
bool handleEventCommodityEventUseClearTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!checkedjson::hasString(request, "eventId"))
        return fail(answer, kBadRequest);
    const std::string eventId = checkedjson::getString(request, "eventId");
    std::int32_t eventStageId = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "eventStageId", eventStageId)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    // Tickets are open only to a player whose last unlocked normal map is at least 2; with 1 the
    // request is refused as malformed.
    if (eventId.empty() || eventStageId <= 0 || player.lastUnlockedNormalMapId < 2)
        return fail(answer, kBadRequest);
    const EventStageMast* stage = findEventStage(server, eventId, eventStageId);
    if (!stage)
        return fail(answer, kBadRequest);
    EventLogic& events = server.getEventLogic();
    // Unlike the other handlers, this one also passes the stage, so the answer can depend on the
    // stage as well as on the event.
    if (!events.isEventOpen(eventId, 0, kEventGraceMs, stage))
        return fail(answer, kEventNotOpen);
    ServerPlayerItemEntity* ticket
        = findFirst(database.playerItemList, [](const auto& row) { return row.commodityId == kClearTicketId; });
    if (!ticket || ticket->number < 1)
        return fail(answer, kNoClearTicket);

    const bool active = dailyMission != 0;
    const std::int64_t now = nowMs(server);
    // No play handler ran for this clear, so the play time is set here. The daily counts below
    // read it back, and all of them use the same moment.
    player.lastStagePlayTime = static_cast<std::uint64_t>(now);
    server.countPowerDailyStagePlay(active, now);
    ServerPlayerEventStageEntity* row = findEventStageRecord(database, eventStageId);
    if (row) {
        // A ticket is only for a stage without a star. A record with star 0 is refused as well if
        // its score is above starScore1: with a threshold of 10000, a stored 10001 is refused and
        // 10000 is let through. Lowering a better score to the threshold is thus ruled out.
        if (row->star >= 1 || row->score > stage->starScore1)
            return fail(answer, kAlreadyCleared);
    } else {
        auto made = std::make_unique<ServerPlayerEventStageEntity>();
        made->playerId = accountPlayerId(database);
        made->eventStageId = eventStageId;
        made->mapId = stage->mapId;
        // The raw pointer is taken before the move. Moving a unique_ptr leaves the object where it
        // is, so row stays valid once the list owns it.
        row = made.get();
        database.playerEventStageList.push_back(std::move(made));
    }
    // A ticket gives the least clear there is: exactly the one-star score and one star.
    row->score = stage->starScore1;
    row->hiScoreDate = static_cast<std::uint64_t>(now);
    row->star = 1;
    row->continueCount = 0;
    const std::int64_t playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    server.countPowerDailyType700(active, playTime);
    if (!advanceAreaProgress(server, eventId, *stage, true))
        return fail(answer, kBadRequest);
    server.countPowerDailyStageClear(1, active, playTime);

    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    const MissionIdList openGroups = events.getOpenAllAreaMissionGroups(kEventGraceMs);
    MissionIdList areaJust;
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    missions.countEventTicketMissions(
        openGroups, stage->mapId, eventStageId, stage->starScore1, 0, areaJust, allAreaJust);
    // The arguments describe a cleared play, with playResultType 1, no gimmicks and resultKind 0,
    // so the ticket counts as a first clear.
    missions.updateStageMissions(0, 1, {}, 0, beginnerJust);
    // The zeros are gimmickCoin, resultKind and skillCoin. No coins were collected in a play, and
    // resultKind 0 asks for the rewards of a first clear.
    const std::vector<StageReward> rewards
        = server.getStageLogic().makeEventStageRewardList(eventStageId, 0, 0, 0, stage->mapId);
    // The ticket is taken after the last check that can refuse the request, and before
    // addItemData, so the item data is written with the lower number.
    ticket->number -= 1;
    addEventPoints(server, answer, eventId, kTicketPoints);

    addClearMembers(server, answer, rewards, stage->mapId, openGroups, areaJust, allAreaJust, false);
    addBeginnerProgress(server, answer, beginnerJust);
    addItemData(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Uses an item in the middle of a play. A normal item is spent and counted for missions, while a
// free one is only checked against the items noted for that play. The grace time is the same as
// for the result, so a running play can go on using items after the event ends.
bool handleEventAreaEventUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    EventLogic& events = server.getEventLogic();
    if (!events.isEventOpen(eventId, 0, kEventGraceMs))
        return fail(answer, kEventNotOpen);
    std::int32_t commodityId = 0;
    std::int32_t freeItem = 0;
    std::int32_t dailyMission = 0;
    std::int64_t playSeq = 0;
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "freeItemFlg", 0, freeItem)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readOptionalInt64(request, "eventStagePlaySeq", playSeq))
        return fail(answer, kBadRequest);
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    StageLogic& stages = server.getStageLogic();
    // An item of type 41 is not spent here. With freeItemFlg 0 it passes both branches and the
    // request just answers with the item data.
    if (commodity->type != 41 && freeItem == 0) {
        // The item is spent before anything is counted, so an item that cannot be used leaves the
        // daily and mission counts alone.
        if (!stages.useStageItem(commodityId, commodity->type))
            return fail(answer, kBadRequest);
        server.countPowerDailyItemUse(
            commodityId, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
        PlayerMissionLogic& missions = server.getPlayerMissionLogic();
        missions.countEventPlayMissions(
            events.getOpenAllAreaMissionGroups(kEventGraceMs), player.lastStagePlayStageId, 1, kItemUseCondition);
        MissionIdList just;
        missions.countBeginnerMissions(kItemUseCondition, 1, just);
    } else if (freeItem == 1) {
        // playSeq is the number handed out at the start of the play. It ties the free item to that
        // play, and nothing is spent or counted for it.
        if (!stages.isFreeItemOfPlay(commodityId, playSeq, true))
            return fail(answer, kNotFreeItem);
    }
    addItemData(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Buys one commodity during an event, with no grace time after the end. The purchase itself is
// left to CommodityLogic, and missions are counted only once it reports success.
bool handleEventAreaEventBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    if (!server.getEventLogic().isEventOpen(eventId, 0, 0))
        return fail(answer, kEventNotOpen);
    std::int32_t commodityId = 0;
    std::int32_t rateId = 0;
    std::int32_t eventStageId = 0;
    std::int32_t discount = 0;
    std::int32_t dailyMission = 0;
    std::int64_t playSeq = 0;
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "rateId", 0, rateId)
        || !readOptionalInt(request, "eventStageId", 0, eventStageId)
        || !readOptionalInt64(request, "eventStagePlaySeq", playSeq)
        || !readOptionalInt(request, "discountFlg", 0, discount)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    // Returns two values: the extra moves for a continue, which go to the client unchanged, and a
    // result code. Any code other than kSuccess is passed on as the refusal.
    const auto [continueAddMove, code]
        = server.getCommodityLogic().buyCommodity(commodityId, rateId, 1, eventStageId, 0, 0, 0);
    if (code != kSuccess)
        return fail(answer, code);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    // Only commodities of priceType 10 count here, and what is counted is the master price, not
    // the number of purchases.
    if (commodity->priceType == 10)
        server.countPowerDailyGacha(
            commodity->price, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    // These ids, 201, 202 and 211 to 214 inclusive, count as a continue for the beginner missions.
    // A new commodity of that kind has to be added here to be counted.
    if (commodityId == 201 || commodityId == 202 || (commodityId >= 211 && commodityId <= 214)) {
        MissionIdList just;
        server.getPlayerMissionLogic().countBeginnerMissions(kContinueCondition, 1, just);
    }
    auto& allocator = answer.GetAllocator();
    // Written after the purchase, so the balances and the item data already reflect it.
    addPurchaseBalances(server, answer, true);
    addItemData(server, answer);
    answer.AddMember("continueAddMove", continueAddMove, allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Keeps one status per event and tutorial. The event is not checked for being open, so a log that
// arrives late is still stored.
bool handleEventAreaSetEventTutorialLog(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    std::int32_t tutorialId = 0;
    std::int32_t recordType = 0;
    if (!readOptionalInt(request, "eventTutorialId", 0, tutorialId)
        || !readOptionalInt(request, "recordType", 0, recordType))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    auto* record = findFirst(database.playerEventTutorialProgressList,
        [&](const auto& row) { return row.eventId == eventId && row.eventTutorialId == tutorialId; });
    // Status only moves upwards. Type 1 makes a record when there is none and leaves an existing
    // one alone, so a repeated 1 cannot turn a 2 back. Type 2 sets 2 either way, even if no 1 came
    // first. Other types store nothing and still succeed.
    if (recordType == 1 || recordType == 2) {
        if (!record) {
            auto made = std::make_unique<ServerPlayerEventTutorialProgressEntity>();
            made->playerId = accountPlayerId(database);
            made->eventTutorialId = tutorialId;
            made->eventId = eventId;
            made->status = recordType;
            database.playerEventTutorialProgressList.push_back(std::move(made));
        } else if (recordType == 2) {
            record->status = 2;
        }
    }
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

namespace {

} // namespace

// Hands out area mission rewards for a list of ids. Each claim goes through PlayerMissionLogic,
// and the ones that were received are then counted per map. Event points from the rewards are
// added up and booked once at the end.
bool handleEventAreaEventAreaMissionGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    std::vector<std::int32_t> ids;
    if (!readNonEmptyEventId(request, eventId) || !readClaimIds(request, "eventAreaMissionIdList", ids))
        return fail(answer, kBadRequest);
    if (!server.getEventLogic().isEventOpen(eventId, 0, kRewardGraceMs))
        return fail(answer, kEventNotOpen);
    const ServerMasterDataManager& master = server.getMasterData();
    // Only the first id is checked up front; later ones are sorted out one by one through the
    // received flag. front() needs at least one element, so readClaimIds has to refuse an empty
    // list.
    if (!master.getEventAreaMissionMast(ids.front()))
        return fail(answer, kBadRequest);

    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList beginnerJust;
    // Claims counted per map in the order the maps first came up; points only for rewards this
    // request handed out, each mission once.
    std::vector<std::pair<std::int32_t, std::int32_t>> perMap;
    std::set<std::int32_t> paid;
    // Kept in 64 bits so that many 32-bit amounts can be summed without overflow; clampToInt32
    // brings the sum back into range before it is booked.
    std::int64_t points = 0;
    const bool batch = ids.size() > 1;
    for (std::int32_t id : ids) {
        bool received = false;
        const std::int32_t mapId = missions.receiveEventAreaMissionReward(id, batch, beginnerJust, &received);
        // A claim that was not paid out is passed over silently, and the rest of the list still
        // goes on.
        if (!received)
            continue;
        // Claims received on maps 5, 7 and 5 give the pairs 5 with 2 and 7 with 1. A plain vector
        // keeps the order in which the maps came up, which a sorted map would lose.
        auto counted
            = std::find_if(perMap.begin(), perMap.end(), [&](const auto& entry) { return entry.first == mapId; });
        if (counted == perMap.end())
            perMap.emplace_back(mapId, 1);
        else
            ++counted->second;
        const EventAreaMissionMast* row = master.getEventAreaMissionMast(id);
        // The id is noted in paid only when the row pays event points, since the last condition
        // runs only if the others hold. A negative amount adds 0, so amounts of 100, -5 and 50
        // give 150.
        if (row && row->rewardCommodityId == kEventPointReward && paid.insert(id).second)
            points += std::max(0, row->rewardAmount);
    }
    // Counting waits until all claims are through, so each map gets one call with its full count
    // and not one call per claim. The list passed along holds all missions of that map in the
    // master data, not just the claimed ones.
    for (const auto& [mapId, count] : perMap) {
        std::vector<const EventAreaMissionMast*> ofMap;
        for (const auto& [id, row] : master.getTables().eventAreaMissionMasts)
            if (row->areaMapId == mapId)
                ofMap.push_back(row.get());
        missions.countEventAreaRewardReceipts(ofMap, count);
    }
    if (points > 0)
        addEventPoints(server, answer, eventId, clampToInt32(points));
    // Read after the claims, so a reward that moved the end time already shows in the answer.
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    answer.AddMember(
        "unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), answer.GetAllocator());
    addBeginnerProgress(server, answer, beginnerJust);
    server.getPowerDailyMissionDayTime();
    addActivityTickets(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Hands out the reward boxes of an event. All targets are read and checked before the first reward
// is given, so one malformed entry refuses the whole request with nothing paid. The rewards are
// then given per sub-event.
bool handleEventGetReward(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    if (!readNonEmptyEventId(request, eventId))
        return fail(answer, kBadRequest);
    struct Target {
        std::int32_t eventSubId = 0;
        std::int32_t rewardBoxId = 0;
        std::int32_t index = 0;
    };
    std::vector<Target> targets;
    const rapidjson::Value* list = checkedjson::findMember(request, "targetList");
    if (!list || !list->IsArray() || list->Empty())
        return fail(answer, kBadRequest);
    for (const auto& entry : list->GetArray()) {
        Target target;
        if (!entry.IsObject() || !readRequiredInt(entry, "eventSubId", target.eventSubId)
            || !readRequiredInt(entry, "index", target.index)
            || !readRequiredInt(entry, "rewardBoxId", target.rewardBoxId))
            return fail(answer, kBadRequest);
        targets.push_back(target);
    }
    EventLogic& events = server.getEventLogic();
    if (!events.isEventOpen(eventId, 0, kRewardGraceMs))
        return fail(answer, kEventNotOpen);

    // This list is made before any reward is given, so it holds the old state. The loop below
    // brings the entries of this event up to date by hand; without that, the client would see the
    // boxes as still to be collected.
    std::vector<ServerEventData> entries = events.makeEventDataList(true);
    std::vector<std::int32_t> newQuros;
    for (ServerEventData& entry : entries) {
        if (entry.eventId != eventId)
            continue;
        // Collects the targets of this sub-event as pairs of box and index. Targets of sub-event
        // 1, box 3, index 0 and sub-event 2, box 3, index 1 give only the pair 3 and 0 for
        // sub-event 1. A target whose sub-event is not in the list is ignored.
        std::vector<std::pair<std::int32_t, std::int32_t>> requested;
        for (const Target& target : targets)
            if (target.eventSubId == entry.eventSubId)
                requested.emplace_back(target.rewardBoxId, target.index);
        if (requested.empty())
            continue;
        const std::optional<ServerEventRewardResult> result
            = events.giveEventRewards(eventId, entry.eventSubId, requested, newQuros);
        if (!result)
            continue;
        // Only rewards that were really granted are added, so a requested box that was turned down
        // is not shown as collected.
        for (const EventRewardMast* row : result->granted)
            entry.alreadyGetRewardList.emplace_back(row->rewardBoxId, row->index);
        // Giving rewards may change the points too. Without a point record the entry keeps the
        // values it was made with.
        if (result->pointRecord) {
            entry.point = result->pointRecord->point;
            entry.maxPoint = result->pointRecord->maxPoint;
        }
    }
    auto& allocator = answer.GetAllocator();
    rapidjson::Value eventList;
    // All entries are written, including those of other events, which the loop skipped and left
    // unchanged.
    events.writeEventData(answer, entries, eventList);
    answer.AddMember("eventList", eventList, allocator);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    answer.AddMember("unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), allocator);
    addBeginnerProgress(server, answer, {});
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Hands out rewards for missions that span all areas of an event. It goes through the event's
// mission groups and, in each, through the claimed ids, so an id counts only if its group belongs
// to the event. Ids outside these groups are dropped without an error.
bool handleEventAllAreaMissionGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::string eventId;
    std::vector<std::int32_t> ids;
    if (!readNonEmptyEventId(request, eventId) || !readClaimIds(request, "eventAllAreaMissionIdList", ids))
        return fail(answer, kBadRequest);
    if (!server.getEventLogic().isEventOpen(eventId, 0, kRewardGraceMs))
        return fail(answer, kEventNotOpen);
    const ServerMasterDataManager& master = server.getMasterData();
    const auto* groups = master.getEventAllAreaMissionGroupOpenMast(eventId);
    if (!groups || groups->empty())
        return fail(answer, kBadRequest);

    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList beginnerJust;
    const bool batch = ids.size() > 1;
    std::set<std::int32_t> countedGroups;
    for (const auto& groupRow : *groups) {
        const std::int32_t group = groupRow->eventAllAreaMissionGroup;
        // A group listed twice by the event counts its claims once.
        if (!countedGroups.insert(group).second)
            continue;
        std::int32_t received = 0;
        for (std::int32_t id : ids) {
            const EventAllAreaMissionMast* row = master.getEventAllAreaMissionMast(id);
            if (!row || row->eventAllAreaMissionGroup != group)
                continue;
            // Starts as false for every id, so the count rises only when the call reports a reward
            // as handed out. Without the reset, one success would also count for the claims after
            // it.
            bool handedOut = false;
            missions.receiveEventAllAreaMissionReward(id, batch, beginnerJust, &handedOut);
            received += handedOut ? 1 : 0;
        }
        // Groups from which nothing was received are not counted. For the others, the whole group
        // is gathered from the master data and counted in one call, so three rewards from one
        // group give a single call with 3.
        if (received > 0) {
            std::vector<const EventAllAreaMissionMast*> ofGroup;
            for (const auto& [id, row] : master.getTables().eventAllAreaMissionMasts)
                if (row->eventAllAreaMissionGroup == group)
                    ofGroup.push_back(row.get());
            missions.countEventAllAreaRewardReceipts(ofGroup, received);
        }
    }
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    answer.AddMember(
        "unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), answer.GetAllocator());
    addBeginnerProgress(server, answer, beginnerJust);
    server.getPowerDailyMissionDayTime();
    addActivityTickets(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
