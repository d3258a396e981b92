// The normal stage paths: a play's start, an active skill during it and its result.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/logic/TutorialLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <optional>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Result code for a 4-star result while some stage of the same map still has fewer than 3 stars.
constexpr std::int32_t kGreatRefused = 10121;
// Result code for a play start whose serialClearCount differs from the count in the server's
// record.
constexpr std::int32_t kSerialCountDiffers = 15001;
// Result code for a play start that brings item 303 although the campaign already grants 305 or
// 306.
constexpr std::int32_t kCampaignItemConflict = 15003;
// Not a result code but a tutorial id: a stage result that carries it leaves the tutorial status
// as it is.
constexpr std::int32_t kTutorialLeftAlone = 10033;

// Returns null when the stage has no row. The list owns its rows through unique_ptr, so a returned
// pointer stays valid when the list grows, but not when the row itself is removed.
ServerPlayerStageEntity* findStageRow(ServerPlayerDatabase& database, std::int32_t stageId)
{
    return findFirst(database.playerStageList, [&](const auto& row) { return row.stageId == stageId; });
}

// Adds the campaign's state as "eventList". A play start calls it when it begins a fresh record
// and a stage result when it changed the count; neither calls it twice, so the member appears at
// most once in an answer.
void addEventList(InsideServer& server, rapidjson::Document& answer, const ServerEventDetail& campaign,
    const ServerPlayerEventSerialClearCountEntity& record)
{
    EventLogic& events = server.getEventLogic();
    rapidjson::Value list;
    events.writeEventData(answer, events.makeEventDataListWithCampaign(campaign, record), list);
    answer.AddMember("eventList", list, answer.GetAllocator());
}

} // namespace

// Opens a play: checks the request, pays the items, numbers the play and notes under that number
// what the result will need, then answers the new state. Some refusals come after the payment and
// after the numbering, so this relies on the false return to have those changes undone.
bool handleStagePlayStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t stageId = 0;
    std::int32_t serialClearCount = 0;
    std::int32_t dailyMission = 0;
    std::int32_t isOnline = 0;
    std::vector<std::int32_t> useIds;
    std::vector<std::int32_t> movieIds;
    std::vector<std::int32_t> freeIds;
    if (!readRequiredInt(request, "stageId", stageId))
        return fail(answer, kBadRequest);
    // The serial count and the daily mission flag may be missing and then count as 0. The other
    // members read here have no such default.
    if (!checkedjson::readIntArray(request, "useCommodityIdList", useIds)
        || !checkedjson::readIntArray(request, "movieCommodityIdList", movieIds)
        || !checkedjson::readIntArray(request, "freeUseCommodityIdList", freeIds)
        || !readOptionalInt(request, "serialClearCount", 0, serialClearCount)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readRequiredInt(request, "isOnline", isOnline))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    // An unknown stage is refused before anything is paid.
    if (!master.getStageMast(stageId))
        return fail(answer, kBadRequest);
    StageLogic& stages = server.getStageLogic();
    const bool active = dailyMission != 0;
    // A nonzero return is itself the result code and goes to the client unchanged. The payment is
    // the first step that can alter player data, so it follows the checks of the request.
    if (const std::int32_t refused = stages.payPlayItems(useIds, movieIds, freeIds, active); refused != 0)
        return fail(answer, refused);

    const std::int64_t now = nowMs(server);
    // Each start takes the next number, for example 42 after 41. The client must send 42 back with
    // its result, which ties the result to this start.
    const std::int64_t playSeq = player.lastStagePlaySeq + 1;
    // Together with lastStagePlaySeq this marks the open play. Overwriting it gives up an earlier
    // play that was started but not finished.
    player.lastStagePlayStageId = stageId;
    ServerPlayerStageEntity* stageRow = findStageRow(database, stageId);
    // The first play of a stage creates its row. The result handler creates none and answers
    // kNoRecord without one, so the row has to exist from the start on.
    if (!stageRow) {
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->playerId = accountPlayerId(database);
        row->stageId = stageId;
        row->hiScoreDate = static_cast<std::uint64_t>(now);
        // The raw pointer is taken before the move, which leaves row null. The entity itself stays
        // where it is on the heap, so stageRow remains valid for the campaign check below.
        stageRow = row.get();
        database.playerStageList.push_back(std::move(row));
    }
    player.lastStagePlaySeq = playSeq;
    // Start time in milliseconds. The skill and result handlers pass it to the daily counters
    // instead of their own current time, so a play over midnight is counted by when it began.
    player.lastStagePlayTime = static_cast<std::uint64_t>(now);

    const std::vector<std::int32_t> lotted = stages.lotStageQuroList(stageId, false);

    EventLogic& events = server.getEventLogic();
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    // Paid and movie items are counted alike, list by list; the free ones are not in this loop.
    // With two paid ids and one movie id there are three daily counts and two mission counts, of 2
    // and of 1.
    for (const std::vector<std::int32_t>* ids : { &useIds, &movieIds }) {
        for (std::int32_t id : *ids)
            server.countPowerDailyItemUse(id, active, now);
        // An empty list is skipped, so no mission count of 0 is made.
        if (!ids->empty())
            missions.countStagePlayMissions(events.getOpenAllAreaMissionGroups(kEventGraceMs), stageId,
                static_cast<std::int32_t>(ids->size()), kItemUseCondition);
    }

    MapPouchEventLogic& pouches = server.getMapPouchEventLogic();
    // Cleared first, so that a pouch noted for an abandoned play cannot be paid out with this one.
    // The cache is then filled again only if an event is running and this stage has an open pouch.
    pouches.clearMapPouchPlayStartCache();
    if (const EventMapPouchMast* pouchEvent = pouches.findCurrentMapPouchEvent(now))
        if (pouches.findOpenPouch(stageId, pouchEvent->mapPouchEventSeq))
            database.playerMapPouchPlayStartCache = std::make_unique<MapPouchPlayStartCache>(
                MapPouchPlayStartCache { pouchEvent->mapPouchEventSeq, now, stageId });

    // Points to master data rows without owning them. It stays empty outside the campaign, and
    // eventItemList is then an empty array.
    std::vector<const EventRewardMast*> campaignRewards;
    if (std::unique_ptr<ServerEventDetail> campaign = events.getEasyClearCampaign()) {
        ServerPlayerEventSerialClearCountEntity* record = events.getSerialClearInfo(EventLogic::kCampaignEventId);
        // The campaign concerns stages that are not yet cleared, hence star 0, and a client that
        // sends -1 takes no part in it.
        if (serialClearCount != -1 && stageRow->star == 0) {
            // The start date tells whether the record belongs to the running campaign. If it does,
            // client and server must agree on the count: a record of 3 and a request of 2 are
            // refused. Otherwise the record is missing or left over from an earlier campaign, and
            // is started anew.
            if (record && static_cast<std::int64_t>(record->serialEventStartDate) == campaign->startDate) {
                if (record->serialClearCount != serialClearCount)
                    return fail(answer, kSerialCountDiffers);
            } else {
                // A left-over record is reused and overwritten, so a second row for the campaign
                // is not added.
                if (!record) {
                    auto made = std::make_unique<ServerPlayerEventSerialClearCountEntity>();
                    record = made.get();
                    database.playerEventSerialClearCountList.push_back(std::move(made));
                }
                record->playerId = accountPlayerId(database);
                record->eventId = EventLogic::kCampaignEventId;
                // A new campaign record begins at 5, the highest value used for the reward lookup
                // below. The count the client sent is not compared in this case.
                record->serialClearCount = 5;
                record->preSerialClearCount = 0;
                record->continueBonusDate = 0;
                record->continueBonusStatus = 1;
                record->serialEventStartDate = static_cast<std::uint64_t>(campaign->startDate);
                addEventList(server, answer, *campaign, *record);
            }
            // The mark by which the result handler knows that this play belongs to the campaign.
            // Without it a win or a loss would leave the serial count unchanged.
            events.setCampaignStagePlaySeq(playSeq);
            // The limit of 5 applies to the lookup alone: a record of 7 gets the rewards of 5 and
            // remains 7. A count of 0, as after a loss, is looked up as 0.
            campaignRewards
                = events.getCampaignRewards(std::min(record->serialClearCount, 5), EventLogic::kCampaignEventId, 1);
            const bool ticketConflict = std::any_of(campaignRewards.begin(), campaignRewards.end(),
                [](const EventRewardMast* row) { return row->commodityId == 305 || row->commodityId == 306; });
            // Item 303 is looked for among the paid items. They have been paid for by now, so this
            // refusal too depends on the request being undone.
            if (ticketConflict && containsId(useIds, 303))
                return fail(answer, kCampaignItemConflict);
        }
    }

    // Beginner missions get one call with the sum: two paid items and one movie item count as 3.
    // The ids collected in just are not part of this answer.
    if (!useIds.empty() || !movieIds.empty()) {
        MissionIdList just;
        missions.countBeginnerMissions(
            kItemUseCondition, static_cast<std::int64_t>(useIds.size() + movieIds.size()), just);
    }
    // Marks the play for the otomo mission. The result handler compares this number with that of
    // the play, so a period that opens after the start does not count for it.
    if (isOnline == 1 && missions.getOtomoMissionPeriod(false))
        stages.setOtomoMissionPlaySeq(playSeq);
    stages.recordFreeItemPlay(playSeq);
    missions.setOtomoQuroDelDoublePlaySeq(playSeq);

    auto& allocator = answer.GetAllocator();
    // The row is tested along with the open state because the lines below dereference it. When the
    // dinner is closed or the player has no row, both dinner members are 0.
    const bool dinnerOpen = server.getDinnerLogic().isDinnerOpen() && database.playerDinnerInfo;
    answer.AddMember("dinnerTicketCnt", dinnerOpen ? database.playerDinnerInfo->dinnerTicketCount : 0, allocator);
    answer.AddMember("nextDinnerTicketRecoveryDt",
        dinnerOpen ? static_cast<std::int64_t>(database.playerDinnerInfo->nextDinnerTicketRecoveryTime) : 0, allocator);
    answer.AddMember("stagePlaySeq", playSeq, allocator);
    rapidjson::Value items;
    // Written after payPlayItems, so the client sees the items as the payment left them.
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, allocator);
    answer.AddMember("lottedList", intArray(lotted, answer), allocator);
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("nextCloverRecoveryTime", static_cast<std::int64_t>(player.nextCloverRecoveryTime), allocator);
    answer.AddMember("adjustStatus", 0, allocator);
    // The text is copied into the answer's allocator, so it need not outlive this statement. The
    // event texts below are copied for the same reason.
    answer.AddMember("keepData", rapidjson::Value(server.getKeepData().c_str(), allocator), allocator);
    answer.AddMember("gardeningMaterialDropTapCount", 0, allocator);
    rapidjson::Value eventItems(rapidjson::kArrayType);
    for (const EventRewardMast* row : campaignRewards) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("eventId", rapidjson::Value(row->eventId.c_str(), allocator), allocator);
        entry.AddMember("eventSubId", row->eventSubId, allocator);
        entry.AddMember("rewardBoxId", row->rewardBoxId, allocator);
        entry.AddMember("index", row->index, allocator);
        entry.AddMember("eventText", rapidjson::Value(row->eventText.c_str(), allocator), allocator);
        entry.AddMember("needPoint", row->needPoint, allocator);
        entry.AddMember("commodityId", row->commodityId, allocator);
        entry.AddMember("paramId", row->paramId, allocator);
        entry.AddMember("amount", row->amount, allocator);
        eventItems.PushBack(entry, allocator);
    }
    answer.AddMember("eventItemList", eventItems, allocator);
    addResultCode(answer, kSuccess);
    // Saved once the play number, the stage row and the campaign record are in place, because the
    // result will be checked against them.
    server.savePlayerData(server.getNow());
    return true;
}

// Empties the skill gauge and counts one skill use for the daily, stage and beginner missions.
// Stage and time come from the player's latest start, because the request names only the
// character.
bool handleStagePlayUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t quroId = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "quroId", quroId)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // Checked before the gauge is emptied, so an unknown character changes nothing.
    if (!findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; }))
        return fail(answer, kNoRecord);
    ServerPlayerEntity& player = *database.player;
    // The gauge stays at 0 until the stage result brings the value reached at the end of the play.
    player.activeSkillPoint = 0;
    server.countPowerDailySkillUse(dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    missions.countStagePlayMissions(server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs),
        player.lastStagePlayStageId, 1, kSkillUseCondition);
    // countBeginnerMissions needs a list for newly achieved ids, but this answer has no member for
    // them and the list is dropped.
    MissionIdList just;
    missions.countBeginnerMissions(kSkillUseCondition, 1, just);
    addResultCode(answer, kSuccess);
    return true;
}

namespace {

// The members of a stage result that the handler itself reads.
struct StageResultRequest {
    // Filled by the handler itself before readStageResult runs; the function does not touch it.
    std::int32_t stageId = 0;
    std::int64_t stagePlaySeq = 0;
    std::int32_t score = 0;
    std::int32_t star = 0;
    // 1 is a clear. 0, 2 and 3 are the outcomes that end a campaign series, and of these only 0
    // has a result kind of its own.
    std::int32_t playResultType = 0;
    std::int32_t tutorialId = 0;
    std::int32_t continueCount = 0;
    std::int32_t gimmickCoin = 0;
    std::int32_t activeSkillPoint = 0;
    std::int32_t dailyMission = 0;
    std::int32_t isOnline = 0;
    // Stays 0 unless the play was cleared with at least one star, since the member is not read in
    // other cases.
    std::int32_t skillCoin = 0;
    std::string matchString;
    std::vector<PlayedGimmick> gimmicks;
};

// Reads and checks the members; false for a malformed request or a value no play can give.
bool readStageResult(const rapidjson::Document& request, StageResultRequest& out)
{
    // Takes mnpInfo, residualMove and eventPoint, which must be present although the handler does
    // not use their values. The whole request is passed on later to the result log and the mission
    // counts.
    std::int32_t unused = 0;
    if (!readRequiredInt(request, "score", out.score) || !readRequiredInt(request, "mnpInfo", unused)
        || !readRequiredInt(request, "star", out.star)
        || !readRequiredInt(request, "playResultType", out.playResultType)
        || !readRequiredInt(request, "residualMove", unused) || !readRequiredInt(request, "tutorialId", out.tutorialId)
        || !readRequiredInt(request, "continueCount", out.continueCount)
        || !readRequiredInt(request, "gimmickCoin", out.gimmickCoin)
        || !readRequiredInt(request, "activeSkillPoint", out.activeSkillPoint)
        || !readRequiredInt(request, "eventPoint", unused) || !readRequiredInt(request, "isOnline", out.isOnline)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, out.dailyMission)
        || !checkedjson::hasInt64(request, "stagePlaySeq") || !checkedjson::hasString(request, "matchString"))
        return false;
    // The presence and type of both members were checked above, so these reads find a value.
    out.stagePlaySeq = checkedjson::getInt64(request, "stagePlaySeq");
    out.matchString = checkedjson::getString(request, "matchString");
    // Demanded of a clear with stars only: type 1 with 3 stars and no skillCoin is refused, while
    // type 0 without it passes and keeps 0.
    if (out.playResultType == 1 && out.star > 0 && !readRequiredInt(request, "skillCoin", out.skillCoin))
        return false;
    if (!readPlayedGimmicks(request, out.gimmicks))
        return false;
    // The two lists may be missing, but if present they must be arrays. Their content is not
    // looked at here.
    if (const rapidjson::Value* list = checkedjson::findMember(request, "useCommodityList"); list && !list->IsArray())
        return false;
    if (const rapidjson::Value* list = checkedjson::findMember(request, "eachTurnResultList"); list && !list->IsArray())
        return false;
    const std::int32_t lowestStar = out.playResultType == 1 ? 1 : 0;
    // Stars must lie between 0 and 5, and the score, coins, skill points and continues must not be
    // negative. A clear with 0 stars gets through here and is refused by the handler.
    if (out.star > 5 || (out.star < lowestStar && out.playResultType != 1) || out.score < 0 || out.gimmickCoin < 0
        || out.skillCoin < 0 || out.activeSkillPoint < 0 || out.continueCount < 0 || out.star < 0)
        return false;
    return true;
}

// Recounts both totals from the stage rows instead of adding to them, so running it again gives
// the same numbers. Rows with 2, 3, 4 and 5 stars give 3 flags and 2 great flags, as 4 stars or
// more count in both.
void countStars(ServerPlayerDatabase& database)
{
    std::int32_t flags = 0;
    std::int32_t greats = 0;
    for (const auto& row : database.playerStageList) {
        flags += row->star >= 3 ? 1 : 0;
        greats += row->star >= 4 ? 1 : 0;
    }
    database.player->totalStageFlagCount = flags;
    database.player->totalStageGreatFlagCount = greats;
}

} // namespace

// Settles the open play. It first updates the stage row and the campaign series by the outcome,
// then the otomo, area, event and beginner missions, then the rewards and totals, and finally
// answers the new state. Many steps read what an earlier one wrote or clear a mark that an earlier
// one needed, so their order matters. Several refusals follow changes and depend on the false
// return to have them undone.
bool handleStagePlaySetPlayStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    StageResultRequest in;
    if (!readRequiredInt(request, "stageId", in.stageId))
        return fail(answer, kBadRequest);
    if (!readStageResult(request, in))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    const StageMast* stage = master.getStageMast(in.stageId);
    if (!stage)
        return fail(answer, kNoMasterRow);
    // One result per play: the play must be the player's open play of this stage.
    if (in.stagePlaySeq != player.lastStagePlaySeq || player.lastStagePlayStageId != in.stageId)
        return fail(answer, kBadRequest);

    // A result of exactly 4 stars needs 3 or more stored stars on every stage of the map. The
    // played stage is included with its stars from before this play.
    if (in.playResultType == 1 && in.star == 4) {
        std::vector<std::int32_t> mapStages;
        for (const auto& [id, row] : master.getTables().stageMasts)
            if (row->mapId == stage->mapId)
                mapStages.push_back(id);
        // Sorted so that the lowest failing stage id decides the code. If stage 12 has no row and
        // stage 13 has 2 stars, the answer is kNoRecord and not kGreatRefused.
        std::sort(mapStages.begin(), mapStages.end());
        for (std::int32_t id : mapStages) {
            const ServerPlayerStageEntity* row = findStageRow(database, id);
            if (!row)
                return fail(answer, kNoRecord);
            if (row->star < 3)
                return fail(answer, kGreatRefused);
        }
    }
    const bool active = in.dailyMission != 0;
    const std::int64_t playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    // Counted for every outcome, before the handler looks at whether the stage was cleared.
    server.countPowerDailyStagePlay(active, playTime);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    EventLogic& events = server.getEventLogic();
    StageLogic& stages = server.getStageLogic();
    // Stays empty for an offline result, which switches off the otomo steps that depend on it.
    std::optional<OtomoMissionPeriod> period;
    if (in.isOnline == 1)
        period = missions.getOtomoMissionPeriod(false);

    const std::int64_t now = nowMs(server);
    // Tells the reward and mission code how the play ended: 0 for a first clear, 10 for a repeated
    // clear, 20 for play result 0. The other outcomes keep -1.
    std::int32_t resultKind = -1;
    std::int32_t skillCoin = 0;
    bool firstClear = false;
    bool hiScoreUpdated = false;
    bool serialChanged = false;
    // An array from the outset, so that mapPouchEventInfoList is an empty array when no pouch was
    // received.
    rapidjson::Value pouchInfo(rapidjson::kArrayType);
    std::unique_ptr<ServerEventDetail> campaign;
    ServerPlayerEventSerialClearCountEntity* serial = nullptr;
    if (in.playResultType == 1) {
        ServerPlayerStageEntity* row = findStageRow(database, in.stageId);
        if (!row)
            return fail(answer, kNoRecord);
        if (in.star <= 0)
            return fail(answer, kBadRequest);
        // Fewer than one stored star means the stage was not cleared before; the row itself has
        // existed since the play's start. A first clear takes score and stars as they are and
        // moves the player's progress on.
        if (row->star < 1) {
            firstClear = true;
            row->score = in.score;
            row->hiScoreDate = static_cast<std::uint64_t>(now);
            row->star = in.star;
            row->continueCount = 0;
            server.countPowerDailyType700(active, playTime);
            player.clearedStageId = in.stageId;
            const bool boss = isBossStage(master, in.stageId);
            // Clearing stage 41 moves the progress to 42. After a boss stage it stays on the boss
            // stage itself.
            player.progressStageId = boss ? in.stageId : in.stageId + 1;
            MapPouchEventLogic& pouches = server.getMapPouchEventLogic();
            // The cache exists only if the play's start found an open pouch here. The event is
            // looked up by the number noted then and not by the current time. The cache is dropped
            // afterwards whether or not a pouch was found; without a first clear it remains until
            // the next start clears it.
            if (const MapPouchPlayStartCache* cache = pouches.getMapPouchPlayStartCache()) {
                if (const EventMapPouchMast* pouchEvent = pouches.findMapPouchEvent(cache->mapPouchEventSeq))
                    if (ServerPlayerEventMapPouchEntity* pouch
                        = pouches.findPouch(in.stageId, pouchEvent->mapPouchEventSeq))
                        pouchInfo = pouches.receivePouchRewards(answer, pouch);
                pouches.clearMapPouchPlayStartCache();
            }
            // Uses the progress set just above, so it must come after it. The row with stageNo 0
            // gets a play count of 1 once the player's progress stands on a boss stage.
            if (isBossStage(master, player.progressStageId))
                if (auto* header
                    = findFirst(database.playerTrialStageInfoList, [](const auto& r) { return r.stageNo == 0; }))
                    header->playCount = 1;
            resultKind = 0;
        } else {
            // Stars and score improve independently. 3 stored stars and a result of 2 stay 3, even
            // if the score is a new best.
            row->star = std::max(row->star, in.star);
            // An equal score is no new high score: with 5000 stored, 5000 changes nothing and 5001
            // brings the gift. A first clear does not come through here, so it brings neither this
            // gift nor the update flag.
            if (in.score > row->score) {
                row->score = in.score;
                row->hiScoreDate = static_cast<std::uint64_t>(now);
                server.getPlayerLogic().sendGift(511, kHighScoreGiftCoins, kHighScoreGiftType);
                hiScoreUpdated = true;
            }
            resultKind = 10;
        }
        // Counted after the row was updated, so this play is included. The title logic gets the
        // total number of stages with 4 or more stars, not an increase.
        std::int64_t greats = 0;
        for (const auto& stageRow : database.playerStageList)
            greats += stageRow->star > 3 ? 1 : 0;
        server.getTitleLogic().addTitle(30, greats);
        server.countPowerDailyStageClear(in.star, active, playTime);
        skillCoin = in.skillCoin;
        // Only the first clear of a stage in a play started under the campaign adds to the series.
        // The campaign and its start date are read again, since it may have ended or been replaced
        // during the play.
        if (firstClear && events.hasCampaignStagePlaySeq()) {
            campaign = events.getEasyClearCampaign();
            serial = events.getSerialClearInfo(EventLogic::kCampaignEventId);
            if (campaign && serial && static_cast<std::int64_t>(serial->serialEventStartDate) == campaign->startDate) {
                // The count may go past 5, for example from 5 to 6; the start handler limits it
                // for the reward lookup alone.
                serial->serialClearCount = saturatingAdd(serial->serialClearCount, 1);
                serialChanged = true;
            }
        }
    } else if (in.playResultType == 0) {
        resultKind = 20;
    }

    // Must run before clearOtomoQuroDelDoublePlaySeq near the end, because it reads that cache.
    // The log feeds the otomo count below.
    const StageResultLog log = missions.writeStageResultLog(request, 0, database.playerOtomoQuroDelDoublePlaySeqCache);
    MissionIdList otomoJust;
    bool otomoCounted = false;
    if (period) {
        const std::int64_t otomoSeq = stages.getOtomoMissionPlaySeq();
        // Needs a first clear and the number that the start noted for this play. Requiring more
        // than 0 keeps an unset mark from counting.
        if (firstClear && missions.hasOtomoMissionStartArea(period->seq) && otomoSeq > 0
            && otomoSeq == in.stagePlaySeq) {
            missions.countOtomoQuroDelete(period->seq, otomoJust, answer, log);
            otomoCounted = true;
        }
    }
    auto& allocator = answer.GetAllocator();
    if (otomoCounted && !otomoJust.empty()) {
        rapidjson::Value list(rapidjson::kArrayType);
        // An achieved id without a master row is passed over: it is neither rewarded nor listed.
        for (std::int32_t id : otomoJust)
            if (const OtomoQuroMissionMast* mission = master.getOtomoQuroMissionMast(id)) {
                missions.grantOtomoMissionReward(mission->rewardCommodityId);
                rapidjson::Value entry(rapidjson::kObjectType);
                entry.AddMember("otomoQuroMissionId", id, allocator);
                list.PushBack(entry, allocator);
            }
        answer.AddMember("justAchievedOtomoQuroMissionList", list, allocator);
        // Read after the rewards are granted, so the client gets the end time as they left it.
        answer.AddMember("unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), allocator);
    }
    if (period && in.isOnline == 1)
        if (const OtomoQuroMissionMast* mission = missions.updateOtomoQuroMissions()) {
            const auto* progress = findFirst(database.playerOtomoQuroMissionProgressList, [&](const auto& row) {
                return row.otomoQuroMissionSeq == period->seq && row.otomoQuroMissionId == mission->otomoQuroMissionId;
            });
            answer.AddMember("otomoQuroMissionId", mission->otomoQuroMissionId, allocator);
            answer.AddMember("currentCount", progress ? progress->currentCount : 0, allocator);
        }
    // The otomo number was read above and is not needed again. Both marks are cleared whatever the
    // outcome, so they do not carry over to the next play.
    stages.clearOtomoMissionPlaySeq();
    stages.clearFreeItemPlaySeqCache();

    if (in.playResultType == 0 || in.playResultType == 2 || in.playResultType == 3) {
        const ServerPlayerStageEntity* row = findStageRow(database, in.stageId);
        if (!row)
            return fail(answer, kNoRecord);
        // The counterpart of the clear above: not clearing an uncleared stage ends the series. A
        // stage that already has stars does not affect it.
        if (row->star == 0 && events.hasCampaignStagePlaySeq()) {
            campaign = events.getEasyClearCampaign();
            serial = events.getSerialClearInfo(EventLogic::kCampaignEventId);
            if (campaign && serial && static_cast<std::int64_t>(serial->serialEventStartDate) == campaign->startDate) {
                // The old count is saved before it is reset: 4 becomes preSerialClearCount 4 and
                // serialClearCount 0. A bonus status of 1 moves on to 2; other values stay.
                serial->preSerialClearCount = serial->serialClearCount;
                serial->serialClearCount = 0;
                if (serial->continueBonusStatus == 1)
                    serial->continueBonusStatus = 2;
                serialChanged = true;
            }
        }
    }
    // Cleared only now, because both the clear and the failure branch above test the mark. Left in
    // place, it would tie a later play outside the campaign to the series.
    if (events.hasCampaignStagePlaySeq())
        events.clearCampaignStagePlaySeq();
    // This check comes after the stage row and the series have been changed, so the refusal counts
    // on the request being undone.
    if (in.matchString.empty())
        return fail(answer, kEmptyMatchString);

    for (const PlayedGimmick& gimmick : in.gimmicks)
        server.countPowerDailyGimmick(gimmick.gimmickId, gimmick.quroId, gimmick.count, active, 0, playTime);
    MissionIdList areaJust;
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    // Taken once and used both for counting and for writing the progress below, so the two speak
    // of the same groups.
    const MissionIdList openGroups = events.getOpenAllAreaMissionGroups(kEventGraceMs);
    const MapMast* map = master.getMapMast(stage->mapId);
    // Maps of type 999 take no part in these mission counts. A map without a master row is treated
    // like an ordinary one.
    if (!map || map->mapType != 999) {
        // Fills areaJust and allAreaJust with what this play achieved; the progress writers below
        // need them, so the counting has to come first.
        missions.countStageResultMissions(openGroups, stage->mapId, request, resultKind, areaJust, allAreaJust);
        missions.updateStageMissions(0, in.playResultType, in.gimmicks, resultKind, beginnerJust);
    }
    // gimmickCoin is passed on for every outcome, whereas skillCoin is 0 unless the stage was
    // cleared.
    const std::vector<StageReward> rewards
        = stages.makeStageRewardList(in.stageId, in.gimmickCoin, resultKind, skillCoin, stage->mapId);
    // Replaces the 0 that a skill use left during the play. readStageResult has already refused
    // negative values.
    player.activeSkillPoint = in.activeSkillPoint;
    // Has to follow the changes to the stage row, or the totals would lag one play behind.
    countStars(database);
    if (in.tutorialId != kTutorialLeftAlone)
        server.getTutorialLogic().setTutorialStatus(in.tutorialId, 2);
    // The high score gift is the one that this handler sends itself, so the gift badge is updated
    // only in that case.
    if (hiScoreUpdated)
        server.getPlayerBadgeLogic().updateGiftBadge();
    missions.clearOtomoQuroDelDoublePlaySeq();
    // The play is closed: a second result of it is refused.
    player.lastStagePlayStageId = -1;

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
    rapidjson::Value progress;
    // updateAreaMissions runs after the counts above, so the answer shows the progress with this
    // play included.
    missions.writeAreaMissionProgress(answer, missions.updateAreaMissions(stage->mapId), areaJust, progress);
    answer.AddMember("areaMissionProgress", progress, allocator);
    rapidjson::Value allArea;
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), beginnerJust, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    answer.AddMember("worldRecordUpdateFlg", 0, allocator);
    // Set when a repeated clear beats the stored score; a first clear answers 0.
    answer.AddMember("hiScoreUpdateFlg", hiScoreUpdated ? 1 : 0, allocator);
    answer.AddMember("scoreOverTakeList", emptyArray(), allocator);
    answer.AddMember("stageOverTakeList", emptyArray(), allocator);
    answer.AddMember("stageOverTakeBragList", emptyArray(), allocator);
    answer.AddMember("mapPouchEventInfoList", pouchInfo, allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    server.getPlayerLogic().writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("packNoticeList", emptyArray(), allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    rapidjson::Value trial;
    // Written after the first clear may have set the play count of the row with stageNo 0, so the
    // change shows in this answer.
    server.getTrialStageLogic().writeTrialStageInfo(trial, answer);
    answer.AddMember("trialStageInfoList", trial, allocator);
    answer.AddMember("greatDoduzudaShopList", emptyArray(), allocator);
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("ruby", server.getPlayerLogic().getRuby(player, 1), allocator);
    const auto* ticket = findFirst(
        database.playerQuroActivityTicketList, [](const auto& row) { return row.quroActivityId == 999999; });
    // Without a ticket row for activity 999999, both the id and the count are 0.
    answer.AddMember("quroActivityId", ticket ? 999999 : 0, allocator);
    answer.AddMember("ticketCount", ticket ? ticket->ticketCount : 0, allocator);
    // serialChanged is set by a win or a loss that altered the series; other results have no
    // eventList member. serial still points to the row in the player's list, so the new count is
    // what gets written.
    if (serialChanged && campaign && serial)
        addEventList(server, answer, *campaign, *serial);
    addResultCode(answer, kSuccess);
    // The data is saved before the backup is started, after the last change to the player's
    // records.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}
