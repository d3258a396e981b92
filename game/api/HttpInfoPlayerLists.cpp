// The list parsers shared by the player-data answer and the answers that carry the same lists:
// trial stages, overtakes, event stages and missions, dinner state, beginner missions and the
// activity ticket. Each reads its whole list before it changes a holder.
#include "game/api/HttpInfoPlayerLists.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"

#include <algorithm>

using httpjson::optional;
using httpjson::readList;
using httpjson::required;

namespace {

// Below this last cleared stage, overtake notices are not shown.
constexpr int32_t kOvertakeFirstStage = 4;

using httpinfo::state;

// Shared by the event area, event all-area, beginner and dinner area mission lists, which differ
// in the name of the id field and in how strict the two flags are. With flagsRequired an element
// lacking either flag fails the read; without it the missing flag is taken as 0. The id and
// currentCount are needed in both cases.
bool readProgress(const rapidjson::Value& answer, const char* member, const char* idKey, bool flagsRequired,
    std::vector<MissionProgress>& records)
{
    // Not passed on to the caller, so a caller sees an absent list and an empty one alike: as no
    // records.
    bool present = false;
    return readList(
        answer, member, records, present, [idKey, flagsRequired](const rapidjson::Value& e, MissionProgress& r) {
            if (!required(e, idKey, r.missionId) || !required(e, "currentCount", r.currentCount))
                return false;
            if (flagsRequired)
                return required(e, "isReceivedReward", r.isReceivedReward)
                    && required(e, "isJustAchieved", r.isJustAchieved);
            return optional(e, "isReceivedReward", r.isReceivedReward, 0)
                && optional(e, "isJustAchieved", r.isJustAchieved, 0);
        });
}

// One element of trialStageInfoList, held here until the whole list has parsed, so a bad later
// element cannot leave the player data half changed.
struct TrialMap {
    int32_t trialMapId = 0;
    int32_t skipTicketFlag = 0;
    std::vector<PlayerTrialStageData> stages;
};

// Used for two-number elements, such as map id and material count, and also for lists that carry a
// single id; those fill first and leave second at 0.
struct IdPair {
    int32_t first = 0;
    int32_t second = 0;
};

// The star challenge ids listed for one dinner stage. They are flattened into stage and id pairs
// when applied.
struct StarChallenges {
    int32_t stageId = 0;
    std::vector<int32_t> ids;
};

// Reads a plain array of ints. A missing member succeeds with an empty list, while a member that
// is no array, or an element that is no 32-bit int, fails. On failure ids may hold the elements
// before the bad one: [3, "x"] leaves 3 in it and returns false, so the result must be used only
// after true.
bool readIntArray(const rapidjson::Value& object, const char* member, std::vector<int32_t>& ids)
{
    ids.clear();
    const rapidjson::Value* list = checkedjson::findMember(object, member);
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    for (const auto& id : list->GetArray()) {
        if (!id.IsInt())
            return false;
        ids.push_back(id.GetInt());
    }
    return true;
}

// A daily mission block, when the answer carries one; `present` says whether it did.
bool readDailyBlock(const rapidjson::Value& answer, const char* member, DailyMissionRecord& r, bool& present)
{
    const rapidjson::Value* block = checkedjson::findMember(answer, member);
    present = block != nullptr;
    if (!block)
        return true;
    // The chain stops at the first bad field, so r can be partly filled when this returns false,
    // with present already true. Callers must test the return value before they look at either.
    return block->IsObject() && required(*block, "isJustAchieved", r.isJustAchieved)
        && required(*block, "dailyMissionLotSeq", r.dailyMissionLotSeq)
        && required(*block, "dailyMissionId", r.dailyMissionId) && required(*block, "targetId", r.targetId)
        && required(*block, "count", r.count) && required(*block, "currentCount", r.currentCount)
        && required(*block, "regDt", r.regDt);
}

} // namespace

namespace playerlists {

// Like the readers below, this works in two steps: it parses into locals at once, then returns a
// closure that writes to the game state when called. An empty Reader is the sign of a malformed
// answer, and applyAll tests for it before running anything.
Reader readTrialStageInfoList(const rapidjson::Value& answer)
{
    std::vector<TrialMap> maps;
    bool present = false;
    if (!readList(answer, "trialStageInfoList", maps, present, [](const rapidjson::Value& e, TrialMap& r) {
            bool stagesPresent = false;
            return required(e, "trialMapId", r.trialMapId) && required(e, "skipTicketFlag", r.skipTicketFlag)
                && readList(
                    e, "stageList", r.stages, stagesPresent, [](const rapidjson::Value& s, PlayerTrialStageData& t) {
                        return required(s, "stageNo", t.stageNo) && required(s, "stageId", t.stageId)
                            && required(s, "star", t.star);
                    });
        }))
        return {};
    // The closure runs after this function has returned, so it has to own a copy of the parsed
    // maps; a reference capture would dangle.
    return [maps] {
        PlayerData* player = state()->getPlayerData();
        // Cleared once, before the loop, because the stages of all maps in the answer go into the
        // same player list. It is cleared even when the answer lists no map, while the map ids
        // then stay as they were.
        player->clearTrialStages();
        for (const TrialMap& map : maps) {
            // The current id must be saved before the next line replaces it. With 5 stored and
            // maps 7 and 8 in the answer, the first pass gives previous 5 and current 7, the
            // second previous 7 and current 8.
            player->setPrevTrialMapId(player->getTrialMapId());
            player->setTrialMapId(map.trialMapId);
            player->setSkipTicketFlag(map.skipTicketFlag);
            for (const PlayerTrialStageData& stage : map.stages)
                player->addTrialStage(stage.stageNo, stage.stageId, stage.star);
        }
        // Sorting waits until the stages of the last map are in, so the order covers the combined
        // list.
        player->sortTrialStages();
    };
}

// The list is parsed whatever the player's progress is, so a malformed one is reported as a
// failure even where the notices would not be shown.
Reader readStageOvertake(const rapidjson::Value& answer)
{
    std::vector<StageOvertakeNotice> notices;
    bool present = false;
    if (!readList(answer, "stageOverTakeList", notices, present, [](const rapidjson::Value& e, StageOvertakeNotice& r) {
            return required(e, "stageId", r.stageId) && required(e, "playerId", r.playerId)
                && required(e, "rewardCoin", r.rewardCoin);
        }))
        return {};
    return [notices] {
        // Tested when the closure runs, not while parsing, so it sees progress written by readers
        // applied earlier. A last cleared stage of 3 drops the whole batch and 4 lets it through;
        // dropped notices are not kept for later.
        if (state()->getPlayerData()->getLastClearedStageId() < kOvertakeFirstStage)
            return;
        for (const StageOvertakeNotice& notice : notices)
            state()->getNoticeInfo()->addStageOvertake(notice);
    };
}

// Nothing is cleared before the stages are written, so this is an update of the stages listed and
// not a replacement of the set. The answer's eventStageId travels in the stageId field of the
// record.
Reader readEventStageList(const rapidjson::Value& answer)
{
    std::vector<PlayerStageData> stages;
    bool present = false;
    if (!readList(answer, "eventStageList", stages, present, [](const rapidjson::Value& e, PlayerStageData& r) {
            return required(e, "eventStageId", r.stageId) && required(e, "score", r.score)
                && required(e, "star", r.star) && required(e, "continueCount", r.continueCount);
        }))
        return {};
    return [stages] {
        for (const PlayerStageData& stage : stages)
            state()->getEventStageInfo()->setPlayerStage(stage.stageId, stage.score, stage.star, stage.continueCount);
    };
}

// Reward and achievement flags may be left out of these elements. As with the event stages,
// records are set one by one with no clear beforehand.
Reader readEventAreaMissionData(const rapidjson::Value& answer)
{
    std::vector<MissionProgress> records;
    if (!readProgress(answer, "eventAreaMissionProgress", "eventAreaMissionId", false, records))
        return {};
    return [records] {
        for (const MissionProgress& record : records)
            state()->getEventInfo()->setAreaMissionProgress(record);
    };
}

Reader readEventAllAreaMissionData(const rapidjson::Value& answer)
{
    std::vector<MissionProgress> records;
    if (!readProgress(answer, "eventAllAreaMissionProgress", "eventAllAreaMissionId", false, records))
        return {};
    return [records] {
        for (const MissionProgress& record : records)
            state()->getEventInfo()->setAllAreaMissionProgress(record);
    };
}

// Unlike the two event readers, this one demands both flags and replaces the old progress:
// clearProgress runs first, even if there are no records to set.
Reader readBeginnerMissionProgress(const rapidjson::Value& answer)
{
    std::vector<MissionProgress> records;
    if (!readProgress(answer, "beginnerMissionProgress", "beginnerMissionId", true, records))
        return {};
    return [records] {
        BeginnerMissionInfo* missions = state()->getBeginnerMissionInfo();
        missions->clearProgress();
        for (const MissionProgress& record : records)
            missions->setProgress(record);
    };
}

Reader readQuroActivityTicket(const rapidjson::Value& answer)
{
    // Presence is noted separately from the value so that an absent field leaves the stored one
    // alone, whereas a field that is there but unreadable fails the whole read. An answer with
    // just ticketCount 3 sets the count and does not touch the activity id.
    const bool hasActivity = checkedjson::findMember(answer, "quroActivityId") != nullptr;
    const bool hasTickets = checkedjson::findMember(answer, "ticketCount") != nullptr;
    int32_t activityId = 0;
    int32_t ticketCount = 0;
    if ((hasActivity && !required(answer, "quroActivityId", activityId))
        || (hasTickets && !required(answer, "ticketCount", ticketCount)))
        return {};
    return [=] {
        PlayerData* player = state()->getPlayerData();
        if (hasActivity)
            player->setQuroActivityId(activityId);
        if (hasTickets) {
            player->setQuroActivityTicketCount(ticketCount);
            // Dispatched after both setters, since listeners run during this call and should find
            // the new values. It is sent whenever the answer carries a ticket count, even if the
            // number is the same as before.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateQurokatuTicket");
        }
    };
}

// Gathers the dinner counters and four lists, and one bad field rejects them all. The plain
// counters fall back to 0 and are written regardless, so an answer without dinnerTicketCnt sets
// the tickets to 0. The unlimited ticket end time is the exception: it is written only if the
// answer has it.
Reader readDinnerInfo(const rapidjson::Value& answer)
{
    int32_t lastMapId = 0, tickets = 0, subTickets = 0, stars = 0;
    uint64_t nextRecovery = 0;
    std::vector<DinnerStageRecord> stages;
    std::vector<MissionProgress> missions;
    std::vector<StarChallenges> challenges;
    std::vector<IdPair> materials;
    bool present = false;
    const bool hasUnlimited = checkedjson::findMember(answer, "unlimitedDinnerTicketEndTime") != nullptr;
    uint64_t unlimitedEnd = 0;
    if (!optional(answer, "lastUnlockedDinnerMapId", lastMapId, 0) || !optional(answer, "dinnerTicketCnt", tickets, 0)
        || !optional(answer, "dinnerSubTicketCnt", subTickets, 0)
        || !optional<uint64_t>(answer, "nextDinnerTicketRecoveryDt", nextRecovery, 0)
        || !optional(answer, "totalChallengeStarCount", stars, 0)
        || (hasUnlimited && !required(answer, "unlimitedDinnerTicketEndTime", unlimitedEnd))
        || !readList(answer, "dinnerStageList", stages, present,
            [](const rapidjson::Value& e, DinnerStageRecord& r) {
                return required(e, "stageId", r.stageId) && required(e, "score", r.score)
                    && required(e, "isClear", r.isClear) && required(e, "continueCount", r.continueCount);
            })
        || !readProgress(answer, "dinnerAreaMissionProgress", "areaMissionId", true, missions)
        || !readList(answer, "dinnerStageStarChallengeMissionProgress", challenges, present,
            [](const rapidjson::Value& e, StarChallenges& r) {
                return required(e, "stageId", r.stageId) && readIntArray(e, "starChallengeIdList", r.ids);
            })
        || !readList(
            answer, "dinnerMapUnlockMaterialCountList", materials, present, [](const rapidjson::Value& e, IdPair& r) {
                return required(e, "mapId", r.first) && required(e, "count", r.second);
            }))
        return {};
    return [=] {
        PlayerData* player = state()->getPlayerData();
        player->setDinnerTicketCount(tickets);
        player->setDinnerSubTicketCount(subTickets);
        player->setNextDinnerTicketRecoveryTime(static_cast<int64_t>(nextRecovery));
        player->setTotalChallengeStarCount(stars);
        if (hasUnlimited)
            player->setUnlimitedDinnerTicketEndTime(static_cast<int64_t>(unlimitedEnd));
        // From here the lists replace what was held: each is cleared and then refilled from the
        // answer. updateLevel comes after the last unlocked map id and the stage records are in
        // place.
        DinnerInfo* dinner = state()->getDinnerInfo();
        dinner->setLastUnlockedMapId(lastMapId);
        dinner->clearStageRecords();
        for (const DinnerStageRecord& stage : stages)
            dinner->addStageRecord(stage);
        dinner->updateLevel();
        dinner->clearAreaMissionProgress();
        for (const MissionProgress& mission : missions)
            dinner->setAreaMissionProgress(mission);
        dinner->clearStageChallengeIds();
        // Each id becomes its own call: stage 12 with ids 1 and 3 adds (12, 1) and (12, 3). A
        // stage with an empty id list adds nothing.
        for (const StarChallenges& stage : challenges)
            for (int32_t id : stage.ids)
                dinner->addStageChallengeId(stage.stageId, id);
        dinner->clearUnlockMaterialCounts();
        for (const IdPair& material : materials)
            dinner->setUnlockMaterialCount(material.first, material.second);
    };
}

// keepPrevious decides whether the previous id and count follow the new ones. With previous count
// 4 and 6 in the answer, true leaves 4 beside the new 6, so the change can still be seen; false
// makes both 6, so there is no difference to see.
Reader readOtomoQuroMission(const rapidjson::Value& answer, bool keepPrevious)
{
    int32_t missionId = 0, currentCount = 0, delCount = 0, normalMapValid = 0;
    int64_t endDate = 0;
    // The end date and the normal map flag change only when the answer carries them. The id, count
    // and del count instead fall back to 0 and are always written.
    const bool hasEndDate = checkedjson::findMember(answer, "otomoQuroMissionEndDate") != nullptr;
    const bool hasNormalMap = checkedjson::findMember(answer, "otomoQuroMissionNormalMapValid") != nullptr;
    std::vector<IdPair> achieved;
    bool present = false;
    if (!optional(answer, "otomoQuroMissionId", missionId, 0) || !optional(answer, "currentCount", currentCount, 0)
        || !optional(answer, "otomoQuroDelCount", delCount, 0)
        || (hasEndDate && !required(answer, "otomoQuroMissionEndDate", endDate))
        || (hasNormalMap && !required(answer, "otomoQuroMissionNormalMapValid", normalMapValid))
        || !readList(answer, "justAchievedOtomoQuroMissionList", achieved, present,
            [](const rapidjson::Value& e, IdPair& r) { return required(e, "otomoQuroMissionId", r.first); }))
        return {};
    return [=] {
        QuroInfo* quros = state()->getQuroInfo();
        quros->setOtomoQuroMissionId(missionId);
        quros->setOtomoQuroMissionCount(currentCount);
        if (!keepPrevious) {
            quros->prevOtomoQuroMissionId = missionId;
            quros->prevOtomoQuroMissionCount = currentCount;
        }
        quros->otomoQuroDelCount = delCount;
        if (hasEndDate)
            quros->setOtomoQuroMissionEndDate(endDate);
        if (hasNormalMap)
            quros->otomoQuroMissionNormalMapValid = normalMapValid != 0;
        // Replaced on each apply, so it holds the missions achieved according to the latest answer
        // and does not pile up across answers.
        quros->justAchievedOtomoQuroMissionIds.clear();
        for (const IdPair& id : achieved)
            quros->justAchievedOtomoQuroMissionIds.push_back(id.first);
    };
}

// The end date and the gogoQuroInfo object are independent: either may come without the other, and
// the missing one leaves its fields as they were. Inside the object the type is required, while
// the four counts become -1 when absent, which keeps "not sent" apart from a real 0.
Reader readGogoQuroMission(const rapidjson::Value& answer)
{
    const bool hasEndDate = checkedjson::findMember(answer, "gogoQuroEndDate") != nullptr;
    int64_t endDate = 0;
    const rapidjson::Value* block = checkedjson::findMember(answer, "gogoQuroInfo");
    int32_t type = 0, attendNum = -1, serialClearCount = -1, playerNum = -1, failedPlayerNum = -1;
    std::vector<IdPair> targets;
    bool present = false;
    // The order of the tests matters: block is checked for null before it is dereferenced, and
    // IsObject comes before any member is read from it.
    if ((hasEndDate && !required(answer, "gogoQuroEndDate", endDate))
        || (block
            && (!block->IsObject() || !required(*block, "gogoQuroType", type)
                || !optional(*block, "attendNum", attendNum, -1)
                || !optional(*block, "serialClearCount", serialClearCount, -1)
                || !optional(*block, "playerNum", playerNum, -1)
                || !optional(*block, "failedPlayerNum", failedPlayerNum, -1)
                // The targets belong to the gogo object: an answer without it leaves them.
                || !readList(*block, "targetStageIdList", targets, present,
                    [](const rapidjson::Value& e, IdPair& r) { return required(e, "stageId", r.first); }))))
        return {};
    // The closure takes this bool in place of the pointer. block points into the parsed answer,
    // and the closure should not depend on that document still being alive.
    const bool hasBlock = block != nullptr;
    return [=] {
        GogoQuroInfo* gogo = state()->getGogoQuroInfo();
        if (hasEndDate)
            gogo->endTime = endDate;
        if (hasBlock) {
            gogo->gogoType = type;
            gogo->attendNum = attendNum;
            // Saved before the overwrite on the next line. With 2 stored and 3 in the answer,
            // previous becomes 2 and current 3; an answer without the count makes the current one
            // -1, which then turns up as the previous value next time.
            gogo->prevSerialClearCount = gogo->serialClearCount;
            gogo->serialClearCount = serialClearCount;
            gogo->playerNum = playerNum;
            gogo->failedPlayerNum = failedPlayerNum;
            // The old targets have to be copied before the clear below, or they would be lost.
            gogo->prevTargetStageIds = gogo->targetStageIds;
            gogo->targetStageIds.clear();
            for (const IdPair& target : targets)
                gogo->targetStageIds.push_back(target.first);
            // Stored in ascending order whatever order the answer used, with duplicates kept: 9,
            // 4, 9 becomes 4, 9, 9.
            std::sort(gogo->targetStageIds.begin(), gogo->targetStageIds.end());
        }
    };
}

// An answer without the block still gives a filled Reader, one that does nothing when called,
// because an empty one would be counted as a failure. A mission just achieved is both stored as
// the current daily mission and added to the just-achieved ones.
Reader readDailyMissionProgress(const rapidjson::Value& answer)
{
    DailyMissionRecord record;
    bool present = false;
    if (!readDailyBlock(answer, "dailyMissionProgress", record, present))
        return {};
    return [=] {
        if (!present)
            return;
        state()->getPlayerData()->setDailyMission(record);
        if (record.isJustAchieved != 0)
            state()->getMissionInfo()->addJustAchievedDailyMission(record);
    };
}

// Same steps as the plain daily mission with its own slot in the player data, but just-achieved
// records go through the same MissionInfo call as the plain ones.
Reader readDinnerDailyMissionProgress(const rapidjson::Value& answer)
{
    DailyMissionRecord record;
    bool present = false;
    if (!readDailyBlock(answer, "dinnerDailyMissionProgress", record, present))
        return {};
    return [=] {
        if (!present)
            return;
        state()->getPlayerData()->setDinnerDailyMission(record);
        if (record.isJustAchieved != 0)
            state()->getMissionInfo()->addJustAchievedDailyMission(record);
    };
}

Reader readPowerDailyMissionData(const rapidjson::Value& answer)
{
    const bool hasOpen = checkedjson::findMember(answer, "powerDailyMissionOpen") != nullptr;
    int32_t open = 0;
    std::vector<MissionProgress> records;
    bool present = false;
    // The open flag governs the whole part: without it the progress list is not even looked at, so
    // a malformed list alone does not fail the read.
    if (hasOpen
        && (!required(answer, "powerDailyMissionOpen", open)
            || !readList(answer, "powerDailyMissionProgress", records, present,
                [](const rapidjson::Value& e, MissionProgress& r) {
                    return required(e, "missionId", r.missionId) && required(e, "currentCount", r.currentCount)
                        && required(e, "isJustAchieved", r.isJustAchieved);
                })))
        return {};
    return [=] {
        if (!hasOpen)
            return;
        MissionInfo* missions = state()->getMissionInfo();
        missions->setPowerDailyMissionOpen(open != 0);
        // Old progress is dropped even when the flag says closed. The keep call at the end comes
        // after the new records are set, not before.
        missions->clearPowerDailyProgress();
        for (const MissionProgress& record : records)
            missions->setPowerDailyProgress(record);
        missions->keepPowerDailyMissionJustAchieved();
    };
}

// Does not go through readProgress because its flags are mixed: isReceivedReward is required,
// while isJustAchieved may be missing and then counts as 0.
Reader readAreaMissionData(const rapidjson::Value& answer)
{
    std::vector<MissionProgress> records;
    bool present = false;
    if (!readList(answer, "areaMissionProgress", records, present, [](const rapidjson::Value& e, MissionProgress& r) {
            return required(e, "areaMissionId", r.missionId) && required(e, "currentCount", r.currentCount)
                && required(e, "isReceivedReward", r.isReceivedReward)
                && optional(e, "isJustAchieved", r.isJustAchieved, 0);
        }))
        return {};
    return [records] {
        PlayerData* player = state()->getPlayerData();
        for (const MissionProgress& r : records)
            player->setAreaMissionProgress(r.missionId, r.currentCount, r.isReceivedReward, r.isJustAchieved);
    };
}

// Applies a group of readers as all or nothing. They have finished parsing by the time they
// arrive, so one empty Reader, say the third of four, makes this return false before any of them
// has changed the state.
bool applyAll(std::initializer_list<Reader> readers)
{
    for (const Reader& reader : readers)
        if (!reader)
            return false;
    // The closures use state() without checking it, so this test must come before they run. The
    // result is still true, since the answer itself was well formed; a malformed one has already
    // returned false above.
    if (!state())
        return true;
    // Run in the order listed, so a later reader sees what an earlier one wrote.
    for (const Reader& reader : readers)
        reader();
    return true;
}

} // namespace playerlists

bool HttpInfo::receiveTrialStageInfoList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readTrialStageInfoList(answer) });
}

bool HttpInfo::receiveStageOvertake(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readStageOvertake(answer) });
}

bool HttpInfo::receiveEventStageList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readEventStageList(answer) });
}

bool HttpInfo::receiveEventAreaMissionData(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readEventAreaMissionData(answer) });
}

bool HttpInfo::receiveEventAllAreaMissionData(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readEventAllAreaMissionData(answer) });
}

bool HttpInfo::receiveDinnerInfo(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readDinnerInfo(answer) });
}

bool HttpInfo::receiveBeginnerMissionProgress(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readBeginnerMissionProgress(answer) });
}

bool HttpInfo::receiveQuroActivityTicket(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readQuroActivityTicket(answer) });
}

// The four lists stand or fall together: a bad event stage list also keeps the friend list and the
// mission progress from being applied.
bool HttpInfo::receiveGetPlayerEventInfo(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readFriendList(answer, true), playerlists::readEventStageList(answer),
        playerlists::readEventAreaMissionData(answer), playerlists::readEventAllAreaMissionData(answer) });
}

// Having no data or no response counts as success with nothing changed, not as a malformed answer.
bool HttpInfo::receiveOtomoQuroMission(const HttpData* data, bool keepPrevious)
{
    if (!data || !data->getResponse())
        return true;
    return playerlists::applyAll({ playerlists::readOtomoQuroMission(*data->getResponse(), keepPrevious) });
}

bool HttpInfo::receiveGogoQuroMission(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readGogoQuroMission(answer) });
}

bool HttpInfo::receiveMissionProgress(const rapidjson::Value& answer)
{
    // Each reader stands alone: a malformed block is skipped, the others still read.
    const bool daily = playerlists::applyAll({ playerlists::readDailyMissionProgress(answer) });
    const bool power = playerlists::applyAll({ playerlists::readPowerDailyMissionData(answer) });
    const bool dinner = playerlists::applyAll({ playerlists::readDinnerDailyMissionProgress(answer) });
    const bool area = playerlists::applyAll({ playerlists::readAreaMissionData(answer) });
    // The results are joined only here because && between the calls themselves would stop at the
    // first failure and skip the rest. False therefore does not mean that nothing changed: with a
    // bad power block, the daily, dinner and area parts have still been applied if they parsed.
    return daily && power && dinner && area;
}
