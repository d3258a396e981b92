// The trial stage paths: a trial play's start, an active skill during it and its result.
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
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <optional>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Refuses a play's start while isTrialOpen is false.
constexpr std::int32_t kNoTrial = 12011;
constexpr std::int32_t kNoTrialStage = 12012;
constexpr std::int32_t kTrialStageCleared = 12013;
// The same code useTicket answers when it needs the current trial row and finds none.
constexpr std::int32_t kNoTrialHeader = 12015;
constexpr std::int32_t kEarlierStageOpen = 12016;
// The commodity whose master row is used to work out nextContinueMove at a play's start.
constexpr std::int32_t kContinueCommodity = 201;

// The trial stage row open to play: 0 with the row, else the refusal's code.
std::int32_t findOpenTrialStage(TrialStageLogic& trials, std::int32_t stageId, ServerPlayerTrialStageInfoEntity*& row)
{
    // Row is assigned before any check, so on a refusal it may be null or point to a stage that is
    // not open. Callers must test the code before using it.
    row = trials.findTrialStageById(stageId);
    if (!row)
        return kNoTrialStage;
    // One star closes the stage for good here: neither a new start nor a result is accepted for
    // it.
    if (row->star >= 1)
        return kTrialStageCleared;
    // Looks at the two stage numbers just before this one. Stage 3 checks 1 and 2, stage 2 checks
    // only 1, and stage 1 checks none because -1 and 0 are passed over.
    for (std::int32_t earlier = row->stageNo - 2; earlier < row->stageNo; ++earlier) {
        if (earlier <= 0)
            continue;
        const ServerPlayerTrialStageInfoEntity* before = trials.findTrialStageByNo(earlier);
        // An earlier number without a row does not block; only a row that exists and has no star
        // does.
        if (before && before->star < 1)
            return kEarlierStageOpen;
    }
    return kSuccess;
}

} // namespace

// Starts a trial play: the request is read, the items are paid for, the play gets its number and
// time, and the stage row is marked as being played. The result handler relies on two things left
// behind here, the row's odd play count and the player's lastStagePlayTime.
bool handleStagePlayTrialStagePlay(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t stageId = 0;
    std::int32_t dailyMission = 0;
    std::vector<std::int32_t> useIds;
    std::vector<std::int32_t> movieIds;
    std::vector<std::int32_t> freeIds;
    if (!readRequiredInt(request, "stageId", stageId))
        return fail(answer, kBadRequest);
    if (!checkedjson::readIntArray(request, "useCommodityIdList", useIds)
        || !checkedjson::readIntArray(request, "movieCommodityIdList", movieIds)
        || !checkedjson::readIntArray(request, "freeUseCommodityIdList", freeIds)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    TrialStageLogic& trials = server.getTrialStageLogic();
    if (!trials.isTrialOpen())
        return fail(answer, kNoTrial);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    StageLogic& stages = server.getStageLogic();
    const bool active = dailyMission != 0;
    // Returns 0 when the items are paid for, else the code to answer.
    if (const std::int32_t refused = stages.payPlayItems(useIds, movieIds, freeIds, active); refused != 0)
        return fail(answer, refused);

    const std::int64_t now = nowMs(server);
    // This number ties the play together: it is stored on the player, handed to the free item and
    // otomo quro records below, and answered as stagePlaySeq.
    const std::int64_t playSeq = player.lastStagePlaySeq + 1;
    player.lastStagePlaySeq = playSeq;
    // The skill and result handlers read this time back for their daily counts, so a play that
    // runs past midnight is still counted at the time it began.
    player.lastStagePlayTime = static_cast<std::uint64_t>(now);
    const std::vector<std::int32_t> lotted = stages.lotStageQuroList(stageId, false);

    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    for (std::int32_t id : useIds)
        server.countPowerDailyItemUse(id, active, now);
    if (!useIds.empty())
        missions.countStagePlayMissions(server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs),
            player.lastStagePlayStageId, static_cast<std::int32_t>(useIds.size()), kItemUseCondition);
    if (!movieIds.empty())
        return fail(answer, kBadRequest);

    ServerPlayerTrialStageInfoEntity* row = nullptr;
    if (const std::int32_t code = findOpenTrialStage(trials, stageId, row); code != kSuccess)
        return fail(answer, code);
    // Turns an even count odd, which is what lets the result through: 0 becomes 1 here and 2 when
    // the result arrives.
    row->playCount += 1;
    stages.recordFreeItemPlay(playSeq);
    missions.setOtomoQuroDelDoublePlaySeq(playSeq);
    // Stays 0 when the continue commodity has no master row.
    std::int32_t nextContinueMove = 0;
    if (const CommodityMast* continueRow = server.getMasterData().getCommodityMast(kContinueCommodity))
        nextContinueMove = server.getCommodityLogic().countStageContinue(*continueRow, stageId, 1, 1, 0);
    if (!useIds.empty()) {
        // Needed only as the call's argument. The start's answer carries no mission progress, so
        // the list is dropped.
        MissionIdList just;
        missions.countBeginnerMissions(kItemUseCondition, static_cast<std::int64_t>(useIds.size()), just);
    }
    // Drops any map pouch start left from an earlier play, so it cannot be taken for this one.
    database.playerMapPouchPlayStartCache.reset();

    auto& allocator = answer.GetAllocator();
    answer.AddMember("stagePlaySeq", playSeq, allocator);
    rapidjson::Value items;
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, allocator);
    answer.AddMember("lottedList", intArray(lotted, answer), allocator);
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("nextCloverRecoveryTime", static_cast<std::int64_t>(player.nextCloverRecoveryTime), allocator);
    answer.AddMember("adjustStatus", 0, allocator);
    answer.AddMember("nextContinueMove", nextContinueMove, allocator);
    // Built with the allocator so that the text is copied into the answer; a bare reference could
    // outlive the string it points to.
    answer.AddMember("keepData", rapidjson::Value(server.getKeepData().c_str(), allocator), allocator);
    answer.AddMember("gardeningMaterialDropTapCount", 0, allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Records one active skill use during a play. The quro must be in the player's list, the skill
// gauge drops to 0, and the daily, all-area and beginner counts each go up. The answer holds just
// the result code, so the beginner list is not passed on.
bool handleStagePlayTrialStageUseSkill(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t quroId = 0;
    std::int32_t dailyMission = 0;
    if (!readRequiredInt(request, "quroId", quroId)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; }))
        return fail(answer, kNoRecord);
    ServerPlayerEntity& player = *database.player;
    player.activeSkillPoint = 0;
    // Counted at the play's start time, as the result handler does, not at the time of this
    // request.
    server.countPowerDailySkillUse(dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    missions.countQuroMissions(
        server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs), 1, kSkillUseCondition);
    MissionIdList just;
    missions.countBeginnerMissions(kSkillUseCondition, 1, just);
    addResultCode(answer, kSuccess);
    return true;
}

// Closes a trial play. The request is checked, the stage row is updated by result type, then
// missions and rewards are counted from resultKind and the answer is built. It needs a start
// before it, because the row's play count must be odd.
bool handleStagePlayTrialStagePlayResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t dailyMission = 0;
    std::int32_t stageId = 0;
    std::int32_t playResultType = 0;
    std::int32_t star = 0;
    std::int32_t continueCount = 0;
    std::int32_t gimmickCoin = 0;
    std::int32_t activeSkillPoint = 0;
    std::int32_t skillCoin = 0;
    std::vector<PlayedGimmick> gimmicks;
    if (!readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission)
        || !readRequiredInt(request, "stageId", stageId) || !readRequiredInt(request, "playResultType", playResultType)
        || !readRequiredInt(request, "star", star) || !readRequiredInt(request, "continueCount", continueCount)
        || !readRequiredInt(request, "gimmickCoin", gimmickCoin)
        || !readRequiredInt(request, "activeSkillPoint", activeSkillPoint)
        || !checkedjson::hasString(request, "matchString"))
        return fail(answer, kBadRequest);
    const std::string matchString = checkedjson::getString(request, "matchString");
    const bool clear = playResultType == 1;
    // skillCoin is required only for a clear with at least one star; otherwise it is not read and
    // stays 0.
    if (clear && star > 0 && !readRequiredInt(request, "skillCoin", skillCoin))
        return fail(answer, kBadRequest);
    if (!readPlayedGimmicks(request, gimmicks))
        return fail(answer, kBadRequest);
    // Only the type is checked: the list may be missing, and its contents are not read.
    if (const rapidjson::Value* list = checkedjson::findMember(request, "useCommodityList"); list && !list->IsArray())
        return fail(answer, kBadRequest);
    // Type checks alone would let negative amounts through to the coin rewards and the stored
    // skill points, so the ranges are checked before any record is touched.
    if (star < 0 || star > 5 || continueCount < 0 || gimmickCoin < 0 || activeSkillPoint < 0 || skillCoin < 0)
        return fail(answer, kBadRequest);
    const ServerMasterDataManager& master = server.getMasterData();
    const StageMast* stage = master.getStageMast(stageId);
    if (!stage)
        return fail(answer, kBadRequest);

    TrialStageLogic& trials = server.getTrialStageLogic();
    ServerPlayerTrialStageInfoEntity* row = nullptr;
    // The same test as at the start, so a stage that has gained a star since then refuses a second
    // result.
    if (const std::int32_t code = findOpenTrialStage(trials, stageId, row); code != kSuccess)
        return fail(answer, code);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    // One result per play: a play's start leaves its row's play count odd and its result makes it
    // even again, whatever the result's type.
    if (row->playCount % 2 == 0)
        return fail(answer, kBadRequest);

    const bool active = dailyMission != 0;
    const std::int64_t playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    server.countPowerDailyStagePlay(active, playTime);
    // Clears give 0, type 0 gives 20, and any other type keeps -1. Both the mission counts and the
    // reward list take this value.
    std::int32_t resultKind = -1;
    std::int32_t rewardSkillCoin = 0;
    // Each accepted branch adds exactly one to the play count, making it even again. A new branch
    // must do the same, or the row would go on accepting results.
    if (playResultType != 0 && !clear) {
        row->playCount += 1;
    } else if (playResultType == 0) {
        row->playCount += 1;
        // Continues add up over failed tries and go back to 0 on a clear. Two failures with 2 and
        // 3 continues leave 5 on the row.
        row->continueCount = saturatingAdd(row->continueCount, continueCount);
        resultKind = 20;
    } else if (clear) {
        // A clear without a star is refused before the count is raised, so the play stays open for
        // a valid result.
        if (star < 1)
            return fail(answer, kBadRequest);
        row->playCount += 1;
        row->continueCount = 0;
        row->star = star;
        // Clearing stage number 3 sets the current trial row's play count to 1, the value
        // useTicket also writes when a boss stage comes next.
        if (row->stageNo == 3) {
            ServerPlayerTrialStageInfoEntity* header = trials.findCurrentTrialStage();
            if (!header)
                return fail(answer, kNoTrialHeader);
            header->playCount = 1;
        }
        server.countPowerDailyType700(active, playTime);
        server.countPowerDailyStageClear(star, active, playTime);
        rewardSkillCoin = skillCoin;
        resultKind = 0;
    }
    StageLogic& stages = server.getStageLogic();
    // Ends what recordFreeItemPlay noted at the start; the otomo quro play number set there is
    // cleared further down, once missions and rewards are done.
    stages.clearFreeItemPlaySeqCache();
    if (matchString.empty())
        return fail(answer, kEmptyMatchString);
    for (const PlayedGimmick& gimmick : gimmicks)
        server.countPowerDailyGimmick(gimmick.gimmickId, gimmick.quroId, gimmick.count, active, 0, playTime);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList allAreaJust;
    MissionIdList beginnerJust;
    // Kept in one variable because counting here and the progress update below must work on the
    // same groups.
    const MissionIdList openGroups = server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs);
    const MapMast* map = master.getMapMast(stage->mapId);
    // On a map of type 999 nothing is counted and both lists stay empty, yet the progress members
    // are still written to the answer.
    if (!map || map->mapType != 999) {
        missions.countTrialResultMissions(openGroups, request, resultKind, allAreaJust);
        missions.updateStageMissions(0, playResultType, gimmicks, resultKind, beginnerJust);
    }
    const std::vector<StageReward> rewards
        = stages.makeStageRewardList(stageId, gimmickCoin, resultKind, rewardSkillCoin, stage->mapId);
    // The request's value replaces the stored one rather than adding to it, and has to be set
    // before the answer reads it back.
    player.activeSkillPoint = activeSkillPoint;
    missions.clearOtomoQuroDelDoublePlaySeq();

    auto& allocator = answer.GetAllocator();
    answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("coin", player.coin, allocator);
    answer.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    rapidjson::Value rewardList(rapidjson::kArrayType);
    for (const StageReward& reward : rewards) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", reward.commodityId, allocator);
        entry.AddMember("amount", reward.amount, allocator);
        rewardList.PushBack(entry, allocator);
    }
    answer.AddMember("rewardList", rewardList, allocator);
    PlayerLogic& playerLogic = server.getPlayerLogic();
    // The writers fill a local value with the answer's allocator, and AddMember then moves it in,
    // so each local serves for one member.
    rapidjson::Value keys;
    playerLogic.writeMapUnlockKeyList(keys, answer);
    answer.AddMember("mapUnlockKey", keys, allocator);
    rapidjson::Value allArea;
    missions.writeEventAllAreaMissionProgress(
        answer, missions.updateEventAllAreaMissions(openGroups), allAreaJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    playerLogic.writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    rapidjson::Value trialInfo;
    trials.writeTrialStageInfo(trialInfo, answer);
    answer.AddMember("trialStageInfoList", trialInfo, allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), beginnerJust, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    addResultCode(answer, kSuccess);
    // Both calls come after the last change to the records, and the save must run before the
    // backup for the backup to include this result.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}
