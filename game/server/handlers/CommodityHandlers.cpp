// The commodity paths of a stage: an item used during play and a purchase (continues, refills,
// items, unlimited clover, coin), for normal and trial stages.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Shared by the normal and the trial path. It either takes the item from the player's stock and
// counts the use for missions, or checks that a free item belongs to the named play, then answers
// the item data as it stands afterwards. Refusals return before the save.
bool useCommodity(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t freeItem = 0;
    std::int32_t dailyMission = 0;
    // The play number is 64-bit and optional. When absent it counts as 0, but a present value of
    // another type refuses the request.
    const rapidjson::Value* seqValue = checkedjson::findMember(request, "stagePlaySeq");
    if (!checkedjson::hasInt(request, "commodityId") || !readOptionalInt(request, "freeItemFlg", 0, freeItem)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission) || (seqValue && !seqValue->IsInt64()))
        return fail(answer, kBadRequest);
    const std::int32_t commodityId = checkedjson::getInt(request, "commodityId");
    const std::int64_t playSeq = seqValue ? seqValue->GetInt64() : 0;
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    StageLogic& stages = server.getStageLogic();
    // Only a use with freeItemFlg 0 of a commodity whose type is not 41 is taken from stock and
    // counted. A type 41 commodity with flag 0 enters neither branch and goes straight to the
    // answer.
    if (commodity->type != 41 && freeItem == 0) {
        if (!stages.useStageItem(commodityId, commodity->type))
            return fail(answer, kBadRequest);
        server.countPowerDailyItemUse(
            commodityId, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
        PlayerMissionLogic& missions = server.getPlayerMissionLogic();
        // The stage comes from the player's record of the last play, not from the request, so the
        // use counts for the stage the server knows about.
        missions.countStagePlayMissions(server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs),
            player.lastStagePlayStageId, 1, kItemUseCondition);
        // An out argument the call needs; the answer of this path does not carry its ids.
        MissionIdList just;
        missions.countBeginnerMissions(kItemUseCondition, 1, just);
    } else if (freeItem == 1) {
        if (!stages.isFreeItemOfPlay(commodityId, playSeq, false))
            return fail(answer, kNotFreeItem);
    }
    rapidjson::Value items;
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, answer.GetAllocator());
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Shared by the normal path, which passes trialFlag 0, and the trial path, which passes 1.
// CommodityLogic carries out the purchase; what follows only counts missions and reports the new
// balances.
bool buyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer, std::int32_t trialFlag)
{
    std::int32_t rateId = 0;
    std::int32_t stageId = 0;
    std::int32_t dailyMission = 0;
    std::int32_t discount = 0;
    if (!checkedjson::hasInt(request, "commodityId") || !readOptionalInt(request, "rateId", 0, rateId)
        || !readOptionalInt(request, "stageId", 0, stageId) || !readOptionalInt(request, "discountFlg", 0, discount)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    const std::int32_t commodityId = checkedjson::getInt(request, "commodityId");
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    // The pair holds the value answered as continueAddMove and a result code. A code other than
    // kSuccess goes to the client unchanged, before anything is counted or saved here.
    const auto [value, code]
        = server.getCommodityLogic().buyCommodity(commodityId, rateId, 0, stageId, trialFlag, 0, 0);
    if (code != kSuccess)
        return fail(answer, code);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    // Purchases with another price type do not count towards this daily figure. The amount counted
    // is the master row's price.
    if (commodity->priceType == 10)
        server.countPowerDailyGacha(
            commodity->price, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    // These ids count as one continue for the beginner missions. 202 and 211 qualify, while 203 to
    // 210 do not.
    if (commodityId == 201 || commodityId == 202 || (commodityId >= 211 && commodityId <= 214)) {
        MissionIdList just;
        server.getPlayerMissionLogic().countBeginnerMissions(kContinueCondition, 1, just);
    }
    auto& allocator = answer.GetAllocator();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    // Balances and item data are written after the purchase, so the client receives the state it
    // left behind.
    addPurchaseBalances(server, answer, true);
    rapidjson::Value items;
    playerLogic.writeItemData(items, answer);
    answer.AddMember("itemData", items, allocator);
    answer.AddMember("continueAddMove", value, allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

} // namespace

bool handleCommodityUseCommodity(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return useCommodity(server, request, answer);
}

// Using an item in a trial stage follows the same steps as in a normal one; only purchases carry a
// trial flag.
bool handleCommodityTrialStageUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return useCommodity(server, request, answer);
}

bool handleCommodityBuyCommodity(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return buyCommodity(server, request, answer, 0);
}

bool handleCommodityTrialStageBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return buyCommodity(server, request, answer, 1);
}

// Settles the offer to restore a broken clear series. The record must be in status 2; paying moves
// it to 3 and declining to 4, so a repeated request is refused and cannot charge twice.
bool handleCommodityBuyEventContinueBonus(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    EventLogic& events = server.getEventLogic();
    const std::unique_ptr<ServerEventDetail> campaign = events.getEasyClearCampaign();
    if (!campaign)
        return fail(answer, 10902);
    ServerPlayerEventSerialClearCountEntity* record = events.getSerialClearInfo(campaign->eventId);
    if (!record)
        return fail(answer, kNoRecord);
    // The start dates must agree as well, so a record left from another run of the event cannot be
    // used for this one.
    if (record->continueBonusStatus != 2
        || static_cast<std::int64_t>(record->serialEventStartDate) != campaign->startDate)
        return fail(answer, 15002);
    std::int32_t buyStatus = 0;
    if (!readOptionalInt(request, "buyStatus", 0, buyStatus))
        return fail(answer, kBadRequest);
    ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    PlayerLogic& playerLogic = server.getPlayerLogic();
    // Only buyStatus 1 buys. Another integer, or a missing member, declines the offer for good.
    const bool bought = buyStatus == 1;
    if (bought) {
        // The bonus is never handed out unpaid.
        const CommodityMast* price = server.getMasterData().getCommodityMast(4000);
        if (!price || !playerLogic.canPayPrice(&player, price, 1, 0))
            return fail(answer, kBadRequest);
        // Payment comes before the record changes. If the series stood at 7 before it broke,
        // preSerialClearCount is 7 and the count returns to 7.
        playerLogic.payPrice(&player, price, 1, 0);
        record->serialClearCount = record->preSerialClearCount;
        record->continueBonusStatus = 3;
        record->continueBonusDate = static_cast<std::uint64_t>(nowMs(server));
    } else {
        record->continueBonusStatus = 4;
    }
    auto& allocator = answer.GetAllocator();
    // Both outcomes answer the balances and the record; after declining, the balances are simply
    // unchanged.
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("ruby", playerLogic.getRuby(player, 1), allocator);
    answer.AddMember("freeCoin", player.freeCoin, allocator);
    answer.AddMember("coin", player.coin, allocator);
    answer.AddMember("serialClearCount", record->serialClearCount, allocator);
    answer.AddMember("continueBonusStatus", record->continueBonusStatus, allocator);
    // The event list is sent only after buying, since declining leaves the clear count as it was.
    if (bought) {
        rapidjson::Value list;
        events.writeEventData(answer, events.makeEventDataListWithCampaign(*campaign, *record), list);
        answer.AddMember("eventList", list, allocator);
    }
    addResultCode(answer, kSuccess);
    return true;
}
