// Stage-result protocols of the normal, event-area, fest, dojo and craft modes: the result bodies
// with their list writers and digest, and the result answers.
#include "game/api/HttpInfo.h"

#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/ConfigInfo.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/NoticeInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"

#include <algorithm>

using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpjson::addInt;
using httpjson::addInt64;
using httpjson::addString;

namespace {

// Passed to getHeldEventDataByType to find the running dojo event, whose id then goes into the
// request.
constexpr int32_t kResultDojoEventType = 16;
constexpr int32_t kResultCraftEventType = 18;
constexpr int32_t kStageTutorialTrigger = 2;
// The playResultType value that counts as a clear. It gates both tutorial lookups and the
// star-based fest points, so it has to stay equal to the matching EStagePlayResultType value that
// the bodies send.
constexpr int32_t kCleared = 1;

// The stage tutorial of a first clear, marked completed at once so it is sent only once; 0 when
// there is none or it was completed before.
int32_t takeStageTutorial(ClientState& state, int32_t stageId, int32_t playResultType)
{
    if (playResultType != kCleared)
        return 0;
    TutorialInfo* tutorials = state.getTutorialInfo();
    // At most one tutorial goes out per result: the first open row in map order wins. If rows 5
    // and 9 both fit stage 12, one clear takes the first of them, the next clear takes the other,
    // and later clears give 0. An id of 0 could not be told apart from "none".
    for (const auto& [id, row] : tutorials->tutorialMastMap) {
        if (row->trigger != kStageTutorialTrigger || row->stage != stageId || tutorials->isCleared(id))
            continue;
        tutorials->addCleared(id);
        return id;
    }
    return 0;
}

// Event counterpart of takeStageTutorial. Completion is stored per pair of event id and tutorial
// id, so the same tutorial id in two events is tracked separately. It also marks the row as
// completed while returning it.
int32_t takeEventStageTutorial(ClientState& state, const std::string& eventId, int32_t stageId, int32_t playResultType)
{
    if (playResultType != kCleared)
        return 0;
    EventTutorialInfo* tutorials = state.getEventTutorialInfo();
    // The lookup gives a null pointer when the event has no tutorial rows, which is answered with
    // 0 like "nothing to show".
    const auto* rows = tutorials->eventTutorialMastMap.find(eventId);
    if (!rows)
        return 0;
    for (const auto& row : *rows) {
        if (row->trigger != kStageTutorialTrigger || row->stage != stageId
            || tutorials->isCleared(eventId, row->eventTutorialId))
            continue;
        tutorials->addCleared(eventId, row->eventTutorialId);
        return row->eventTutorialId;
    }
    return 0;
}

// Holds one parsed rewardList entry until the whole answer has been checked. Nothing reaches
// StageInfo while a later field can still make the answer fail.
struct Reward {
    int32_t commodityId = 0;
    int32_t amount = 0;
};

// Parsed mapUnlockKey entry, held back in the same way. All four fields are required, so one
// incomplete key rejects the whole answer. The gift box sequence is an unsigned 64-bit number and
// must not be narrowed to int32_t.
struct UnlockKey {
    int32_t mapId = 0;
    int32_t order = 0;
    std::string fromPlayerId;
    uint64_t fromGiftboxSeq = 0;
};

struct Pack {
    std::string id;
};

// Reads an optional flag leniently: a missing key, a non-integer or 0 all give false, and no value
// makes the answer fail. The number 1 gives true, while a JSON true or the string "1" gives false
// because IsInt rejects them.
bool flagSet(const rapidjson::Value& answer, const char* key)
{
    const rapidjson::Value* value = checkedjson::findMember(answer, key);
    return value && value->IsInt() && value->GetInt() != 0;
}

} // namespace

// --- List writers --------------------------------------------------------------------------------

rapidjson::Value HttpInfo::makeEachTurnResultListJson(rapidjson::Document& body)
{
    // Without a log the record list stays empty, so the body still carries the key with an empty
    // array instead of lacking it.
    const TurnResultLog* log = TurnResultLog::getInstance();
    std::vector<const EachTurnResult*> records;
    if (log)
        for (const EachTurnResult& record : log->getEachTurnResults())
            records.push_back(&record);
    // The records are passed as pointers, not copies, so the log must not change until the array
    // is built. The array uses the body's allocator because it becomes part of that document.
    return httpjson::makeObjectListJson<EachTurnResult>(
        records, body.GetAllocator(), [](const EachTurnResult& r, rapidjson::Value& o, httpjson::Allocator& a) {
            o.AddMember("index", r.index, a);
            o.AddMember("mnpInfo", r.mnpInfo, a);
            o.AddMember("residualMove", r.residualMove, a);
            o.AddMember("coin", r.coin, a);
            o.AddMember("totalCoin", r.totalCoin, a);
            o.AddMember("score", r.score, a);
            o.AddMember("totalScore", r.totalScore, a);
        });
}

// Works like makeEachTurnResultListJson, but over the log's deleted gimmicks, with one object per
// row and no merging of rows here.
rapidjson::Value HttpInfo::makePlayGimmickListJson(rapidjson::Document& body)
{
    const TurnResultLog* log = TurnResultLog::getInstance();
    std::vector<const DeleteGimmickData*> records;
    if (log)
        for (const DeleteGimmickData& row : log->getDeletedGimmicks())
            records.push_back(&row);
    return httpjson::makeObjectListJson<DeleteGimmickData>(
        records, body.GetAllocator(), [](const DeleteGimmickData& r, rapidjson::Value& o, httpjson::Allocator& a) {
            o.AddMember("gimmickId", r.gimmickId, a);
            o.AddMember("quroId", r.quroId, a);
            o.AddMember("count", r.count, a);
        });
}

// Builds the array directly, since the log keeps the counts as pairs of commodity id and count
// rather than as record structs. Pairs are written unfiltered, so a stored count of 0 would be
// sent as well.
rapidjson::Value HttpInfo::makeUseCommodityListJson(rapidjson::Document& body)
{
    const TurnResultLog* log = TurnResultLog::getInstance();
    rapidjson::Value array(rapidjson::kArrayType);
    if (!log)
        return array;
    for (const auto& [commodityId, count] : log->getCommodityCounts()) {
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("commodityId", commodityId, body.GetAllocator());
        object.AddMember("useCount", count, body.GetAllocator());
        array.PushBack(object, body.GetAllocator());
    }
    return array;
}

// Shared tail of the normal and the event body. The three makers use the body just for its
// allocator and leave adding the member to this method. RapidJSON's AddMember does not look for an
// existing key, so a second call on the same body would produce duplicate members.
void HttpInfo::addResultLists(rapidjson::Document& body)
{
    auto& allocator = body.GetAllocator();
    body.AddMember("eachTurnResultList", makeEachTurnResultListJson(body), allocator);
    body.AddMember("playGimmickList", makePlayGimmickListJson(body), allocator);
    body.AddMember("useCommodityList", makeUseCommodityListJson(body), allocator);
}

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::mekeSetPlayStageResult(const PROTOCOL& protocol, const Callback& callback, EStagePlayResultType type)
{
    ClientState* state = ClientState::getInstance();
    GameData* game = state ? state->getGameData() : nullptr;
    // A sequence of -1 means there is no play to report. The callback is then called with nullptr
    // and no request is made, so callers have to accept a null HttpData.
    if (!game || game->getStagePlaySeq() == -1) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        protocol, callback,
        [type](HttpData* data) {
            // The lambda captures nothing but the result type and fetches the singletons again, so
            // the body reflects the state at the moment it is filled and does not rely on the
            // pointers checked above.
            ClientState& current = *ClientState::getInstance();
            GameData& play = *current.getGameData();
            PlayerData& player = *current.getPlayerData();
            player.saveCoinCloverSnapshot();
            // The dinner protocol differs in two fields: the sequence goes under another key, and
            // star is sent as 0 whatever the play earned.
            const bool dinner = data->getProtocol() == DINNER_DINNER_STAGE_RESULT;
            rapidjson::Document& body = data->getRequest();
            addInt64(body, dinner ? "dinnerStagePlaySeq" : "stagePlaySeq", play.getStagePlaySeq());
            addInt(body, "mnpInfo", 0);
            addInt(body, "stageId", play.getStageId());
            addInt(body, "score", play.getScore());
            addInt(body, "star", dinner ? 0 : play.getResultStar(type));
            addInt(body, "playResultType", type);
            addInt(body, "residualMove", play.getResidualMoves());
            // This call has a side effect: filling the body marks the tutorial as completed,
            // before any answer has arrived. Filling a second body for the same clear would
            // therefore no longer send that tutorial.
            addInt(body, "tutorialId", takeStageTutorial(current, play.getStageId(), type));
            addInt(body, "continueCount", play.getContinueCount());
            addInt(body, "skillCoin", play.getSkillCoin());
            addInt(body, "gimmickCoin", play.getGimmickCoin());
            addInt(body, "activeSkillPoint", player.getActiveSkillPoint());
            addInt(body, "eventPoint", 0);
            addString(body, "matchString", play.makeMatchString(type));
            addResultLists(body);
        },
        true);
}

// Trial stages share the body and the checks with normal ones; just the protocol differs. Without
// a ClientState the normal protocol is passed on, and mekeSetPlayStageResult then ends with the
// null callback.
void HttpInfo::reqSetPlayStageResult(const Callback& callback, EStagePlayResultType type)
{
    const ClientState* state = ClientState::getInstance();
    const bool trial = state && state->getGameData()->isTrialStage();
    mekeSetPlayStageResult(
        trial ? STAGE_PLAY_TRIAL_STAGE_PLAY_RESULT : STAGE_PLAY_SET_PLAY_STAGE_RESULT, callback, type);
}

// Common path of the event result requests. The caller works out the event id and passes in guard
// whether its mode or event is valid; this method adds the check for a running play. If either
// fails, the callback gets nullptr and nothing is sent.
void HttpInfo::queueEventStageResult(
    PROTOCOL protocol, bool guard, const std::string& eventId, const Callback& callback, EStagePlayResultType type)
{
    ClientState* state = ClientState::getInstance();
    if (!guard || !state || state->getGameData()->getStagePlaySeq() == -1) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        protocol, callback,
        [eventId, type](HttpData* data) {
            ClientState& current = *ClientState::getInstance();
            GameData& play = *current.getGameData();
            PlayerData& player = *current.getPlayerData();
            const int32_t protocolId = data->getProtocol();
            const bool fest = protocolId == EVENT_FES_FES_STAGE_RESULT;
            const bool craft = protocolId == EVENT_CRAFT_CRAFT_STAGE_RESULT;
            if (fest) {
                // The fest bonus stays in the play's points.
                const int32_t star = play.getStarCount();
                // Base points are 1 for result type 0, and 4, 5 or 6 for a clear with 1, 2 or 3
                // stars; a clear without stars and other result types give 0. The multiplier is 1
                // plus the number of boosted quro, capped at 2. Three stars with one boosted quro
                // add 6 * 2 = 12, and with five boosted quro 6 * 3 = 18.
                int32_t base = 0;
                if (type == 0)
                    base = 1;
                else if (type == kCleared)
                    base = star >= 3 ? 6 : (star == 2 ? 5 : (star == 1 ? 4 : 0));
                play.addEventPoint(base * (1 + std::min(player.countMyQuroFestBoosted(), 2)));
            }
            // A board-game stage earns no event points.
            const bool boardGame = protocolId == EVENT_SUGOROKU_SUGOROKU_STAGE_RESULT;
            if (boardGame)
                play.setEventPoint(0);
            // Has to come after the fest and board-game steps, because getEventPoint must already
            // include the fest bonus or the reset to 0. Craft takes its points from a calculation
            // of its own, based on the result type and the help boost, and ignores the play's
            // stored points.
            const int32_t eventPoint
                = craft ? play.getCraftEventPoint(type, current.getCraftInfo()->helpBoostValue) : play.getEventPoint();
            rapidjson::Document& body = data->getRequest();
            addInt64(body, "eventStagePlaySeq", play.getStagePlaySeq());
            addInt(body, "eventStageId", play.getStageId());
            addString(body, "eventId", eventId);
            if (boardGame) {
                const SugorokuInfo* board = current.getSugorokuInfo();
                addInt(body, "isStopStage", board->isStopStage() ? 1 : 0);
            }
            addInt(body, "score", play.getScore());
            addInt(body, "mnpInfo", 0);
            addInt(body, "star", play.getResultStar(type));
            addInt(body, "playResultType", type);
            addInt(body, "residualMove", play.getResidualMoves());
            addInt(body, "eventTutorialId", takeEventStageTutorial(current, eventId, play.getStageId(), type));
            addInt(body, "continueCount", play.getContinueCount());
            addInt(body, "skillCoin", play.getSkillCoin());
            addInt(body, "gimmickCoin", play.getGimmickCoin());
            addInt(body, "activeSkillPoint", player.getActiveSkillPoint());
            addInt(body, "eventPoint", eventPoint);
            // The event-area protocol leaves these two bonus fields out; every other protocol that
            // comes through here sends them.
            if (protocolId != EVENT_AREA_SET_PLAY_EVENT_STAGE_RESULT) {
                addInt(body, "scoreBonusPoint", current.getEventInfo()->scoreBonusPoint);
                addInt(body, "balloonBonusCount", current.getEventInfo()->balloonBonusCount);
            }
            // Uses the same eventPoint as the body field. Both must come from this one variable,
            // or the match string would no longer agree with the points sent next to it.
            addString(body, "matchString", play.makeMatchString(type, eventPoint));
            addResultLists(body);
        },
        true);
}

// Takes the event id from the current play and requires event mode as well as a non-empty id.
// Without a ClientState the id is empty and guard is false, so the request ends in the null
// callback.
void HttpInfo::reqSetPlayEventStageResult(const Callback& callback, EStagePlayResultType type)
{
    const ClientState* state = ClientState::getInstance();
    const std::string eventId = state ? state->getGameData()->getEventId() : std::string();
    const bool guard = state && state->getGameData()->isEventMode() && !eventId.empty();
    queueEventStageResult(EVENT_AREA_SET_PLAY_EVENT_STAGE_RESULT, guard, eventId, callback, type);
}

// Same scheme as reqSetPlayEventStageResult, but tied to fest mode. The protocol chosen here is
// what switches on the fest bonus in queueEventStageResult.
void HttpInfo::reqFestStageResult(const Callback& callback, EStagePlayResultType type)
{
    const ClientState* state = ClientState::getInstance();
    const std::string eventId = state ? state->getGameData()->getEventId() : std::string();
    const bool guard = state && state->getGameData()->isFestMode() && !eventId.empty();
    queueEventStageResult(EVENT_FES_FES_STAGE_RESULT, guard, eventId, callback, type);
}

// The event id comes from the held dojo event rather than from the play. If no such event is held,
// the pointer is null, guard becomes false and the empty id is never sent.
void HttpInfo::reqDojoStageResult(const Callback& callback, EStagePlayResultType type)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* dojo = events ? events->getHeldEventDataByType(kResultDojoEventType, false) : nullptr;
    queueEventStageResult(
        EVENT_DOJO_DOJO_STAGE_RESULT, dojo != nullptr, dojo ? dojo->getEventId() : std::string(), callback, type);
}

// Follows reqDojoStageResult with the craft event type. Its protocol makes queueEventStageResult
// use the craft point calculation.
void HttpInfo::reqCraftStageResult(const Callback& callback, EStagePlayResultType type)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* craft = events ? events->getHeldEventDataByType(kResultCraftEventType, true) : nullptr;
    queueEventStageResult(
        EVENT_CRAFT_CRAFT_STAGE_RESULT, craft != nullptr, craft ? craft->getEventId() : std::string(), callback, type);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveSetPlayStageResult(const HttpData* data)
{
    // With no response there is nothing to apply, and this counts as success, not as a malformed
    // answer.
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    std::vector<Reward> rewards;
    std::vector<UnlockKey> keys;
    std::vector<Pack> packs;
    int32_t coin = 0, clover = 0, ruby = 0, freeRuby = 0;
    // The two ruby balances are taken as a pair. If one key is missing, the other is ignored and
    // the stored balances stay; if both are there, each must parse or the answer is rejected.
    const bool hasRuby = checkedjson::findMember(answer, "ruby") && checkedjson::findMember(answer, "freeRuby");
    bool present = false;
    // A Reader that tests false means its section was malformed. A valid one does its work when
    // called further down, so creating it here and calling it later keeps parsing and applying
    // apart.
    const playerlists::Reader overtake = playerlists::readStageOvertake(answer);
    const playerlists::Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const playerlists::Reader trial = playerlists::readTrialStageInfoList(answer);
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const playerlists::Reader activity = playerlists::readQuroActivityTicket(answer);
    const playerlists::Reader brag = playerlists::readStageOvertakeBrag(answer);
    const playerlists::Reader scoreOvertake = playerlists::readScoreOverTake(answer);
    const playerlists::Reader friends = playerlists::readFriendList(answer, false);
    const playerlists::Reader pouch = playerlists::readMapPouchGetData(answer);
    const playerlists::Reader shops = playerlists::readGreatDoduzudaShopList(answer);
    const playerlists::Reader clearCampaign = playerlists::readClearCpEventRewardList(answer);
    // The chain stops at the first failure. The present argument is just an output that readList
    // needs; its value is not looked at here.
    if (!overtake || !allArea || !trial || !beginner || !activity || !brag || !scoreOvertake || !friends || !pouch
        || !shops || !clearCampaign
        || !readList(answer, "rewardList", rewards, present,
            [](const rapidjson::Value& e, Reward& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
            })
        || !required(answer, "coin", coin) || !required(answer, "clover", clover)
        || (hasRuby && (!required(answer, "ruby", ruby) || !required(answer, "freeRuby", freeRuby)))
        || !readList(answer, "mapUnlockKey", keys, present,
            [](const rapidjson::Value& e, UnlockKey& r) {
                return required(e, "mapId", r.mapId) && required(e, "order", r.order)
                    && required(e, "fromPlayerId", r.fromPlayerId) && required(e, "fromGiftboxSeq", r.fromGiftboxSeq);
            })
        || !readList(answer, "packNoticeList", packs, present,
            [](const rapidjson::Value& e, Pack& r) { return required(e, "packSaleId", r.id); }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    StageInfo* stages = state->getStageInfo();
    // Rewards of the previous result are dropped first, otherwise they would be listed together
    // with the new ones.
    stages->clearStageResultRewards();
    for (const Reward& reward : rewards)
        stages->addStageResultReward(reward.commodityId, reward.amount);
    NoticeInfo* notices = state->getNoticeInfo();
    // Must run before the three overtake readers are applied; afterwards it would wipe whatever
    // they add to the stage overtakes.
    notices->clearStageOvertakes();
    overtake();
    brag();
    scoreOvertake();
    notices->hiScoreUpdated = flagSet(answer, "hiScoreUpdateFlg");
    notices->worldRecordUpdated = flagSet(answer, "worldRecordUpdateFlg");
    // With MONTHLY_BEST switched off the flag is forced to false even if the answer sets it.
    notices->monthlyBestUpdated
        = ConfigInfo::getInstance()->isOn("MONTHLY_BEST") && flagSet(answer, "monthlyBestScoreUpdateFlg");
    friends();
    PlayerData* player = state->getPlayerData();
    // The key list is replaced, not extended: it is emptied here and refilled from the answer
    // below. An answer with no keys leaves it empty.
    player->clearMapUnlockKeys();
    player->setPendingCoinClover(coin, clover);
    if (hasRuby)
        player->setRuby(ruby, freeRuby);
    for (const UnlockKey& key : keys)
        player->addMapUnlockKey(key.mapId, key.order, key.fromPlayerId, key.fromGiftboxSeq);
    notices->packNotices.clear();
    for (const Pack& pack : packs)
        notices->packNotices.push_back(pack.id);
    allArea();
    pouch();
    trial();
    shops();
    clearCampaign();
    beginner();
    activity();
    player->setUnlimitedCloverEndTime(answer);
    return true;
}

// Event version of receiveSetPlayStageResult with the same parse-then-apply order. It reads fewer
// sections: no ruby, map keys or overtakes, but the event-area missions in addition.
bool HttpInfo::receiveSetPlayEventStageResult(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    std::vector<Reward> rewards;
    std::vector<Pack> packs;
    int32_t coin = 0, clover = 0, worldRecord = 0;
    bool present = false;
    const playerlists::Reader area = playerlists::readEventAreaMissionData(answer);
    const playerlists::Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const playerlists::Reader friends = playerlists::readFriendList(answer, false);
    const playerlists::Reader shops = playerlists::readGreatDoduzudaShopList(answer);
    if (!area || !allArea || !beginner || !friends || !shops
        || !readList(answer, "rewardList", rewards, present,
            [](const rapidjson::Value& e, Reward& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
            })
        || !required(answer, "worldRecordUpdateFlg", worldRecord) || !required(answer, "coin", coin)
        || !required(answer, "clover", clover)
        || !readList(answer, "packNoticeList", packs, present,
            [](const rapidjson::Value& e, Pack& r) { return required(e, "packSaleId", r.id); }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    StageInfo* stages = state->getStageInfo();
    stages->clearStageResultRewards();
    for (const Reward& reward : rewards)
        stages->addStageResultReward(reward.commodityId, reward.amount);
    NoticeInfo* notices = state->getNoticeInfo();
    notices->hiScoreUpdated = flagSet(answer, "hiScoreUpdateFlg");
    notices->worldRecordUpdated = worldRecord != 0;
    // NoticeInfo is shared with the normal result, so this flag is reset to keep a true value from
    // an earlier normal stage from showing up after an event stage.
    notices->monthlyBestUpdated = false;
    notices->packNotices.clear();
    for (const Pack& pack : packs)
        notices->packNotices.push_back(pack.id);
    friends();
    state->getPlayerData()->setPendingCoinClover(coin, clover);
    // The remaining readers were all validated above, so from here on no step can turn the return
    // value into false.
    area();
    allArea();
    shops();
    beginner();
    return true;
}
