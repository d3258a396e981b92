// The dinner paths: a dinner stage's play and result, the player's dinner state, skills, items
// and purchases during a dinner play, and the unlock of the next dinner map. Rankings and
// gardening drops answer fixed values: this server has none.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TutorialLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Answered by the play, result and dinner state handlers when isDinnerOpen refuses. The purchase
// and map unlock handlers test isDinnerInfoSetUp instead and answer kNoRecord.
constexpr std::int32_t kDinnerNotOpen = 10114;
// Counted together with the id of the item used, unlike kItemUseCondition, which the item handler
// counts with an empty list.
constexpr std::int32_t kNamedItemUseCondition = 810;
// Progress for this condition is counted when a skill is used, next to kSkillUseCondition.
constexpr std::int32_t kNoSkillCondition = 601;
constexpr std::int32_t kMapUnlockCondition = 9401;
constexpr std::int32_t kStarTitleCondition = 60;
constexpr std::int32_t kDinnerMapType = 3;
// A result carrying this tutorialId leaves the tutorial status untouched; another id is set to
// status 2.
constexpr std::int32_t kTutorialLeftAlone = 10033;
// The commodity row whose price pays for a map unlock of type 2.
constexpr std::int32_t kUnlockPriceId = 6003;
// Stars are counted on the map unlocked last, while the materials below belong to the map about to
// be opened.
constexpr std::int32_t kStarsToUnlock = 20;
constexpr std::int32_t kMaterialsToUnlock = 3;

// Gives a pointer into the database's list, or null when the stage has never been played. The
// database keeps ownership.
ServerPlayerDinnerStageEntity* findDinnerStageRecord(ServerPlayerDatabase& database, std::int32_t stageId)
{
    return findFirst(database.playerDinnerStageList, [&](const auto& row) { return row.stageId == stageId; });
}

// A record is identified by stage and challenge together, so the same challengeId may occur under
// several stages.
ServerPlayerDinnerStageStarChallengeProgressEntity* findChallengeRecord(
    ServerPlayerDatabase& database, std::int32_t stageId, std::int32_t challengeId)
{
    return findFirst(database.playerDinnerStageStarChallengeProgressList,
        [&](const auto& row) { return row.stageId == stageId && row.challengeId == challengeId; });
}

// Call it only after findChallengeRecord gave null for the pair. A second row for the same pair
// would be counted again in the star total, which runs over the whole list.
void appendChallengeRecord(ServerPlayerDatabase& database, std::int32_t stageId, std::int32_t challengeId,
    std::int32_t isClear, std::int32_t isReceivedReward)
{
    auto record = std::make_unique<ServerPlayerDinnerStageStarChallengeProgressEntity>();
    record->playerId = accountPlayerId(database);
    record->stageId = stageId;
    record->challengeId = challengeId;
    record->isClear = isClear;
    record->isReceivedReward = isReceivedReward;
    database.playerDinnerStageStarChallengeProgressList.push_back(std::move(record));
}

} // namespace

// Starts a dinner play: checks the request, takes the paid items, gives the play its number and
// counts item uses for missions and challenges. It also leaves the state that the result handler
// relies on: the stage record, the play number, the free item record and the pouch start.
bool handleDinnerDinnerStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t stageId = 0;
    std::int32_t dailyMission = 0;
    // Receives members whose type is checked but whose value plays no part in starting the play.
    std::int32_t unused = 0;
    std::vector<std::int32_t> useIds;
    std::vector<std::int32_t> movieIds;
    std::vector<std::int32_t> freeIds;
    if (!readRequiredInt(request, "stageId", stageId)
        || !checkedjson::readIntArray(request, "useCommodityIdList", useIds)
        || !checkedjson::readIntArray(request, "movieCommodityIdList", movieIds)
        || !checkedjson::readIntArray(request, "freeUseCommodityIdList", freeIds)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readOptionalInt(request, "discountFlg", 0, unused) || !readOptionalInt(request, "langId", 0, unused)
        || !readOptionalInt(request, "forcePlayFlg", 0, unused)
        || !readOptionalInt(request, "serialClearCount", 0, unused))
        return fail(answer, kBadRequest);
    if (!server.getMasterData().getDinnerStageMast(stageId))
        return fail(answer, kBadRequest);
    DinnerLogic& dinner = server.getDinnerLogic();
    // The dinner state itself is refused to such a player; so are its plays.
    if (!dinner.isDinnerOpen())
        return fail(answer, kDinnerNotOpen);
    // playerDinnerInfo is dereferenced a few lines below, so it has to be set up first. The
    // challenge counts are reset here, before this play's own item uses are added to them.
    dinner.setUpDinnerInfo();
    dinner.resetChallengeCounts(stageId);

    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;
    StageLogic& stages = server.getStageLogic();
    const bool active = dailyMission != 0;
    // All three lists are checked before the payment, so an id that is no stage item costs the
    // player nothing.
    if (!stages.areStageItems(useIds) || !stages.areStageItems(movieIds) || !stages.areStageItems(freeIds))
        return fail(answer, kBadRequest);
    if (!useIds.empty()) {
        // Nothing is taken unless everything can be paid.
        if (!stages.canPayStageItems(useIds))
            return fail(answer, kBadRequest);
        const std::optional<StageItemPayment> paid = stages.payStageItems(useIds);
        if (!paid)
            return fail(answer, kBadRequest);
        // Only the coin part of the payment is counted, clamped because the counter takes 32 bits.
        // lastDinnerStagePlayTime still holds the previous play's time here; it is replaced
        // further down.
        if (paid->coin > 0)
            server.countPowerDailyGacha(
                clampToInt32(paid->coin), active, static_cast<std::int64_t>(info.lastDinnerStagePlayTime));
    }
    if (!stages.checkStageItems(freeIds))
        return fail(answer, kNotFreeItem);

    const std::int64_t now = nowMs(server);
    // Plays are numbered upwards: after play 41 this one is 42. The client receives the number and
    // sends it back with the result and with free item uses.
    const std::int64_t seq = info.lastDinnerStagePlaySeq + 1;
    info.lastDinnerStagePlayStageId = stageId;
    // The first play of a stage creates its record. The result handler refuses a cleared play
    // without one, so this must happen at the start and not at the result.
    if (!findDinnerStageRecord(database, stageId)) {
        auto record = std::make_unique<ServerPlayerDinnerStageEntity>();
        record->playerId = accountPlayerId(database);
        record->stageId = stageId;
        record->hiScoreDate = static_cast<std::uint64_t>(now);
        database.playerDinnerStageList.push_back(std::move(record));
    }
    info.lastDinnerStagePlaySeq = seq;
    info.lastDinnerStagePlayTime = static_cast<std::uint64_t>(now);
    const std::vector<std::int32_t> lotted = stages.lotStageQuroList(stageId, true);

    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    EventLogic& events = server.getEventLogic();
    // Movie items count as used just like paid ones, though only useIds is paid for. With two paid
    // items and one movie item there are three daily item uses, but two mission calls, with counts
    // 2 and 1. An empty list makes no mission call.
    for (const std::vector<std::int32_t>* ids : { &useIds, &movieIds }) {
        for (std::int32_t id : *ids)
            server.countPowerDailyItemUse(id, active, now);
        if (!ids->empty())
            missions.countDinnerPlayMissions(events.getOpenAllAreaMissionGroups(kEventGraceMs),
                info.lastDinnerStagePlayStageId, static_cast<std::int32_t>(ids->size()), kItemUseCondition);
    }
    // handleDinnerDinnerUseCommodity later checks a free item against this play number, and the
    // result handler clears the record.
    stages.recordDinnerFreeItemPlay(seq);
    // Holds for this play only; the result handler clears it again.
    missions.setOtomoQuroDelDoubleDinnerPlaySeq(seq);
    // Paid and movie items together. Free items are left out, so at the start they advance neither
    // challenges nor beginner missions.
    std::vector<std::int32_t> usedIds = useIds;
    usedIds.insert(usedIds.end(), movieIds.begin(), movieIds.end());
    if (!usedIds.empty())
        dinner.countChallengeProgress(info.lastDinnerStagePlayStageId, kItemUseCondition, usedIds);
    // The next dinner play replaces the pouch start record; a normal stage's record stays.
    database.playerDinnerMapPouchPlayStartCache.reset();
    MapPouchEventLogic& pouches = server.getMapPouchEventLogic();
    // A start record is written only when a dinner pouch event is running now and this stage has
    // an open pouch in it. The result handler pays out a pouch only if it finds this record.
    if (const EventMapPouchMast* pouchEvent = pouches.findCurrentDinnerMapPouchEvent(now))
        if (pouches.findOpenDinnerPouch(stageId, pouchEvent->mapPouchEventSeq))
            database.playerDinnerMapPouchPlayStartCache = std::make_unique<MapPouchPlayStartCache>(
                MapPouchPlayStartCache { pouchEvent->mapPouchEventSeq, now, stageId });
    // Beginner missions get a single call with the total, so two paid items and one movie item
    // count as 3 at once.
    if (!usedIds.empty()) {
        MissionIdList just;
        missions.countBeginnerMissions(kItemUseCondition, static_cast<std::int64_t>(usedIds.size()), just);
    }

    auto& allocator = answer.GetAllocator();
    answer.AddMember("dinnerStagePlaySeq", seq, allocator);
    answer.AddMember("dinnerTicketCnt", info.dinnerTicketCount, allocator);
    answer.AddMember("nextDinnerTicketRecoveryDt", dinner.getNextDinnerTicketRecoveryTime(&info), allocator);
    addItemData(server, answer);
    answer.AddMember("lottedList", intArray(lotted, answer), allocator);
    // Passing the allocator makes rapidjson copy the text, so the answer does not depend on how
    // long the source string lives.
    answer.AddMember("keepData", rapidjson::Value(server.getKeepData().c_str(), allocator), allocator);
    answer.AddMember("gardeningMaterialDropTapCount", 0, allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

namespace {

// The checked members of a result that the handler goes on to use. Members that are merely checked
// are not kept, and skillCoin stays 0 unless the play was cleared.
struct DinnerResultRequest {
    std::int32_t stageId = 0;
    std::int32_t score = 0;
    std::int32_t playResultType = 0;
    std::int32_t tutorialId = 0;
    std::int32_t gimmickCoin = 0;
    std::int32_t activeSkillPoint = 0;
    std::int32_t skillCoin = 0;
    std::int32_t dailyMission = 0;
    std::string matchString;
    std::vector<PlayedGimmick> gimmicks;
};

// Reads and checks the members; false for a malformed request or a value no play can give.
bool readDinnerResult(const rapidjson::Document& request, DinnerResultRequest& out)
{
    // Takes the members that must be present as integers but are not kept, such as star and
    // residualMove.
    std::int32_t unused = 0;
    if (!readRequiredInt(request, "stageId", out.stageId) || !readRequiredInt(request, "score", out.score)
        || !readRequiredInt(request, "playResultType", out.playResultType)
        || !readRequiredInt(request, "tutorialId", out.tutorialId)
        || !readRequiredInt(request, "gimmickCoin", out.gimmickCoin)
        || !readRequiredInt(request, "activeSkillPoint", out.activeSkillPoint)
        || !checkedjson::hasString(request, "matchString") || !checkedjson::hasInt64(request, "dinnerStagePlaySeq")
        || !readRequiredInt(request, "mnpInfo", unused) || !readRequiredInt(request, "star", unused)
        || !readRequiredInt(request, "residualMove", unused) || !readRequiredInt(request, "continueCount", unused)
        || !readRequiredInt(request, "eventPoint", unused)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, out.dailyMission))
        return false;
    out.matchString = checkedjson::getString(request, "matchString");
    // skillCoin is required only for playResultType 1. For other results a missing or malformed
    // one does not refuse the request.
    if (out.playResultType == 1 && !readRequiredInt(request, "skillCoin", out.skillCoin))
        return false;
    if (!readPlayedGimmicks(request, out.gimmicks))
        return false;
    // The list may be missing, but if it is there each entry needs both integers. Nothing from it
    // is kept.
    if (const rapidjson::Value* list = checkedjson::findMember(request, "useCommodityList")) {
        if (!list->IsArray())
            return false;
        for (const auto& entry : list->GetArray()) {
            std::int32_t value = 0;
            // value is overwritten by the second read, so the sign test applies to useCount alone.
            // A useCount of 0 passes.
            if (!readRequiredInt(entry, "commodityId", value) || !readRequiredInt(entry, "useCount", value)
                || value < 0)
                return false;
        }
    }
    // Zero is allowed throughout. A negative number would otherwise lower coins or points where
    // these values are handed on.
    return out.score >= 0 && out.gimmickCoin >= 0 && out.activeSkillPoint >= 0 && out.skillCoin >= 0;
}

} // namespace

// Closes a dinner play. playResultType first decides resultKind, the stage record and the
// challenge list; then missions, rewards and totals are updated, and the answer is built from the
// updated state. The order matters, since resultKind feeds the challenge check, the missions and
// the rewards, and the answered balances must include what was given.
bool handleDinnerDinnerStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!database.player)
        return fail(answer, kNoRecord);
    DinnerResultRequest in;
    if (!readDinnerResult(request, in))
        return fail(answer, kBadRequest);
    const ServerMasterDataManager& master = server.getMasterData();
    const DinnerStageMast* stage = master.getDinnerStageMast(in.stageId);
    if (!stage)
        return fail(answer, kBadRequest);
    DinnerLogic& dinner = server.getDinnerLogic();
    if (!dinner.isDinnerOpen())
        return fail(answer, kDinnerNotOpen);
    dinner.setUpDinnerInfo();
    ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;
    ServerPlayerEntity& player = *database.player;
    const bool active = in.dailyMission != 0;
    server.countPowerDailyStagePlay(active, static_cast<std::int64_t>(info.lastDinnerStagePlayTime));

    auto& allocator = answer.GetAllocator();
    const std::int64_t now = nowMs(server);
    const std::int64_t playerPlayTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    // Becomes 0 for a first clear, 10 for a repeated clear and 20 for playResultType 0; other
    // result types keep -1.
    std::int32_t resultKind = -1;
    std::int32_t skillCoin = 0;
    bool hiScoreUpdated = false;
    rapidjson::Value challenges(rapidjson::kArrayType);
    // Stays an empty list unless a first clear pays out a pouch.
    rapidjson::Value pouchInfo(rapidjson::kArrayType);
    if (in.playResultType == 1) {
        // The record was made when the stage was started, so a clear of a stage without one is
        // refused.
        ServerPlayerDinnerStageEntity* record = findDinnerStageRecord(database, in.stageId);
        if (!record)
            return fail(answer, kNoRecord);
        // On a repeated clear only a better score changes the record. With 5000 stored, another
        // 5000 changes nothing, while 5001 is stored with its date, sends the high score gift and
        // sets the flag in the answer.
        if (record->isClear == 1) {
            if (record->score < in.score) {
                record->score = in.score;
                record->hiScoreDate = static_cast<std::uint64_t>(now);
                server.getPlayerLogic().sendGift(511, kHighScoreGiftCoins, kHighScoreGiftType);
                hiScoreUpdated = true;
            }
            resultKind = 10;
        } else {
            // A first clear stores its score whatever it is, because there is no earlier clear to
            // beat. It sends no high score gift, and hiScoreUpdateFlg is answered as 0.
            record->score = in.score;
            record->hiScoreDate = static_cast<std::uint64_t>(now);
            record->continueCount = 0;
            record->isClear = 1;
            server.countPowerDailyType700(active, playerPlayTime);
            info.clearedStageId = in.stageId;
            MapPouchEventLogic& pouches = server.getMapPouchEventLogic();
            // The event is looked up by the number noted at the start of the play. If the start
            // record, the event or the pouch is missing, no reward is given and the clear still
            // counts.
            if (const MapPouchPlayStartCache* cache = database.playerDinnerMapPouchPlayStartCache.get())
                if (const EventMapPouchMast* pouchEvent = pouches.findMapPouchEvent(cache->mapPouchEventSeq))
                    if (ServerPlayerEventDinnerMapPouchEntity* pouch
                        = pouches.findDinnerPouch(in.stageId, pouchEvent->mapPouchEventSeq))
                        pouchInfo = pouches.receiveDinnerPouchRewards(answer, pouch);
            // Dropping the start record ensures that one play pays its pouch at most once. The
            // cache pointer above is not valid after this.
            database.playerDinnerMapPouchPlayStartCache.reset();
            resultKind = 0;
        }
        // Needs the final resultKind, so it runs after the record has been updated. The returned
        // array drives the loop below and is later moved into the answer.
        challenges = dinner.judgeStarChallenges(answer, in.stageId, resultKind, in.score, 1, in.gimmicks);
        std::int32_t stars = 0;
        for (const auto& element : challenges.GetArray()) {
            // Elements are read without a presence check, so judgeStarChallenges has to give each
            // of them the integer members read here; rapidjson asserts on a missing one.
            const std::int32_t challengeId = element["challengeId"].GetInt();
            const std::int32_t isClear = element["isClear"].GetInt();
            const bool just = element["isJustAchieved"].GetInt() == 1;
            ServerPlayerDinnerStageStarChallengeProgressEntity* progress
                = findChallengeRecord(database, in.stageId, challengeId);
            if (progress) {
                progress->isClear = isClear;
                progress->isReceivedReward = just ? 1 : 0;
            } else {
                appendChallengeRecord(database, in.stageId, challengeId, isClear, just ? 1 : 0);
            }
            // Only a challenge achieved by this very play sends its reward; one cleared earlier
            // still counts as a star below.
            if (just)
                server.getPlayerLogic().sendGift(element["rewardCommodityId"].GetInt(),
                    element["rewardAmount"].GetInt(), DinnerLogic::kChallengeGiftType);
            stars += isClear == 1 ? 1 : 0;
        }
        // The stage's star count is replaced, not added to, so repeating a clear cannot inflate
        // it.
        record->challengeStarCount = stars;
        // The total is counted afresh over the progress rows of all stages. With three cleared
        // rows for one stage and two for another it is 5, however often either was played.
        std::int32_t total = 0;
        for (const auto& progress : database.playerDinnerStageStarChallengeProgressList)
            total += progress->isClear == 1 ? 1 : 0;
        info.totalChallengeStarCount = total;
        // No title call is made while the player has no star.
        if (total > 0)
            server.getTitleLogic().addTitle(kStarTitleCondition, total);
        server.countPowerDailyStageClear(1, active, playerPlayTime);
        // Only a clear hands its skill coins to the reward step; otherwise the local stays 0.
        skillCoin = in.skillCoin;
    } else {
        // After an uncleared play the progress collected during it is dropped, so the next attempt
        // starts anew.
        dinner.resetChallengeCounts(in.stageId);
        resultKind = in.playResultType == 0 ? 20 : -1;
    }
    // The play is over with either outcome, so its free items can no longer be used.
    server.getStageLogic().clearDinnerFreeItemPlay();

    // The client expects a challenge list here too, so one is built from the master rows with
    // nothing newly achieved and no rewards.
    if (in.playResultType != 1) {
        const auto* rows = master.getDinnerStageStarChallengeMast(in.stageId);
        // A stage without challenges has nothing to answer for a failed play.
        if (!rows || rows->empty())
            return fail(answer, kBadRequest);
        for (const auto& row : *rows) {
            // progress stays null even after a row is appended, so the entry answers isClear 0,
            // the same value the new row holds. A challenge cleared in an earlier play keeps the
            // state of its row.
            const auto* progress = findChallengeRecord(database, in.stageId, row->challengeId);
            if (!progress)
                appendChallengeRecord(database, in.stageId, row->challengeId, 0, 0);
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("stageId", in.stageId, allocator);
            entry.AddMember("challengeId", row->challengeId, allocator);
            entry.AddMember("isJustAchieved", 0, allocator);
            entry.AddMember("rewardCommodityId", 0, allocator);
            entry.AddMember("rewardAmount", 0, allocator);
            entry.AddMember("isClear", progress ? progress->isClear : 0, allocator);
            // PushBack moves the entry into the array and leaves it null, so a fresh one is made
            // on each pass.
            challenges.PushBack(entry, allocator);
        }
    }
    if (in.matchString.empty())
        return fail(answer, kEmptyMatchString);

    for (const PlayedGimmick& gimmick : in.gimmicks)
        server.countPowerDailyGimmick(gimmick.gimmickId, gimmick.quroId, gimmick.count, active, 3, playerPlayTime);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    const std::int32_t mapId = stage->mapId;
    // Read once and used twice: for counting this result and for the progress list in the answer.
    // Both therefore speak of the same open groups.
    const MissionIdList openGroups = server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs);
    // These lists collect what this result has just achieved. They stay empty for a map of another
    // type, and the answer then reports no new achievement.
    MissionIdList areaJust;
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    const MapMast* map = master.getMapMast(mapId);
    // A stage whose map has no master row or is not of the dinner type counts for no missions, but
    // its rewards are still given.
    if (map && map->mapType == kDinnerMapType) {
        missions.countDinnerResultMissions(openGroups, mapId, request, resultKind, areaJust, allAreaJust);
        missions.updateStageMissions(3, in.playResultType, in.gimmicks, resultKind, beginnerJust);
    }
    // resultKind lets the reward step tell a first clear from a repeated or an uncleared play. It
    // runs before the answer is written, so the balances there include these coins.
    const std::vector<StageReward> rewards = dinner.giveStageRewards(in.stageId, in.gimmickCoin, resultKind, skillCoin);
    // Counted from the stage records each time instead of being raised by one, so repeated clears
    // of a stage count once.
    std::int32_t cleared = 0;
    for (const auto& record : database.playerDinnerStageList)
        cleared += record->isClear == 1 ? 1 : 0;
    info.totalStageClearCount = cleared;
    // The client's value replaces the stored skill points; it was checked not to be negative.
    player.activeSkillPoint = in.activeSkillPoint;
    if (in.tutorialId != kTutorialLeftAlone)
        server.getTutorialLogic().setTutorialStatus(in.tutorialId, 2);
    if (hiScoreUpdated)
        server.getPlayerBadgeLogic().updateGiftBadge();
    // Read after the rewards are given, so the answered number is the state the play leaves
    // behind.
    const std::int32_t materials = dinner.getDinnerMapMaterialCount(mapId);
    // Ends what the play handler set with the play's number.
    missions.clearOtomoQuroDelDoubleDinnerPlaySeq();

    answer.AddMember("dinnerTicketCnt", info.dinnerTicketCount, allocator);
    answer.AddMember("coin", player.coin, allocator);
    // Lists what giveStageRewards returned, one entry per reward; amounts with the same
    // commodityId are not merged here.
    rapidjson::Value rewardList(rapidjson::kArrayType);
    for (const StageReward& reward : rewards) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", reward.commodityId, allocator);
        entry.AddMember("amount", reward.amount, allocator);
        rewardList.PushBack(entry, allocator);
    }
    answer.AddMember("rewardList", rewardList, allocator);
    answer.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    answer.AddMember("dinnerMapUnlockMaterialCount", materials, allocator);
    // The dinner area missions, not the normal map's: the normal list never holds a dinner map.
    rapidjson::Value area;
    missions.writeDinnerAreaMissionList(answer, areaJust, area);
    answer.AddMember("dinnerAreaMissionProgress", area, allocator);
    rapidjson::Value allArea;
    // The open groups are updated first and the result is written at once, with the ids achieved
    // by this play in allAreaJust.
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    answer.AddMember("dinnerWorldRecordUpdateFlg", 0, allocator);
    answer.AddMember("dinnerMonthlyBestScoreUpdateFlg", 0, allocator);
    answer.AddMember("hiScoreUpdateFlg", hiScoreUpdated ? 1 : 0, allocator);
    answer.AddMember("scoreOverTakeList", emptyArray(), allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    server.getPlayerLogic().writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("mapPouchEventInfoList", pouchInfo, allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    answer.AddMember("greatDoduzudaShopList", emptyArray(), allocator);
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("ruby", server.getPlayerLogic().getRuby(player, 1), allocator);
    addBeginnerProgress(server, answer, beginnerJust);
    // Built by the clear branch or by the uncleared branch, the challenge list goes out under the
    // same name and with the stage it belongs to.
    rapidjson::Value result(rapidjson::kObjectType);
    result.AddMember("stageId", in.stageId, allocator);
    result.AddMember("starChallengeList", challenges, allocator);
    answer.AddMember("dinnerStageChallengeMissionResult", result, allocator);
    addResultCode(answer, kSuccess);
    // Saving comes first so that the backup started next can hold this result. The other handlers
    // here that save use savePlayerData and start no backup.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}

// Answers the whole dinner state for the client: stage records, mission and challenge progress,
// tickets, stars and unlock materials. The dinner information is set up first, because it is
// dereferenced right after.
bool handleDinnerGetPlayerDinnerInfo(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!database.player)
        return fail(answer, kNoRecord);
    DinnerLogic& dinner = server.getDinnerLogic();
    if (!dinner.isDinnerOpen())
        return fail(answer, kDinnerNotOpen);
    dinner.setUpDinnerInfo();
    const ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;

    auto& allocator = answer.GetAllocator();
    rapidjson::Value stages(rapidjson::kArrayType);
    for (const auto& record : database.playerDinnerStageList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("stageId", record->stageId, allocator);
        entry.AddMember("isClear", record->isClear, allocator);
        entry.AddMember("challengeStarCount", record->challengeStarCount, allocator);
        entry.AddMember("score", record->score, allocator);
        // Stored unsigned but answered as a signed 64-bit number, like the other times of these
        // answers.
        entry.AddMember("hiScoreDate", static_cast<std::int64_t>(record->hiScoreDate), allocator);
        entry.AddMember("star", record->star, allocator);
        entry.AddMember("continueCount", record->continueCount, allocator);
        stages.PushBack(entry, allocator);
    }
    answer.AddMember("dinnerStageList", stages, allocator);
    rapidjson::Value area;
    // The empty list stands for newly achieved missions: reading the state achieves nothing. The
    // same holds for the event list below.
    server.getPlayerMissionLogic().writeDinnerAreaMissionList(answer, {}, area);
    answer.AddMember("dinnerAreaMissionProgress", area, allocator);
    rapidjson::Value allArea;
    server.getEventLogic().writeEventAllAreaMissionList(answer, {}, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    answer.AddMember("dinnerStageStarChallengeMissionProgress", dinner.writeDinnerStarChallengeList(answer), allocator);
    answer.AddMember("lastUnlockedDinnerMapId", info.lastUnlockedMapId, allocator);
    answer.AddMember("dinnerTicketCnt", info.dinnerTicketCount, allocator);
    answer.AddMember("dinnerSubTicketCnt", info.dinnerSubTicketCount, allocator);
    answer.AddMember(
        "nextDinnerTicketRecoveryDt", static_cast<std::int64_t>(info.nextDinnerTicketRecoveryTime), allocator);
    answer.AddMember("totalChallengeStarCount", info.totalChallengeStarCount, allocator);
    rapidjson::Value materials(rapidjson::kArrayType);
    // One entry per map with a material record; a map without one is left out instead of being
    // answered with 0.
    for (const auto& record : database.playerDinnerMapMaterialList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("mapId", record->mapId, allocator);
        entry.AddMember("count", record->count, allocator);
        materials.PushBack(entry, allocator);
    }
    answer.AddMember("dinnerMapUnlockMaterialCountList", materials, allocator);
    answer.AddMember("unlimitedDinnerTicketEndTime", 0, allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Succeeds without looking at the request or the dinner state, so it answers even while dinner is
// not open to the player.
bool handleDinnerDinnerStageScoreRanking(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("worldRank", 1, allocator);
    answer.AddMember("friendRanking", emptyArray(), allocator);
    answer.AddMember("worldRecordPlayer", emptyArray(), allocator);
    answer.AddMember("monthlyBestScorePlayer", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Records one skill use. The quro must be in the player's list. Without dinner information the
// challenge and dinner mission counts are skipped, but the beginner mission still counts and the
// skill points are still used up.
bool handleDinnerDinnerUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t quroId = 0;
    if (!readRequiredInt(request, "quroId", quroId))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; }))
        return fail(answer, kNoRecord);
    DinnerLogic& dinner = server.getDinnerLogic();
    // Asked once and kept, because both the stage id and the two dinner counts depend on it.
    // Without the information, playerDinnerInfo must not be dereferenced.
    const bool setUp = dinner.isDinnerInfoSetUp();
    const std::int32_t stageId = setUp ? database.playerDinnerInfo->lastDinnerStagePlayStageId : 0;
    if (setUp) {
        // One use advances two kinds of challenge: those about using skills and those about using
        // none. The empty list is passed because no item is involved.
        dinner.countChallengeProgress(stageId, kSkillUseCondition, {});
        dinner.countChallengeProgress(stageId, kNoSkillCondition, {});
    }
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList just;
    missions.countBeginnerMissions(kSkillUseCondition, 1, just);
    // A use spends the whole gauge, whatever it held. The result handler later sets it from the
    // client's value.
    database.player->activeSkillPoint = 0;
    if (setUp)
        missions.countDinnerPlayMissions(
            server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs), stageId, 1, kSkillUseCondition);
    addResultCode(answer, kSuccess);
    return true;
}

// Buys through the same CommodityLogic call as a normal stage, but passes 3 instead of 0 as the
// third argument and never a trial flag. Its answer adds the ticket count, which a purchase may
// have changed.
bool handleDinnerDinnerBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t commodityId = 0;
    std::int32_t rateId = 0;
    std::int32_t stageId = 0;
    std::int32_t unused = 0;
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "rateId", 0, rateId)
        || !readOptionalInt(request, "stageId", 0, stageId) || !readOptionalInt(request, "discountFlg", 0, unused)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, unused))
        return fail(answer, kBadRequest);
    if (!server.getMasterData().getCommodityMast(commodityId))
        return fail(answer, kBadRequest);
    // Tested before the purchase, because the answer reads the ticket count from this record. A
    // test further down would come after the player had paid.
    if (!server.getDinnerLogic().isDinnerInfoSetUp())
        return fail(answer, kNoRecord);
    const auto [continueAddMove, code]
        = server.getCommodityLogic().buyCommodity(commodityId, rateId, 3, stageId, 0, 0, 0);
    // The purchase code is answered as it is, before missions are counted or anything is saved.
    if (code != kSuccess)
        return fail(answer, code);
    // The same continue ids as in a normal stage: 201, 202 and 211 to 214.
    if (commodityId == 201 || commodityId == 202 || (commodityId >= 211 && commodityId <= 214)) {
        MissionIdList just;
        server.getPlayerMissionLogic().countBeginnerMissions(kContinueCondition, 1, just);
    }
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    auto& allocator = answer.GetAllocator();
    answer.AddMember("dinnerTicketCnt", database.playerDinnerInfo->dinnerTicketCount, allocator);
    addPurchaseBalances(server, answer, false);
    addItemData(server, answer);
    answer.AddMember("continueAddMove", continueAddMove, allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Takes or checks one item during a dinner play and counts its use for missions and challenges.
// The stage is that of the last recorded dinner play, since the request names none.
bool handleDinnerDinnerUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t commodityId = 0;
    std::int32_t freeItem = 0;
    std::int32_t dailyMission = 0;
    std::int64_t playSeq = 0;
    if (!readRequiredInt(request, "commodityId", commodityId) || !readOptionalInt(request, "freeItemFlg", 0, freeItem)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readOptionalInt64(request, "dinnerStagePlaySeq", playSeq))
        return fail(answer, kBadRequest);
    const CommodityMast* commodity = server.getMasterData().getCommodityMast(commodityId);
    if (!commodity)
        return fail(answer, kBadRequest);
    DinnerLogic& dinner = server.getDinnerLogic();
    StageLogic& stages = server.getStageLogic();
    if (dinner.isDinnerInfoSetUp()) {
        const ServerPlayerDinnerInfoEntity& info = *server.getPlayerDatabase().playerDinnerInfo;
        // Taking from stock, the daily count and the missions apply only to a use with flag 0 and
        // a type other than 41. The challenge counts after this block also include free items and
        // type 41.
        if (commodity->type != 41 && freeItem == 0) {
            if (!stages.useStageItem(commodityId, commodity->type))
                return fail(answer, kBadRequest);
            server.countPowerDailyItemUse(
                commodityId, dailyMission != 0, static_cast<std::int64_t>(info.lastDinnerStagePlayTime));
            PlayerMissionLogic& missions = server.getPlayerMissionLogic();
            missions.countDinnerPlayMissions(server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs),
                info.lastDinnerStagePlayStageId, 1, kItemUseCondition);
            MissionIdList just;
            missions.countBeginnerMissions(kItemUseCondition, 1, just);
        }
        dinner.countChallengeProgress(info.lastDinnerStagePlayStageId, kItemUseCondition, {});
        // The named-item challenge counts uses of its own item: this one.
        dinner.countChallengeProgress(info.lastDinnerStagePlayStageId, kNamedItemUseCondition, { commodityId });
    }
    // The play number must match the free items recorded when the play started. Once the result
    // has been handled that record is cleared.
    if (freeItem == 1 && !stages.isDinnerFreeItemOfPlay(commodityId, playSeq))
        return fail(answer, kNotFreeItem);
    addItemData(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Reports that nothing dropped, for whatever request it is given.
bool handleDinnerDinnerGetDropGardeningMaterial(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("dropGardeningMaterialId", 0, allocator);
    answer.AddMember("dropGardeningMaterialCount", 0, allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Opens the next dinner map by stars, by payment or by materials, as unlockType 1, 2 or 3 says.
// Each case only has to refuse; leaving the switch means the condition is met, and the shared
// steps after it open the map.
bool handleDinnerDinnerMapUnlock(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t mapId = 0;
    std::int32_t unlockType = 0;
    if (!readRequiredInt(request, "mapId", mapId) || !readRequiredInt(request, "unlockType", unlockType))
        return fail(answer, kBadRequest);
    // An unlockType of 0 passes here, but the switch has no case for it, so its default refuses
    // it.
    if (mapId <= 0 || unlockType < 0 || unlockType > 3)
        return fail(answer, kBadRequest);
    DinnerLogic& dinner = server.getDinnerLogic();
    if (!dinner.isDinnerInfoSetUp())
        return fail(answer, kNoRecord);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerDinnerInfoEntity& info = *database.playerDinnerInfo;
    // Maps open strictly in order: with map 4 unlocked last, only 5 is accepted, so neither a
    // repeat nor a jump gets through. The addition is done in 64 bits because it would overflow at
    // the largest 32-bit id.
    if (static_cast<std::int64_t>(mapId) != static_cast<std::int64_t>(info.lastUnlockedMapId) + 1)
        return fail(answer, kBadRequest);
    switch (unlockType) {
    case 1:
        // The stars of the map already open decide, not those of the requested one: 19 are refused
        // and 20 are enough.
        if (dinner.getDinnerMapChallengeStarCount(info.lastUnlockedMapId) < kStarsToUnlock)
            return fail(answer, kBadRequest);
        break;
    // The braces give price and players a scope of their own. Without them the later labels would
    // jump past their initialisation, which C++ does not allow.
    case 2: {
        const CommodityMast* price = server.getMasterData().getCommodityMast(kUnlockPriceId);
        if (!price)
            return fail(answer, kNoMasterRow);
        // A map is never opened unpaid.
        PlayerLogic& players = server.getPlayerLogic();
        if (!players.canPayPrice(database.player.get(), price, 1, 0))
            return fail(answer, kBadRequest);
        // No refusal comes after the payment, so a player who has paid always gets the map.
        players.payPrice(database.player.get(), price, 1, 0);
        break;
    }
    case 3: {
        const auto* material
            = findFirst(database.playerDinnerMapMaterialList, [&](const auto& row) { return row.mapId == mapId; });
        // Materials are kept per map, and here the requested map's record counts. A missing record
        // is treated like too few: 2 are refused, 3 are enough.
        if (!material || material->count < kMaterialsToUnlock)
            return fail(answer, kBadRequest);
        break;
    }
    default:
        return fail(answer, kBadRequest);
    }
    // Reached by all three ways of unlocking, so each counts once for the beginner missions. The
    // ids achieved go into the answer below.
    MissionIdList just;
    server.getPlayerMissionLogic().countBeginnerMissions(kMapUnlockCondition, 1, just);
    // The order check above makes this a step of exactly one, and the save at the end stores it
    // together with the payment.
    info.lastUnlockedMapId = mapId;
    answer.AddMember("lastUnlockedDinnerMapId", mapId, answer.GetAllocator());
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
