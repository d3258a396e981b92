// Skip and clear tickets: a one-star clear of a normal stage without playing it.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// The item row useTicket looks up and lowers by one, on the clear ticket path only.
constexpr std::int32_t kClearTicket = 2101;

// Both ticket handlers run through here, and clearTicket picks the path. All checks come first;
// once they pass, the one-star clear is recorded, missions, rewards and the campaign are counted,
// and the answer is built from the changed records. Nothing after the isOnline check refuses, so a
// refused request changes no record in this function.
bool useTicket(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer, bool clearTicket)
{
    // The flag is optional: left out or 0 means inactive, and a value that is not an int refuses
    // the request.
    const rapidjson::Value* daily = checkedjson::findMember(request, "dailyMissionIsValid");
    if (!checkedjson::hasInt(request, "stageId") || (daily && !daily->IsInt()))
        return fail(answer, kBadRequest);
    const std::int32_t stageId = checkedjson::getInt(request, "stageId");
    const bool active = daily && daily->GetInt() != 0;
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    TrialStageLogic& trial = server.getTrialStageLogic();
    // A clear ticket works only on the stage the player stands at, never on a boss stage, and only
    // once lastUnlockedNormalMapId is 2 or more.
    if (clearTicket
        && (isBossStage(master, stageId) || stageId != player.progressStageId || player.lastUnlockedNormalMapId <= 1))
        return fail(answer, kBadRequest);
    const StageMast* stage = master.getStageMast(stageId);
    if (!stage)
        return fail(answer, 10002);
    if (!clearTicket && !trial.canUseSkipTicket())
        return fail(answer, 12017);
    // Stays null on the skip path. The decrement further down tests this pointer, so a skip lowers
    // no item count here.
    ServerPlayerItemEntity* ticket = nullptr;
    if (clearTicket) {
        ticket = findFirst(database.playerItemList, [](const auto& row) { return row.commodityId == kClearTicket; });
        if (!ticket || ticket->number <= 0)
            return fail(answer, 10020);
    }
    ServerPlayerStageEntity* row
        = findFirst(database.playerStageList, [&](const auto& r) { return r.stageId == stageId; });
    // Only a stage without a star can be cleared this way. With a starScore1 of 1000, a starless
    // row scored 1000 passes and one scored 1001 is refused, so writing starScore1 below never
    // lowers a stored score.
    if (row && (row->star > 0 || row->score > stage->starScore1))
        return fail(answer, 12018);
    const bool trialOpen = trial.isTrialOpen();
    ServerPlayerTrialStageInfoEntity* header = trial.findCurrentTrialStage();
    // A skip always needs the current trial row, a clear ticket only while a trial is open. Past
    // this point header can be null only for a clear ticket outside a trial, which is why it is
    // tested again below.
    if (!header && (!clearTicket || trialOpen))
        return fail(answer, 12015);
    std::int32_t isOnline = 0;
    // Only a skip reads isOnline. For a clear ticket it stays 0 and the campaign step tests
    // clearTicket instead.
    if (!clearTicket) {
        const rapidjson::Value* online = checkedjson::findMember(request, "isOnline");
        if (online && !online->IsInt())
            return fail(answer, kBadRequest);
        isOnline = online ? online->GetInt() : 0;
    }

    // One timestamp serves the whole request, so the play time, the high score date and the daily
    // counts agree.
    const std::int64_t now = nowMs(server);
    player.lastStagePlayTime = static_cast<std::uint64_t>(now);
    // A stage without a row gets one now. The raw pointer is taken before the move and stays
    // valid, because moving the unique_ptr passes on ownership without moving the entity.
    if (!row) {
        auto made = std::make_unique<ServerPlayerStageEntity>();
        made->playerId = accountPlayerId(database);
        made->stageId = stageId;
        row = made.get();
        database.playerStageList.push_back(std::move(made));
    }
    server.countPowerDailyStagePlay(active, now);
    row->score = stage->starScore1;
    row->star = 1;
    row->continueCount = 0;
    row->hiScoreDate = static_cast<std::uint64_t>(now);
    server.countPowerDailyType700(active, now);
    player.clearedStageId = stageId;
    // Progress moves on before the boss test below, which therefore looks at the stage after the
    // cleared one: clearing 14 sets 15, and 15 is what isBossStage gets.
    player.progressStageId = stageId + 1;
    MapPouchEventLogic& pouches = server.getMapPouchEventLogic();
    if (pouches.getMapPouchPlayStartCache())
        pouches.clearMapPouchPlayStartCache();
    // Stays an empty array when no pouch event is current or this stage has no open pouch, so the
    // answer's mapPouchEventInfoList is present either way.
    rapidjson::Value pouchInfo(rapidjson::kArrayType);
    if (const EventMapPouchMast* pouchEvent = pouches.findCurrentMapPouchEvent(now))
        if (ServerPlayerEventMapPouchEntity* pouch = pouches.findOpenPouch(stageId, pouchEvent->mapPouchEventSeq))
            pouchInfo = pouches.receivePouchRewards(answer, pouch);
    // Only a skip gives the trial row its star. The play count is set to 1 when the next stage is
    // a boss stage, for a skip or for a clear ticket used while a trial is open.
    if (header) {
        if (!clearTicket)
            header->star = 1;
        if ((!clearTicket || trialOpen) && isBossStage(master, player.progressStageId))
            header->playCount = 1;
    }
    server.countPowerDailyStageClear(1, active, now);
    // Taken once and used both for counting and for the progress update further down, so both see
    // the same groups.
    const MissionIdList openGroups = server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    // These three lists go through the counting calls and then to the progress writers. They stay
    // empty when the map type below skips the counting.
    MissionIdList areaJust;
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    const MapMast* map = master.getMapMast(stage->mapId);
    // A map without a master row is counted like an ordinary one; only type 999 is left out.
    if (!map || map->mapType != 999) {
        missions.countTicketMissions(openGroups, stage->mapId, stageId, stage->starScore1, 0, areaJust, allAreaJust);
        missions.updateStageMissions(0, 1, {}, 0, beginnerJust);
    }
    const std::vector<StageReward> rewards = server.getStageLogic().makeStageRewardList(stageId, 0, 0, 0, stage->mapId);
    std::int32_t flags = 0;
    std::int32_t greats = 0;
    std::int32_t rainbows = 0;
    // The totals are recounted from all rows instead of being adjusted, and the levels overlap.
    // Stars of 1, 3, 4 and 5 give 3 flags, 2 greats and 1 rainbow.
    for (const auto& stageRow : database.playerStageList) {
        flags += stageRow->star >= 3 ? 1 : 0;
        greats += stageRow->star >= 4 ? 1 : 0;
        rainbows += stageRow->star >= 5 ? 1 : 0;
    }
    player.totalStageFlagCount = flags;
    player.totalStageGreatFlagCount = greats;
    player.totalStageRainbowFlagCount = rainbows;
    // Every refusal has returned by now, and the earlier check found at least one ticket, so the
    // count cannot drop below zero.
    if (ticket)
        --ticket->number;

    EventLogic& events = server.getEventLogic();
    bool countedUp = false;
    bool fifth = false;
    const std::unique_ptr<ServerEventDetail> campaign = events.getEasyClearCampaign();
    ServerPlayerEventSerialClearCountEntity* serial = campaign ? events.getSerialClearInfo(campaign->eventId) : nullptr;
    if (campaign) {
        // The count goes on only while the row's start date matches the campaign's. A row left
        // from another run of the same event falls through to the branch that starts over.
        if (serial && static_cast<std::int64_t>(serial->serialEventStartDate) == campaign->startDate) {
            serial->serialClearCount = saturatingAdd(serial->serialClearCount, 1);
            countedUp = true;
            // Each multiple of five sends a gift. A series starts at 5, so the first gift comes at
            // 10, after five more uses.
            if (serial->serialClearCount % 5 == 0) {
                server.getPlayerLogic().sendGift(512, 1, 39);
                fifth = true;
            }
        } else if (clearTicket || isOnline == 1) {
            // A row with another start date is reused and overwritten below, so the event does not
            // gain a second row. Starting sets neither countedUp nor fifth, so this request
            // answers no eventList and sends no gift.
            if (!serial) {
                auto made = std::make_unique<ServerPlayerEventSerialClearCountEntity>();
                serial = made.get();
                database.playerEventSerialClearCountList.push_back(std::move(made));
            }
            serial->playerId = accountPlayerId(database);
            serial->eventId = campaign->eventId;
            serial->serialClearCount = 5;
            serial->preSerialClearCount = 0;
            serial->continueBonusDate = 0;
            serial->continueBonusStatus = 1;
            serial->serialEventStartDate = static_cast<std::uint64_t>(campaign->startDate);
        }
    }

    // RapidJSON's AddMember moves the value it is given and leaves the local null, so none of
    // these locals can be read after being added. Nested values must use this same allocator.
    auto& allocator = answer.GetAllocator();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("coin", player.coin, allocator);
    rapidjson::Value rewardList(rapidjson::kArrayType);
    for (const StageReward& reward : rewards) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", reward.commodityId, allocator);
        entry.AddMember("amount", reward.amount, allocator);
        rewardList.PushBack(entry, allocator);
    }
    answer.AddMember("rewardList", rewardList, allocator);
    answer.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    rapidjson::Value keys;
    playerLogic.writeMapUnlockKeyList(keys, answer);
    answer.AddMember("mapUnlockKey", keys, allocator);
    rapidjson::Value area;
    missions.writeAreaMissionProgress(answer, missions.updateAreaMissions(stage->mapId), areaJust, area);
    answer.AddMember("areaMissionProgress", area, allocator);
    rapidjson::Value allArea;
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    answer.AddMember("worldRecordUpdateFlg", 0, allocator);
    answer.AddMember("hiScoreUpdateFlg", 0, allocator);
    answer.AddMember("scoreOverTakeList", emptyArray(), allocator);
    answer.AddMember("stageOverTakeList", emptyArray(), allocator);
    answer.AddMember("stageOverTakeBragList", emptyArray(), allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    playerLogic.writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("mapPouchEventInfoList", pouchInfo, allocator);
    answer.AddMember("packNoticeList", emptyArray(), allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    rapidjson::Value trialInfo;
    trial.writeTrialStageInfo(trialInfo, answer);
    answer.AddMember("trialStageInfoList", trialInfo, allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), beginnerJust, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    // Written after the decrement, so the item data is built from the lowered ticket count.
    if (clearTicket) {
        rapidjson::Value items;
        playerLogic.writeItemData(items, answer);
        answer.AddMember("itemData", items, allocator);
    }
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("ruby", playerLogic.getRuby(player, 1), allocator);
    // countedUp is set only where campaign and serial are both non-null, which makes the two
    // dereferences valid.
    if (countedUp) {
        rapidjson::Value list;
        events.writeEventData(answer, events.makeEventDataListWithCampaign(*campaign, *serial), list);
        answer.AddMember("eventList", list, allocator);
    }
    // Reports the gift sent above; commodity and amount must match the sendGift call.
    if (fifth) {
        rapidjson::Value rewardsList(rapidjson::kArrayType);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", 512, allocator);
        entry.AddMember("amount", 1, allocator);
        entry.AddMember("paramId", 0, allocator);
        rewardsList.PushBack(entry, allocator);
        answer.AddMember("eventRewardList", rewardsList, allocator);
    }
    // Without such a row both the id and the count are answered as 0.
    const auto* activity
        = findFirst(database.playerQuroActivityTicketList, [](const auto& r) { return r.quroActivityId == 999999; });
    answer.AddMember("quroActivityId", activity ? 999999 : 0, allocator);
    answer.AddMember("ticketCount", activity ? activity->ticketCount : 0, allocator);
    addResultCode(answer, kSuccess);
    // Saving comes last, so that it covers every change made above.
    server.savePlayerData(server.getNow());
    return true;
}

} // namespace

bool handleCommodityUseSkipTicket(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return useTicket(server, request, answer, false);
}

bool handleCommodityUseClearTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return useTicket(server, request, answer, true);
}
