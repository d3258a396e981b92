// Commodity protocols: buying and using commodities in every play mode, the coin purchase and the
// serial-clear campaign's continue bonus, with their answer readers.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"

using httpjson::addInt;
using httpjson::addInt64;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::gameData;
using httpplay::gameEventId;
using httpplay::inMode;
using httpplay::isTrial;
using httpplay::playSeq;
using httpplay::post;

namespace {

// Sent as the commodityId by reqBuyCoin, which is its only user here.
constexpr int32_t kCoinCommodity = 501;
// The dojo and craft types are looked up through heldEvent when a request is built. The
// serial-clear type is looked up when the continue-bonus answer is applied.
constexpr int32_t kDojoEventType = 16;
constexpr int32_t kCraftEventType = 18;
constexpr int32_t kSerialClearEventType = 21;

// Returns null when there is no EventInfo, so callers test the pointer before they ask for the
// event id. The grace argument is passed straight to the lookup: the dojo requests pass false, the
// craft requests true.
const EventData* heldEvent(int32_t type, bool grace)
{
    const EventInfo* events = EventInfo::getInstance();
    return events ? events->getHeldEventDataByType(type, grace) : nullptr;
}

using httpinfo::ItemCount;

// "itemData"."item": absent members read as no items.
bool readItems(const rapidjson::Value& answer, std::vector<ItemCount>& items)
{
    // Clearing first means the early return for an absent itemData leaves an empty list and not
    // the caller's old content.
    items.clear();
    const rapidjson::Value* itemData = checkedjson::findMember(answer, "itemData");
    if (!itemData)
        return true;
    // Absent is accepted but a wrong type is not: an itemData that is, say, a number or an array
    // makes the whole answer malformed.
    if (!itemData->IsObject())
        return false;
    bool present = false;
    // An entry needs both members, so one entry without a number makes the read fail and the
    // receivers return before they change any player data. The present flag is needed only for the
    // call; its value is not used.
    return readList(*itemData, "item", items, present, [](const rapidjson::Value& e, ItemCount& r) {
        return required(e, "commodityId", r.commodityId) && required(e, "number", r.number);
    });
}

// Hands each number to setItemCount as it came, with no adding to the count already held. If an id
// occurs twice, the later entry is applied last.
void applyItems(PlayerData& player, const std::vector<ItemCount>& items)
{
    for (const ItemCount& item : items)
        player.setItemCount(item.commodityId, item.number);
}

} // namespace

// --- Body fillers --------------------------------------------------------------------------------

void HttpInfo::addBuyCommodityMembers(HttpData* data, int32_t commodityId, bool discount, const std::string& eventId)
{
    // Runs inside the request's filler, so the play sequence and stage are taken from the play
    // state at that time, while commodityId, discount and eventId were fixed when the request
    // method was called.
    rapidjson::Document& body = data->getRequest();
    const int64_t seq = playSeq();
    const GameData* game = gameData();
    // The stage id is sent only with a running play: a sequence of -1 or a missing GameData gives
    // -1.
    const int32_t stageId = seq != -1 && game ? game->getStageId() : -1;
    // The protocol decides the key names. The same sequence goes out as stagePlaySeq,
    // dinnerStagePlaySeq or eventStagePlaySeq, so a new buy protocol that is not an event needs
    // its own case or it gets the event keys.
    switch (data->getProtocol()) {
    case COMMODITY_BUY_COMMODITY:
    case COMMODITY_TRIAL_STAGE_BUY_COMMODITY:
        addInt64(body, "stagePlaySeq", seq);
        addInt(body, "stageId", stageId);
        break;
    case DINNER_DINNER_BUY_COMMODITY:
        addInt64(body, "dinnerStagePlaySeq", seq);
        addInt(body, "stageId", stageId);
        break;
    // Every protocol not named above is treated as an event purchase. The normal, trial and dinner
    // builders pass an empty eventId, which is harmless to the body because their cases never
    // write it.
    default:
        addInt64(body, "eventStagePlaySeq", seq);
        addInt(body, "eventStageId", stageId);
        addString(body, "eventId", eventId);
        break;
    }
    // Both ends of the range count: 211 and 214 send 1, while 210 and 215 send 0.
    addInt(body, "continueEventFlg", commodityId >= 211 && commodityId <= 214 ? 1 : 0);
    addInt(body, "commodityId", commodityId);
    // Purchases made through this filler have no rate to choose, so the member is fixed at -1.
    // Only reqBuyCoin sends a caller's rateId.
    addInt(body, "rateId", -1);
    addInt(body, "discountFlg", discount ? 1 : 0);
}

// Counterpart of addBuyCommodityMembers for using an item. It sends no stage id, and the protocol
// again selects the key that carries the play sequence.
void HttpInfo::addUseCommodityMembers(HttpData* data, int32_t commodityId, bool freeItem, const std::string& eventId)
{
    rapidjson::Document& body = data->getRequest();
    const int64_t seq = playSeq();
    switch (data->getProtocol()) {
    case COMMODITY_USE_COMMODITY:
    case COMMODITY_TRIAL_STAGE_USE_COMMODITY:
        addInt64(body, "stagePlaySeq", seq);
        break;
    case EVENT_AREA_EVENT_USE_COMMODITY:
    case EVENT_FES_FES_USE_COMMODITY:
    case EVENT_DOJO_DOJO_USE_COMMODITY:
    case EVENT_CRAFT_CRAFT_USE_COMMODITY:
    case EVENT_SUGOROKU_SUGOROKU_USE_COMMODITY:
        addString(body, "eventId", eventId);
        addInt64(body, "eventStagePlaySeq", seq);
        // The board-game protocol shares the event members and adds one of its own. Without a
        // SugorokuInfo the flag is sent as 0.
        if (data->getProtocol() == EVENT_SUGOROKU_SUGOROKU_USE_COMMODITY) {
            const SugorokuInfo* boardGame = SugorokuInfo::getInstance();
            addInt(body, "isStopStage", boardGame && boardGame->isStopStage() ? 1 : 0);
        }
        break;
    case DINNER_DINNER_USE_COMMODITY:
        addInt64(body, "dinnerStagePlaySeq", seq);
        break;
    // A protocol without a case gets no play sequence, only the two common members below.
    default:
        break;
    }
    addInt(body, "commodityId", commodityId);
    addInt(body, "freeItemFlg", freeItem ? 1 : 0);
}

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqBuyCoin(const Callback& callback, int32_t rateId)
{
    // Writes its own body and does not use addBuyCommodityMembers, because a coin purchase carries
    // a real rateId and belongs to no stage. Sequence and stage are therefore fixed at -1 even if
    // a play is running, and the trial protocol is never chosen.
    commonRequestProc(
        COMMODITY_BUY_COMMODITY, callback,
        [rateId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "commodityId", kCoinCommodity);
            addInt(body, "rateId", rateId);
            addInt64(body, "stagePlaySeq", -1);
            addInt(body, "stageId", -1);
            addInt(body, "discountFlg", 0);
        },
        true);
}

void HttpInfo::reqBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // The trial check picks the protocol right here, at the call. Both protocols lead to the same
    // case in addBuyCommodityMembers, so the body has the same members either way.
    commonRequestProc(
        isTrial() ? COMMODITY_TRIAL_STAGE_BUY_COMMODITY : COMMODITY_BUY_COMMODITY, callback,
        [commodityId, discount](HttpData* data) { addBuyCommodityMembers(data, commodityId, discount, ""); }, true);
}

void HttpInfo::reqUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    // Chosen like the purchase: trial or normal protocol at the call, with one shared body layout.
    commonRequestProc(
        isTrial() ? COMMODITY_TRIAL_STAGE_USE_COMMODITY : COMMODITY_USE_COMMODITY, callback,
        [commodityId, freeItem](HttpData* data) { addUseCommodityMembers(data, commodityId, freeItem, ""); }, true);
}

// Common path of the event, fest, dojo and craft requests. The caller works out guard and eventId;
// buy selects the filler, and flag then means discount for a purchase or freeItem for a use. The
// protocol must match buy, since the fillers branch on it.
void HttpInfo::queueModeCommodity(PROTOCOL protocol, bool buy, bool guard, const std::string& eventId,
    const Callback& callback, int32_t id, bool flag)
{
    // A failed guard calls back with no answer, so an item use never waits for a request that
    // was not sent.
    if (!guard) {
        // The callback runs before this method returns, so a caller has to be ready for it at once
        // and must accept a null answer.
        if (callback)
            callback(nullptr);
        return;
    }
    // The filler holds copies of eventId, id and flag, so it does not depend on the caller's local
    // string still existing when it runs.
    commonRequestProc(
        protocol, callback,
        [buy, eventId, id, flag](HttpData* data) {
            if (buy)
                addBuyCommodityMembers(data, id, flag, eventId);
            else
                addUseCommodityMembers(data, id, flag, eventId);
        },
        true);
}

void HttpInfo::reqEventBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // Area events take their id from the current game. The guard needs both event mode and a
    // non-empty id; if either is missing, nothing is sent and the callback gets null.
    const std::string eventId = gameEventId();
    queueModeCommodity(EVENT_AREA_EVENT_BUY_COMMODITY, true, inMode(GameData::kEventMode) && !eventId.empty(), eventId,
        callback, commodityId, discount);
}

void HttpInfo::reqEventUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    const std::string eventId = gameEventId();
    queueModeCommodity(EVENT_AREA_EVENT_USE_COMMODITY, false, inMode(GameData::kEventMode) && !eventId.empty(), eventId,
        callback, commodityId, freeItem);
}

void HttpInfo::reqFestBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // The fest requests use the same id source as area events and differ in the mode they demand
    // and in the protocol.
    const std::string eventId = gameEventId();
    queueModeCommodity(EVENT_FES_FES_BUY_COMMODITY, true, inMode(GameData::kFestMode) && !eventId.empty(), eventId,
        callback, commodityId, discount);
}

void HttpInfo::reqFestUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    const std::string eventId = gameEventId();
    queueModeCommodity(EVENT_FES_FES_USE_COMMODITY, false, inMode(GameData::kFestMode) && !eventId.empty(), eventId,
        callback, commodityId, freeItem);
}

void HttpInfo::reqDojoBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // The dojo id comes from the held event and not from the game. With no held dojo event the
    // string stays empty, which makes the guard below fail.
    const EventData* dojo = heldEvent(kDojoEventType, false);
    const std::string eventId = dojo ? dojo->getEventId() : std::string();
    queueModeCommodity(EVENT_DOJO_DOJO_BUY_COMMODITY, true, inMode(GameData::kDojoMode) && !eventId.empty(), eventId,
        callback, commodityId, discount);
}

void HttpInfo::reqDojoUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    const EventData* dojo = heldEvent(kDojoEventType, false);
    const std::string eventId = dojo ? dojo->getEventId() : std::string();
    queueModeCommodity(EVENT_DOJO_DOJO_USE_COMMODITY, false, inMode(GameData::kDojoMode) && !eventId.empty(), eventId,
        callback, commodityId, freeItem);
}

void HttpInfo::reqCraftBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    // Craft looks its event up with grace set to true, and its guard tests the event pointer
    // itself. The id expression must repeat that test, because arguments are evaluated even when
    // the guard is false.
    const EventData* craft = heldEvent(kCraftEventType, true);
    queueModeCommodity(EVENT_CRAFT_CRAFT_BUY_COMMODITY, true, craft && inMode(GameData::kCraftMode),
        craft ? craft->getEventId() : std::string(), callback, commodityId, discount);
}

void HttpInfo::reqCraftUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    const EventData* craft = heldEvent(kCraftEventType, true);
    queueModeCommodity(EVENT_CRAFT_CRAFT_USE_COMMODITY, false, craft && inMode(GameData::kCraftMode),
        craft ? craft->getEventId() : std::string(), callback, commodityId, freeItem);
}

void HttpInfo::reqBuyEventContinueBonus(const Callback& callback, int32_t commodityId, int32_t buyStatus)
{
    commonRequestProc(
        COMMODITY_BUY_EVENT_CONTINUE_BONUS, callback,
        [commodityId, buyStatus](HttpData* data) {
            addInt(data->getRequest(), "commodityId", commodityId);
            addInt(data->getRequest(), "buyStatus", buyStatus);
        },
        true);
}

// --- Answer readers ------------------------------------------------------------------------------

bool HttpInfo::receiveBuyCommodity(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t clover = 0, ruby = 0, freeRuby = 0, coin = 0;
    // Read only to check the member's type. The value is not used afterwards, because
    // setUnlimitedCloverEndTime takes the whole answer.
    uint64_t unlimitedEnd = 0;
    std::vector<ItemCount> items;
    if (!required(answer, "clover", clover) || !required(answer, "ruby", ruby)
        || !required(answer, "freeRuby", freeRuby) || !required(answer, "coin", coin)
        || !optional<uint64_t>(answer, "unlimitedCloverEndTime", unlimitedEnd, 0) || !readItems(answer, items))
        return false;
    ClientState* state = ClientState::getInstance();
    // The answer has been checked by now, so without a ClientState it still counts as handled;
    // there is just nowhere to store it, and no events are posted.
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    player->setCloverDirect(clover);
    player->setRuby(ruby, freeRuby);
    // The old balance has to be fetched before setCoin replaces it.
    const int32_t coinBefore = player->getCoin();
    player->setCoin(coin);
    player->setUnlimitedCloverEndTime(answer);
    applyItems(*player, items);
    // The events go out after every value has been stored, so a listener that reads the player
    // data sees the new state.
    post("event_UpdateRuby");
    if (coinBefore >= coin)
        post("event_UpdateCoin");
    post("event_UpdateItem");
    return true;
}

bool HttpInfo::receiveUseCommodity(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    std::vector<ItemCount> items;
    if (!readItems(*data->getResponse(), items))
        return false;
    // Only the storing depends on ClientState. The item event below is posted either way, and also
    // when the answer listed no items.
    if (ClientState* state = ClientState::getInstance())
        applyItems(*state->getPlayerData(), items);
    post("event_UpdateItem");
    return true;
}

bool HttpInfo::receiveBuyEventContinueBonus(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t ruby = 0, freeRuby = 0, coin = 0, serialClearCount = 0, continueBonusStatus = 0;
    // All five members are needed before anything is stored, so a missing bonus status also keeps
    // the ruby and coin values from being applied.
    if (!required(answer, "ruby", ruby) || !required(answer, "freeRuby", freeRuby) || !required(answer, "coin", coin)
        || !required(answer, "serialClearCount", serialClearCount)
        || !required(answer, "continueBonusStatus", continueBonusStatus))
        return false;
    if (ClientState* state = ClientState::getInstance()) {
        PlayerData* player = state->getPlayerData();
        player->setRuby(ruby, freeRuby);
        player->setCoin(coin);
        // The campaign may no longer be held when the answer arrives. The balances above are kept
        // in that case and only the campaign's progress is skipped.
        if (EventData* campaign = state->getEventInfo()->getHeldEventDataByType(kSerialClearEventType, false)) {
            campaign->setPoint(serialClearCount);
            // This is a local copy, so the new status reaches the event only through setDetails.
            EventData::Details details = campaign->getDetails();
            // The bonus status lives in the second part of the first extInfos pair. With an empty
            // list there is no first element to write, so the details stay unchanged.
            if (!details.extInfos.empty()) {
                details.extInfos.front().second = continueBonusStatus;
                campaign->setDetails(std::move(details));
            }
        }
    }
    // Posted for every well-formed answer, whether or not a campaign was found to update.
    post("event_continueClearCpEventData");
    return true;
}
