// Dinner protocols: the dinner mode's map unlock, information, stage play and result, skill,
// drop, commodity, mission, ranking and movie-bonus requests, with their answer readers.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoPlayerLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/TutorialInfo.h"

#include <algorithm>
#include <optional>

using httpjson::addInt;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;

namespace {

// Until this tutorial is cleared a dinner play's ticket is not yet taken off the answer's count.
constexpr int32_t kDinnerTicketTutorial = 811;

using httpinfo::ItemCount;

// The required "itemData" object with its "item" list.
bool readRequiredItems(const rapidjson::Value& answer, std::vector<ItemCount>& items)
{
    // Stricter than the item reader of the general commodity answers: a missing itemData is an
    // error here, not an empty list.
    const rapidjson::Value* itemData = checkedjson::findMember(answer, "itemData");
    if (!itemData || !itemData->IsObject())
        return false;
    // The flag is not passed on, so a caller cannot tell from the result whether the item member
    // was there. The list is not cleared here either; both callers pass a fresh vector.
    bool present = false;
    return readList(*itemData, "item", items, present, [](const rapidjson::Value& e, ItemCount& r) {
        return required(e, "commodityId", r.commodityId) && required(e, "number", r.number);
    });
}

// An absent key gives an empty list and success, while a value that is not an array fails. On
// failure out may hold the elements read so far: [3, "x"] leaves 3 in it and returns false, so
// callers must not use it then.
bool readIntArray(const rapidjson::Value& answer, const char* key, std::vector<int32_t>& out)
{
    out.clear();
    const rapidjson::Value* list = checkedjson::findMember(answer, key);
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    for (const auto& id : list->GetArray()) {
        if (!id.IsInt())
            return false;
        out.push_back(id.GetInt());
    }
    return true;
}

// A non-negative 64-bit time member, 0 when absent.
bool readTime(const rapidjson::Value& answer, const char* key, int64_t& out)
{
    // Read as unsigned and then limited to INT64_MAX, so that the cast below cannot turn a huge
    // value negative: 9223372036854775807 passes, one more is refused. On failure out keeps its
    // old value.
    uint64_t value = 0;
    if (!optional<uint64_t>(answer, key, value, 0) || value > static_cast<uint64_t>(INT64_MAX))
        return false;
    out = static_cast<int64_t>(value);
    return true;
}

// Looks in the request that was sent, not in the answer. Receivers use it for ids that their
// answer handling needs but does not read from the answer. The found flag separates a real 0 from
// a missing or non-integer member.
int32_t requestInt(const HttpData& data, const char* key, bool& found)
{
    const rapidjson::Value* value = checkedjson::findMember(data.getRequest(), key);
    found = value && value->IsInt();
    return found ? value->GetInt() : 0;
}

// Works in two steps: it parses now and returns a closure that stores the records later. A
// malformed list gives an empty Reader, which callers test as false, so a receiver can check all
// its parts before it changes any state.
playerlists::Reader readDinnerMapPouch(const rapidjson::Value& answer)
{
    std::vector<DinnerMapPouchRecord> records;
    bool present = false;
    if (!readList(
            answer, "mapPouchEventInfoList", records, present, [](const rapidjson::Value& e, DinnerMapPouchRecord& r) {
                bool rewardsPresent = false; // an absent list: no rewards
                // The nested list is read as part of its record, so one bad reward rejects the
                // whole pouch list.
                return required(e, "mapPouchEventSeq", r.mapPouchEventSeq) && required(e, "stageId", r.stageId)
                    && readList(
                        e, "rewardList", r.rewards, rewardsPresent, [](const rapidjson::Value& x, RewardData& d) {
                            return required(x, "commodityId", d.commodityId) && required(x, "paramId", d.paramId)
                                && required(x, "rewardCount", d.amount);
                        });
            }))
        return {};
    // The closure owns a copy of the records and does not refer to the answer. It uses ClientState
    // without a test, so it may run only when that exists; receiveDinnerStageResult checks this
    // before it calls.
    return [records] {
        std::map<int32_t, DinnerMapPouchRecord>& pouches = ClientState::getInstance()->getDinnerInfo()->mapPouchRecords;
        // The list replaces the stored map and is not merged into it: stages missing from it lose
        // their record. Records are keyed by stage, so of two with the same stageId the later one
        // stays.
        pouches.clear();
        for (const DinnerMapPouchRecord& record : records)
            pouches[record.stageId] = record;
    };
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqDinnerMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& unlock)
{
    // Copies the two numbers out of the parameter, so the filler holds no reference to the
    // caller's object.
    const int32_t mapId = unlock.mapId;
    const int32_t unlockType = unlock.unlockType;
    commonRequestProc(
        DINNER_DINNER_MAP_UNLOCK, callback,
        [mapId, unlockType](HttpData* data) {
            addInt(data->getRequest(), "mapId", mapId);
            addInt(data->getRequest(), "unlockType", unlockType);
        },
        true);
}

void HttpInfo::reqGetDinnerInfo(const Callback& callback)
{
    // The request has no members of its own, hence no filler.
    commonRequestProc(DINNER_GET_PLAYER_DINNER_INFO, callback, nullptr, true);
}

void HttpInfo::reqDinnerStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    // The three id lists have the same type, so the compiler would not notice a swap. Their order
    // in the braces must stay: used, movie, then free-use ids.
    queueStagePlay(DINNER_DINNER_STAGE_PLAY, true, stageId, { useCommodityIds, movieCommodityIds, freeUseCommodityIds },
        discount, forcePlay, "", callback, nullptr);
}

void HttpInfo::reqDinnerUseSkill(int32_t quroId)
{
    queueUseSkill(DINNER_DINNER_USE_SKILL, true, quroId, "", false);
}

void HttpInfo::reqDinnerGetDropGardeningMaterial(const Callback& callback)
{
    queueDrop(DINNER_DINNER_GET_DROP_GARDENING_MATERIAL, true, "", callback);
}

void HttpInfo::reqDinnerStageResult(const Callback& callback, EStagePlayResultType type)
{
    // Building the result body is left to the shared method; the answer comes back through
    // receiveDinnerStageResult.
    mekeSetPlayStageResult(DINNER_DINNER_STAGE_RESULT, callback, type);
}

void HttpInfo::reqDinnerBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // Uses the common purchase filler, which sees the dinner protocol and writes the sequence
    // under dinnerStagePlaySeq. Unlike the event modes there is no guard here, so the request is
    // queued whatever the current mode is.
    commonRequestProc(
        DINNER_DINNER_BUY_COMMODITY, callback,
        [commodityId, discount](HttpData* data) { addBuyCommodityMembers(data, commodityId, discount, ""); }, true);
}

void HttpInfo::reqDinnerUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    // Same route as the purchase, with the use filler: dinnerStagePlaySeq, commodityId and
    // freeItemFlg make up its members.
    commonRequestProc(
        DINNER_DINNER_USE_COMMODITY, callback,
        [commodityId, freeItem](HttpData* data) { addUseCommodityMembers(data, commodityId, freeItem, ""); }, true);
}

void HttpInfo::reqDinnerDailyMissionLot(const Callback& callback)
{
    commonRequestProc(MISSION_DINNER_DAILY_LOT, callback, nullptr, true);
}

void HttpInfo::reqDinnerAreaGetReward(const Callback& callback, const std::vector<int32_t>& missionIds)
{
    commonRequestProc(
        MISSION_DINNER_AREA_GET_REWARD, callback,
        [missionIds](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            // AddMember moves the list into the body, and rapidjson needs nested values to use
            // memory that lives as long as the document. That is why the body is also handed to
            // makeIntListJson.
            body.AddMember("dinnerAreaMissionIdList", makeIntListJson(missionIds, body), body.GetAllocator());
        },
        true);
}

void HttpInfo::reqDinnerStageScoreRanking(const Callback& callback, int32_t stageId)
{
    commonRequestProc(
        DINNER_DINNER_STAGE_SCORE_RANKING, callback,
        [stageId](HttpData* data) { addInt(data->getRequest(), "stageId", stageId); }, true);
}

void HttpInfo::reqDinnerMapUnlockKeyMovieBonus(int32_t movieStatus, const Callback& callback, int32_t mapId)
{
    commonRequestProc(
        TAPJOY_DINNER_MAP_UNLOCK_KEY_MOVIE_BONUS, callback,
        [movieStatus, mapId](HttpData* data) {
            // The mapId is needed again when the answer arrives:
            // receiveDinnerMapUnlockKeyMovieBonus reads it back from this request to know which
            // map the count belongs to.
            addInt(data->getRequest(), "mapId", mapId);
            addInt(data->getRequest(), "movieStatus", movieStatus);
        },
        true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveDinnerMapUnlock(const rapidjson::Value& answer)
{
    int32_t mapId = 0;
    // Presence is checked apart from the value. An absent member is allowed and leaves the stored
    // map id alone, where a default of 0 would overwrite it; a member that is there but unreadable
    // fails the answer.
    const bool hasMapId = checkedjson::findMember(answer, "lastUnlockedDinnerMapId") != nullptr;
    if (hasMapId && !required(answer, "lastUnlockedDinnerMapId", mapId))
        return false;
    // Parsed before anything is stored. An empty reader means malformed progress, and the new map
    // id is then not applied either.
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!beginner)
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    if (hasMapId)
        state->getDinnerInfo()->setLastUnlockedMapId(mapId);
    // Applies the parsed mission progress. It waits until here because the ClientState check has
    // to come first.
    beginner();
    return true;
}

// Handles two kinds of answer. Under maintenance only the bonus values are read and stored;
// otherwise the play data is also checked, stored and announced. Nothing is changed until all
// parts that apply have been read.
bool HttpInfo::receiveDinnerStagePlay(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    // These three belong to both kinds of answer, so they are read before the maintenance test and
    // default to 0.
    int32_t scoreBonusPoint = 0, balloonBonusCount = 0;
    int64_t scoreBonusPointCheckDate = 0;
    if (!optional(answer, "scoreBonusPoint", scoreBonusPoint, 0)
        || !optional<int64_t>(answer, "scoreBonusPointCheckDate", scoreBonusPointCheckDate, 0)
        || !optional(answer, "balloonBonusCount", balloonBonusCount, 0))
        return false;
    // Only the presence of the member counts. Its value is not looked at, so even a status of 0
    // means maintenance.
    const bool maintenance = checkedjson::findMember(answer, "stageMaintenanceStatus") != nullptr;
    int32_t tickets = 0, nextContinueMove = 0, dropTapCount = 0;
    int64_t nextRecovery = 0, playSeq = 0;
    std::string keepData;
    std::vector<ItemCount> items;
    std::vector<int32_t> lotted;
    // The test on maintenance comes first and ends the condition early, so a maintenance answer
    // may lack itemData and dinnerStagePlaySeq, which are required for a real play.
    if (!maintenance
        && (!optional(answer, "dinnerTicketCnt", tickets, 0)
            || !readTime(answer, "nextDinnerTicketRecoveryDt", nextRecovery) || !readRequiredItems(answer, items)
            || !required(answer, "dinnerStagePlaySeq", playSeq) || !readIntArray(answer, "lottedList", lotted)
            || !optional<std::string>(answer, "keepData", keepData, "")
            || !optional(answer, "nextContinueMove", nextContinueMove, 0)
            || !optional(answer, "gardeningMaterialDropTapCount", dropTapCount, 0)))
        return false;

    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    // Stored before the maintenance return on purpose of the flow: both kinds of answer update
    // these values.
    EventInfo* events = state->getEventInfo();
    events->scoreBonusPoint = scoreBonusPoint;
    events->scoreBonusPointCheckDate = scoreBonusPointCheckDate;
    events->balloonBonusCount = balloonBonusCount;
    // No play was started, so tickets, items and the play sequence must keep their values, and the
    // ticket event is not posted.
    if (maintenance)
        return true;
    PlayerData* player = state->getPlayerData();
    // Before the ticket tutorial the server has not yet taken this play's ticket.
    if (!state->getTutorialInfo()->isCleared(kDinnerTicketTutorial))
        tickets = tickets > 0 ? tickets - 1 : 0;
    // Stores the adjusted count. While the tutorial is not cleared, an answer of 5 is stored as 4
    // and 0 stays 0 instead of going negative; once it is cleared, 5 is stored as 5.
    player->setDinnerTicketCount(tickets);
    player->setNextDinnerTicketRecoveryTime(nextRecovery);
    for (const ItemCount& item : items)
        player->setItemCount(item.commodityId, item.number);
    StageInfo* stages = state->getStageInfo();
    // The sequence and the lotted list come from the same answer and are replaced together. An
    // answer without lottedList stores an empty list, so no ids from an earlier play remain.
    stages->setStagePlaySeq(playSeq);
    stages->setLottedList(lotted);
    stages->setAdjustStatus(false);
    GameData* game = state->getGameData();
    // Members the answer left out were read as their defaults, so these three setters also
    // overwrite what the previous play had stored.
    game->setKeepData(keepData);
    game->setNextContinueMove(nextContinueMove);
    game->setGardeningMaterialDropTapCount(dropTapCount);
    // Posted last, when tickets, items, stage and game data all belong to the new play.
    post("event_UseDinnerTicket");
    return true;
}

// Dinner version of the purchase answer: it brings a ticket count where the general one brings
// clover, and itemData must be present. Answers with a non-zero system result code are passed over
// as handled, without being read.
bool HttpInfo::receiveDinnerBuyCommodity(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t tickets = 0, ruby = 0, freeRuby = 0, coin = 0;
    std::vector<ItemCount> items;
    // One missing member rejects the answer before the player data is touched, so ruby can never
    // be updated without the matching coin and ticket values.
    if (!required(answer, "dinnerTicketCnt", tickets) || !required(answer, "ruby", ruby)
        || !required(answer, "freeRuby", freeRuby) || !required(answer, "coin", coin)
        || !readRequiredItems(answer, items))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    player->setDinnerTicketCount(tickets);
    player->setRuby(ruby, freeRuby);
    // Has to be read before the next line replaces the balance.
    const int32_t coinBefore = player->getCoin();
    player->setCoin(coin);
    // Takes the whole answer and not a parsed value, so no local for the end time is needed above.
    player->setUnlimitedCloverEndTime(answer);
    for (const ItemCount& item : items)
        player->setItemCount(item.commodityId, item.number);
    // All stores are done before the first event, so listeners see tickets, ruby and items from
    // the same answer.
    post("event_UpdateDinnerTicket");
    post("event_UpdateRuby");
    if (coin <= coinBefore)
        post("event_UpdateCoin");
    post("event_UpdateItem");
    return true;
}

bool HttpInfo::receiveDinnerAreaGetReward(const rapidjson::Value& answer)
{
    // The progress is the only part that can make this answer fail, and it is parsed before the
    // end time is stored.
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!beginner)
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    state->getPlayerData()->setUnlimitedCloverEndTime(answer);
    // Runs after the null test on ClientState, like the other readers in these receivers.
    beginner();
    return true;
}

bool HttpInfo::receiveDinnerMapUnlockKeyMovieBonus(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    bool hasMapId = false;
    // Which map was unlocked for is known from the request that reqDinnerMapUnlockKeyMovieBonus
    // filled, so the whole HttpData is needed here and not just the answer.
    const int32_t mapId = requestInt(*data, "mapId", hasMapId);
    int32_t count = 0;
    if (!required(answer, "dinnerMapUnlockMaterialCount", count))
        return false;
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!beginner)
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    // Without a readable mapId in the request the count cannot be assigned to a map and is
    // dropped. The mission progress is still applied and the answer counts as handled.
    if (hasMapId)
        state->getDinnerInfo()->setUnlockMaterialCount(mapId, count);
    beginner();
    return true;
}

bool HttpInfo::receiveDinnerMapPouchGetData(const rapidjson::Value& answer)
{
    // Uses the same pouch reader as the stage result, here as the only part of the answer.
    return playerlists::applyAll({ readDinnerMapPouch(answer) });
}

// Works in two phases. First everything is parsed into locals and readers, and any malformed part
// returns false with no state changed; then the parts are stored. New members should be parsed
// before the ClientState check to keep this.
bool HttpInfo::receiveDinnerStageResult(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    // Local form of a rewardList entry, which calls its count amount where ItemCount entries use
    // number.
    struct Reward {
        int32_t commodityId = 0;
        int32_t amount = 0;
    };
    struct Challenges {
        int32_t stageId = 0;
        std::vector<DinnerChallengeResult> results;
    };
    int32_t tickets = 0, materialCount = 0, coin = 0, ruby = 0, freeRuby = 0;
    int64_t nextRecovery = 0;
    std::vector<MissionProgress> missions;
    std::vector<Reward> rewards;
    // Stays empty when the answer has no challenge result, so that its stageId is never used
    // without having been read.
    std::optional<Challenges> challenges;
    // Shared by the list reads below, each of which may overwrite it, so it says nothing reliable
    // about any one list afterwards.
    bool present = false;
    if (!optional(answer, "dinnerTicketCnt", tickets, 0)
        || !readTime(answer, "nextDinnerTicketRecoveryDt", nextRecovery)
        || !optional(answer, "dinnerMapUnlockMaterialCount", materialCount, 0)
        || !readList(answer, "dinnerAreaMissionProgress", missions, present,
            [](const rapidjson::Value& e, MissionProgress& r) {
                return required(e, "areaMissionId", r.missionId) && required(e, "currentCount", r.currentCount)
                    && required(e, "isReceivedReward", r.isReceivedReward)
                    && required(e, "isJustAchieved", r.isJustAchieved);
            })
        || !readList(answer, "rewardList", rewards, present,
            [](const rapidjson::Value& e, Reward& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
            })
        || !required(answer, "coin", coin) || !required(answer, "ruby", ruby)
        || !required(answer, "freeRuby", freeRuby))
        return false;
    if (const rapidjson::Value* result = checkedjson::findMember(answer, "dinnerStageChallengeMissionResult")) {
        // The object must exist before the reads below, since they write straight into its stageId
        // and results.
        challenges.emplace();
        if (!result->IsObject() || !required(*result, "stageId", challenges->stageId)
            || !readList(*result, "starChallengeList", challenges->results, present,
                [](const rapidjson::Value& e, DinnerChallengeResult& r) {
                    // Both flags arrive as integers and are turned into bools after all members
                    // have been read: 0 becomes false, any other value true.
                    int32_t isClear = 0, justAchieved = 0;
                    if (!required(e, "challengeId", r.challengeId) || !required(e, "isClear", isClear)
                        || !required(e, "isJustAchieved", justAchieved)
                        || !required(e, "rewardCommodityId", r.rewardCommodityId)
                        || !required(e, "rewardAmount", r.rewardAmount))
                        return false;
                    r.isClear = isClear != 0;
                    r.isJustAchieved = justAchieved != 0;
                    return true;
                }))
            return false;
    }
    // These calls only parse. Each returned reader is kept and run further down, in an order
    // chosen there and not by the order of these lines.
    const playerlists::Reader overtake = playerlists::readStageOvertake(answer);
    const playerlists::Reader brag = playerlists::readStageOvertakeBrag(answer);
    const playerlists::Reader scoreOvertake = playerlists::readScoreOverTake(answer);
    const playerlists::Reader friends = playerlists::readFriendList(answer, false);
    const playerlists::Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const playerlists::Reader shops = playerlists::readGreatDoduzudaShopList(answer);
    const playerlists::Reader pouch = readDinnerMapPouch(answer);
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    // One empty reader is enough to reject the answer. This is the last point at which false is
    // returned; from here on the state may change.
    if (!overtake || !brag || !scoreOvertake || !friends || !allArea || !pouch || !shops || !beginner)
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    // The count is stored as it came, without the tutorial adjustment made in
    // receiveDinnerStagePlay.
    player->setDinnerTicketCount(tickets);
    player->setNextDinnerTicketRecoveryTime(nextRecovery);
    DinnerInfo* dinner = state->getDinnerInfo();
    bool hasStageId = false;
    const int32_t stageId = requestInt(*data, "stageId", hasStageId);
    // The material count belongs to a map, but the code has only the stage id from the request.
    // The stage table supplies the map; if the id is missing or not in the table, the count is
    // left out.
    if (const DinnerStageMast* stage = hasStageId ? dinner->dinnerStageMastMap.find(stageId) : nullptr)
        dinner->setUnlockMaterialCount(stage->mapId, materialCount);
    for (const MissionProgress& mission : missions)
        dinner->setAreaMissionProgress(mission);
    StageInfo* stages = state->getStageInfo();
    // Clears the rewards of the previous result first, because the loop below only adds.
    stages->clearStageResultRewards();
    for (const Reward& reward : rewards)
        stages->addStageResultReward(reward.commodityId, reward.amount);
    NoticeInfo* notices = state->getNoticeInfo();
    // Must come before the three overtake readers; clearing after them could drop what they have
    // just applied.
    notices->clearStageOvertakes();
    overtake();
    brag();
    scoreOvertake();
    // Lenient by design of its tests: an absent member, 0 or a value that is not an integer, such
    // as a JSON true, all give false, and none of them rejects the answer.
    const auto flag = [&answer](const char* key) {
        const rapidjson::Value* value = checkedjson::findMember(answer, key);
        return value && value->IsInt() && value->GetInt() != 0;
    };
    notices->hiScoreUpdated = flag("hiScoreUpdateFlg");
    notices->worldRecordUpdated = flag("dinnerWorldRecordUpdateFlg");
    // The config switch is tested first. While it is off the result is false, whatever the answer
    // says.
    notices->monthlyBestUpdated
        = ConfigInfo::getInstance()->isOn("MONTHLY_BEST") && flag("dinnerMonthlyBestScoreUpdateFlg");
    friends();
    // The coin balance is not set with setCoin as after a purchase, but handed over as pending.
    // This answer's clover is not read, so the current clover is passed along unchanged, while
    // ruby is set directly.
    player->setPendingCoinClover(coin, player->getClover());
    player->setRuby(ruby, freeRuby);
    // Clearing happens even when the answer has no challenge part, so results of an earlier stage
    // do not remain.
    dinner->clearChallengeResults();
    if (challenges)
        for (const DinnerChallengeResult& result : challenges->results)
            dinner->addChallengeResult(challenges->stageId, result);
    // The remaining readers were all tested above, so they can be called without another check.
    // The pouch reader replaces the whole pouch map each time.
    allArea();
    pouch();
    shops();
    beginner();
    return true;
}
