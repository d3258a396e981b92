// Board-game event protocols: stage play and result, skill, drop, board information, lap
// ranking, commodities and the dice movie bonus, with the board-game answer readers.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::gameEventId;
using httpplay::inMode;
using httpplay::post;

namespace {

// Used by reqSugorokuUseSkill to find the held event. The other builders here take their event id
// from gameEventId() instead.
constexpr int32_t kSugorokuEventType = 25;

// The board-game builders' test: board-game mode with an event id.
bool inBoardGame()
{
    // The id is tested together with the mode because the builders guarded by this go on to pass
    // gameEventId() with their request.
    return inMode(GameData::kSugorokuMode) && !gameEventId().empty();
}

// The request carries the flag as a number, 1 or 0. Without a SugorokuInfo it is 0, the same as
// when no stop stage is set.
int32_t stopStageFlag()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    return info && info->isStopStage() ? 1 : 0;
}

struct CommodityAmount {
    int32_t commodityId = 0;
    int32_t amount = 0;
};

using Reader = playerlists::Reader;

// Works in two phases, as do the other readers here. The list is parsed at once, and an empty
// Reader reports a failure; otherwise the returned function stores the rows when called. A parser
// can so check several lists before it changes any state. The function uses SugorokuInfo directly,
// so it may be called only while that exists.
Reader readSugorokuItemList(const rapidjson::Value& answer)
{
    std::vector<CommodityAmount> rows;
    bool present = false;
    if (!readList(answer, "sugorokuItemList", rows, present, [](const rapidjson::Value& e, CommodityAmount& r) {
            return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
        }))
        return {};
    // The rows are captured by value, so the function does not depend on the JSON answer or on
    // this call's locals.
    return [rows] {
        SugorokuData& data = SugorokuInfo::getInstance()->getData();
        // The new list replaces the old one, so items missing from the answer disappear.
        data.items.clear();
        for (const CommodityAmount& row : rows)
            data.addItemAmount(row.commodityId, row.amount);
        // Posted last, so that a listener that looks up the items finds the complete new list.
        post("event_UpdateSugorokuItem");
    };
}

// One JSON list name serves two answers. The flag tells whether the rows are the rewards of a
// finished stage or those of the board, which are kept apart.
Reader readSugorokuReward(const rapidjson::Value& answer, bool stageResult)
{
    std::vector<SugorokuRewardData> rows;
    bool present = false;
    if (!readList(answer, "sugorokuRewardList", rows, present, [](const rapidjson::Value& e, SugorokuRewardData& r) {
            return required(e, "rewardType", r.rewardType) && required(e, "commodityId", r.commodityId)
                && required(e, "paramId", r.paramId) && required(e, "amount", r.amount);
        }))
        return {};
    // The conditional picks one of the two lists as the target of the assignment. That list is
    // replaced as a whole and the other keeps its content.
    return [rows, stageResult] {
        SugorokuData& data = SugorokuInfo::getInstance()->getData();
        (stageResult ? data.stageResultRewards : data.boardRewards) = rows;
    };
}

Reader readSugorokuFriendList(const rapidjson::Value& answer)
{
    std::vector<SugorokuFriendData> rows;
    bool present = false;
    if (!readList(answer, "sugorokuFriendList", rows, present, [](const rapidjson::Value& e, SugorokuFriendData& r) {
            return required(e, "playerId", r.playerId) && required(e, "sugorokuLap", r.sugorokuLap)
                && required(e, "currentBoardMapId", r.currentBoardMapId)
                && required(e, "currentBlockId", r.currentBlockId);
        }))
        return {};
    // Assigning the vector replaces the whole friend list, so no clear is needed first.
    return [rows] { SugorokuInfo::getInstance()->getData().friends = rows; };
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqSugorokuStagePlay(int32_t eventStageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    // The mode test is not acted on here but passed along as an argument, next to the event id.
    // The lambda adds the one member particular to this mode, the stop stage flag.
    queueStagePlay(EVENT_SUGOROKU_SUGOROKU_STAGE_PLAY, inBoardGame(), eventStageId,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, gameEventId(), callback,
        [](HttpData* data) { addInt(data->getRequest(), "isStopStage", stopStageFlag()); });
}

void HttpInfo::reqSugorokuStageResult(const Callback& callback, EStagePlayResultType type)
{
    queueEventStageResult(EVENT_SUGOROKU_SUGOROKU_STAGE_RESULT, inBoardGame(), gameEventId(), callback, type);
}

// Takes the event id from the held event of the board-game type rather than from gameEventId(), so
// it needs such an event as well as the mode.
void HttpInfo::reqSugorokuUseSkill(int32_t quroId)
{
    const EventInfo* events = EventInfo::getInstance();
    // Null both without an EventInfo and without a held event of this type. The condition passed
    // below is then false and the event id empty, so the null pointer is not followed.
    const EventData* held = events ? events->getHeldEventDataByType(kSugorokuEventType, true) : nullptr;
    queueUseSkill(EVENT_SUGOROKU_SUGOROKU_USE_SKILL, held && inMode(GameData::kSugorokuMode), quroId,
        held ? held->getEventId() : std::string(), true);
}

void HttpInfo::reqSugorokuGetDropGardeningMaterial(const Callback& callback)
{
    queueDrop(EVENT_SUGOROKU_SUGOROKU_GET_DROP_GARDENING_MATERIAL, inBoardGame(), gameEventId(), callback);
}

// Asks only for an event id and not for the board-game mode, unlike the ranking and commodity
// builders, so it can be used before that mode is entered.
void HttpInfo::reqGetSugorokuInfo(const Callback& callback, int32_t dispStatus, int32_t commodityId)
{
    const std::string eventId = gameEventId();
    // No request is made without an event. The callback, if there is one, is still called with
    // null, so a waiting caller learns that nothing was sent.
    if (eventId.empty()) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        EVENT_SUGOROKU_GET_SUGOROKU_INFO, callback,
        [eventId, dispStatus, commodityId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addString(body, "eventId", eventId);
            addInt(body, "dispStatus", dispStatus);
            addInt(body, "commodityId", commodityId);
        },
        true);
}

void HttpInfo::reqGetSugorokuPointRanking(const Callback& callback)
{
    if (!inBoardGame()) {
        if (callback)
            callback(nullptr);
        return;
    }
    // Read once after the test and captured by value, so the request names the event that was
    // current at the time of the call.
    const std::string eventId = gameEventId();
    commonRequestProc(
        EVENT_SUGOROKU_GET_SUGOROKU_LAP_RANKING, callback,
        [eventId](HttpData* data) { addString(data->getRequest(), "eventId", eventId); }, true);
}

void HttpInfo::reqSugorokuBuyCommodity(const Callback& callback, int32_t commodityId, bool discount, int32_t rateId)
{
    if (!inBoardGame()) {
        if (callback)
            callback(nullptr);
        return;
    }
    const std::string eventId = gameEventId();
    commonRequestProc(
        EVENT_SUGOROKU_SUGOROKU_BUY_COMMODITY, callback,
        [eventId, commodityId, discount, rateId](HttpData* data) {
            // Must come first: it writes the common purchase members, among them the placeholder
            // rateId that the code below may replace.
            addBuyCommodityMembers(data, commodityId, discount, eventId);
            rapidjson::Document& body = data->getRequest();
            addInt(body, "isStopStage", stopStageFlag());
            // A rateId of 0 or less leaves the -1 in place. With rateId 3 the placeholder is
            // removed and 3 is added, so the body holds one rateId and not two; RapidJSON does not
            // replace a member of the same name when another is added.
            if (rateId > 0) {
                // The rate goes last: the last member takes the place of the -1 written above.
                body.RemoveMember("rateId");
                addInt(body, "rateId", rateId);
            }
        },
        true);
}

void HttpInfo::reqSugorokuUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    // A refused use calls back with no answer, so the item use does not wait for ever.
    queueModeCommodity(
        EVENT_SUGOROKU_SUGOROKU_USE_COMMODITY, false, inBoardGame(), gameEventId(), callback, commodityId, freeItem);
}

// The answer is dispatched to receiveMapMovieBonus along with those of the map movies, so there is
// no parser for it below.
void HttpInfo::reqSugorokuMovieDiceBonus(int32_t movieStatus, const Callback& callback)
{
    if (!inBoardGame()) {
        if (callback)
            callback(nullptr);
        return;
    }
    const std::string eventId = gameEventId();
    commonRequestProc(
        TAPJOY_SUGOROKU_MOVIE_DICE_BONUS, callback,
        [movieStatus, eventId](HttpData* data) {
            addInt(data->getRequest(), "movieStatus", movieStatus);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveSugorokuItemList(const rapidjson::Value& answer)
{
    // For an answer part that is stored by itself. The larger parsers below call the reader
    // directly, because they hold back the storing until their other parts have been read too.
    return playerlists::applyAll({ readSugorokuItemList(answer) });
}

bool HttpInfo::receiveSugorokuReward(const rapidjson::Value& answer, bool stageResult)
{
    return playerlists::applyAll({ readSugorokuReward(answer, stageResult) });
}

bool HttpInfo::receiveSugorokuFriendList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readSugorokuFriendList(answer) });
}

// First reads everything into locals and readers, then stores it all. Each return of false lies
// before the first change, so a bad answer leaves the player, the rewards and the board data as
// they were.
bool HttpInfo::receiveSugorokuStageResult(const rapidjson::Value& answer)
{
    struct Reward {
        int32_t commodityId = 0;
        int32_t amount = 0;
    };
    struct Pack {
        std::string id;
    };
    int32_t coin = 0, clover = 0, activeSkillPoint = 0, stageId = 0, streak = 0;
    std::vector<Reward> rewards;
    std::vector<Pack> packs;
    bool present = false;
    if (!required(answer, "coin", coin) || !required(answer, "clover", clover)
        || !readList(answer, "rewardList", rewards, present,
            [](const rapidjson::Value& e, Reward& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
            })
        || !required(answer, "activeSkillPoint", activeSkillPoint)
        || !readList(answer, "packNoticeList", packs, present,
            [](const rapidjson::Value& e, Pack& r) { return required(e, "packSaleId", r.id); })
        || !optional(answer, "sugorokuStageId", stageId, 0) || !optional(answer, "stageClearStreak", streak, 0))
        return false;
    // Passing true sends these rows to the stage result rewards. Each reader here only parses;
    // nothing is stored until it is called further down.
    const Reader reward = readSugorokuReward(answer, true);
    const Reader area = playerlists::readEventAreaMissionData(answer);
    const Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const Reader friends = playerlists::readFriendList(answer, false);
    const Reader boardFriends = readSugorokuFriendList(answer);
    const Reader shops = playerlists::readGreatDoduzudaShopList(answer);
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!reward || !area || !allArea || !friends || !boardFriends || !shops || !beginner)
        return false;
    // Has to come before the readers are called, since they store into the game's shared objects.
    // Without a state the answer counts as read and is dropped.
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    player->setPendingCoinClover(coin, clover);
    StageInfo* stages = state->getStageInfo();
    // Rewards are added one by one, so those of the previous stage have to be removed first.
    stages->clearStageResultRewards();
    for (const Reward& row : rewards)
        stages->addStageResultReward(row.commodityId, row.amount);
    player->setActiveSkillPoint(activeSkillPoint);
    reward();
    area();
    allArea();
    friends();
    boardFriends();
    NoticeInfo* notices = state->getNoticeInfo();
    // Replaced on each result, so an answer with no packs also clears the earlier notices.
    notices->packNotices.clear();
    for (const Pack& pack : packs)
        notices->packNotices.push_back(pack.id);
    shops();
    SugorokuData& data = state->getSugorokuInfo()->getData();
    // Both values are written even if the answer left them out. A missing streak therefore resets
    // the stored one to 0.
    data.sugorokuStageId = stageId;
    data.stageClearStreak = streak;
    beginner();
    return true;
}

bool HttpInfo::receiveGetSugorokuInfo(const rapidjson::Value& answer)
{
    // A scratch object takes the plain values, so a failure halfway through the chain does not
    // leave the shared board data half updated.
    SugorokuData read;
    // The results of a throw default to -1 and not 0, which keeps a value left out of the answer
    // apart from a 0 that was sent. Ids, counts and the stop stage status default to 0.
    if (!required(answer, "sugorokuExcecuteFlag", read.sugorokuExcecuteFlag)
        || !required(answer, "boardMapId", read.boardMapId) || !required(answer, "blockId", read.blockId)
        || !required(answer, "sugorokuLap", read.sugorokuLap) || !optional(answer, "diceResult", read.diceResult, -1)
        || !optional(answer, "isPassingGoal", read.isPassingGoal, -1)
        || !optional(answer, "blockTypeResult", read.blockTypeResult, -1)
        || !optional(answer, "randomBlockTypeResult", read.randomBlockTypeResult, -1)
        || !optional(answer, "randomBlockId", read.randomBlockId, 0)
        || !optional(answer, "stopStageId", read.stopStageId, 0)
        || !optional(answer, "stopStageStatus", read.stopStageStatus, 0)
        || !optional(answer, "sugorokuStageId", read.sugorokuStageId, 0)
        || !optional(answer, "advanceBlockNum", read.advanceBlockNum, 0)
        || !optional(answer, "retreatBlockNum", read.retreatBlockNum, 0)
        || !optional(answer, "stageClearStreak", read.stageClearStreak, 0))
        return false;
    const Reader reward = readSugorokuReward(answer, false);
    const Reader items = readSugorokuItemList(answer);
    const Reader area = playerlists::readEventAreaMissionData(answer);
    const Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const Reader friends = playerlists::readFriendList(answer, false);
    const Reader boardFriends = readSugorokuFriendList(answer);
    if (!reward || !items || !area || !allArea || !friends || !boardFriends)
        return false;
    // Here the test is for SugorokuInfo itself, as the values and several readers write into its
    // data.
    SugorokuInfo* info = SugorokuInfo::getInstance();
    if (!info)
        return true;
    // Copied field by field because the shared object also holds lists that are absent from the
    // scratch one. Assigning it whole would wipe the stage result rewards, which this answer does
    // not replace. A plain field added to the read above needs its own line here.
    SugorokuData& data = info->getData();
    data.sugorokuExcecuteFlag = read.sugorokuExcecuteFlag;
    data.boardMapId = read.boardMapId;
    data.blockId = read.blockId;
    data.sugorokuLap = read.sugorokuLap;
    data.diceResult = read.diceResult;
    data.isPassingGoal = read.isPassingGoal;
    data.blockTypeResult = read.blockTypeResult;
    data.randomBlockTypeResult = read.randomBlockTypeResult;
    data.randomBlockId = read.randomBlockId;
    data.stopStageId = read.stopStageId;
    data.stopStageStatus = read.stopStageStatus;
    data.sugorokuStageId = read.sugorokuStageId;
    data.advanceBlockNum = read.advanceBlockNum;
    data.retreatBlockNum = read.retreatBlockNum;
    data.stageClearStreak = read.stageClearStreak;
    reward();
    items();
    area();
    allArea();
    friends();
    boardFriends();
    return true;
}

// Stores nothing until both the friend list and the ranking rows have been read, so a bad row
// leaves the previous ranking on show.
bool HttpInfo::receiveGetSugorokuPointRanking(const rapidjson::Value& answer)
{
    std::vector<SugorokuPointRankingData> rows;
    bool present = false;
    const Reader friends = playerlists::readFriendList(answer, false);
    if (!friends
        || !readList(answer, "sugorokuPointRankingList", rows, present,
            [](const rapidjson::Value& e, SugorokuPointRankingData& r) {
                return required(e, "playerId", r.playerId) && required(e, "sugorokuLap", r.sugorokuLap)
                    && required(e, "rank", r.rank);
            }))
        return false;
    SugorokuInfo* info = SugorokuInfo::getInstance();
    if (!info)
        return true;
    friends();
    // The rows are appended below, so without this a second request would list players twice.
    info->clearPointRankingList();
    for (const SugorokuPointRankingData& row : rows)
        info->addPointRankingData(row.playerId, row.sugorokuLap, row.rank);
    return true;
}

bool HttpInfo::receiveSugorokuBuyCommodity(const HttpData* data)
{
    // With no response there is nothing to read, and that counts as success here, whereas
    // receiveLogin treats it as a failure.
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t stopStageStatus = 0;
    // The board-game parts are parsed before receiveBuyCommodity runs, so an unreadable list ends
    // the parse before the common purchase part is handled.
    const Reader items = readSugorokuItemList(answer);
    const Reader area = playerlists::readEventAreaMissionData(answer);
    const Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    if (!items || !area || !allArea || !optional(answer, "stopStageStatus", stopStageStatus, 0))
        return false;
    if (!receiveBuyCommodity(data))
        return false;
    if (!ClientState::getInstance())
        return true;
    // Stored only after the common part has succeeded, so the board items are not updated for a
    // purchase that could not be read.
    items();
    area();
    allArea();
    // An answer without stopStageStatus sets the stored status to 0; the old value is not kept.
    SugorokuInfo::getInstance()->setStopStageStatus(stopStageStatus);
    return true;
}

bool HttpInfo::receiveSugorokuUseCommodity(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const Reader items = readSugorokuItemList(*data->getResponse());
    // The order matters: with an unreadable item list the || ends the test, and
    // receiveUseCommodity is not called.
    if (!items || !receiveUseCommodity(data))
        return false;
    if (ClientState::getInstance())
        items();
    return true;
}
