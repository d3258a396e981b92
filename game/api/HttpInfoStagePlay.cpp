// Stage-play, skill, drop, ticket and map-unlock protocols of every play mode, with the shared
// bodies the dinner and board-game builders reuse and the stage-play and drop answers.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"

using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::gameData;
using httpplay::gameEventId;
using httpplay::inMode;
using httpplay::isTrial;
using httpplay::playSeq;
using httpjson::addInt;
using httpjson::addInt64;
using httpjson::addString;

namespace {

// Types by which the event info is asked for the dojo, craft and serial-clear events now held.
constexpr int32_t kDojoEventType = 16;
constexpr int32_t kCraftEventType = 18;
constexpr int32_t kSerialClearEventType = 21;
// System result code on which an event skill request shows the event-ended message.
constexpr int32_t kEventEndedCode = 10902;

// Gives the id of the held event of one type, or an empty string when there is no event info or no
// such event. The builders test for the empty string to decide whether to send at all. Craft
// requests pass true for grace and dojo requests false; play, skill and drop of one mode must
// agree on it.
std::string heldEventId(int32_t type, bool grace)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held = events ? events->getHeldEventDataByType(type, grace) : nullptr;
    return held ? held->getEventId() : std::string();
}

// The serial-clear count the stage play reports: -1 without a held campaign, else its count
// (never below 0).
int32_t serialClearCount()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* campaign = events ? events->getHeldEventDataByType(kSerialClearEventType, false) : nullptr;
    if (!campaign)
        return -1;
    // A held campaign with 0 or negative points reports 0, which keeps it apart from the -1 for no
    // campaign. Points of -3 give 0, and points of 4 give 4.
    return campaign->getPoint() < 1 ? 0 : campaign->getPoint();
}

using httpinfo::ItemCount;

} // namespace

// --- Shared bodies -------------------------------------------------------------------------------

rapidjson::Value HttpInfo::makeIntListJson(const std::vector<int32_t>& ids, rapidjson::Document& body)
{
    // The array grows with the allocator of the body it will be added to. It must go into that
    // same document, since the memory belongs to that document's allocator. An empty id list gives
    // an empty array, not a missing member.
    rapidjson::Value array(rapidjson::kArrayType);
    for (int32_t id : ids)
        array.PushBack(id, body.GetAllocator());
    return array;
}

// Writes the body that the stage plays share. The protocol in data decides how the stage is named,
// while the item lists and flags are the same for all of them.
void HttpInfo::makeStagePlayJson(HttpData* data, int32_t stageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const std::string& eventId)
{
    rapidjson::Document& body = data->getRequest();
    switch (data->getProtocol()) {
    case STAGE_PLAY_STAGE_PLAY:
        addInt(body, "stageId", stageId);
        // Only the normal stage play reports the serial-clear count; trial and dinner plays send
        // the bare stage id.
        addInt(body, "serialClearCount", serialClearCount());
        break;
    case STAGE_PLAY_TRIAL_STAGE_PLAY:
    case DINNER_DINNER_STAGE_PLAY:
        addInt(body, "stageId", stageId);
        break;
    // Every protocol not listed above is treated as an event play and names its stage
    // "eventStageId" beside the event's id. A new play mode that is not event-based needs its own
    // case, or it would send these two members.
    default:
        addInt(body, "eventStageId", stageId);
        addString(body, "eventId", eventId);
        break;
    }
    auto& allocator = body.GetAllocator();
    // The three lists are always written, even when empty, so the body has the same members
    // whatever was picked.
    body.AddMember("useCommodityIdList", makeIntListJson(useCommodityIds, body), allocator);
    body.AddMember("movieCommodityIdList", makeIntListJson(movieCommodityIds, body), allocator);
    body.AddMember("freeUseCommodityIdList", makeIntListJson(freeUseCommodityIds, body), allocator);
    // Flags travel as the numbers 1 and 0, not as JSON booleans.
    addInt(body, "discountFlg", discount ? 1 : 0);
    addInt(body, "langId", ClientState::sessionHost()->getLangId());
    addInt(body, "forcePlayFlg", forcePlay ? 1 : 0);
}

void HttpInfo::makeUseSkillJson(HttpData* data, int32_t quroId, const std::string& eventId)
{
    rapidjson::Document& body = data->getRequest();
    const int32_t protocol = data->getProtocol();
    // Normal and trial plays are identified by the play sequence alone; the other protocols also
    // need the event's id and its own sequence.
    if (protocol == STAGE_PLAY_USE_SKILL || protocol == STAGE_PLAY_TRIAL_STAGE_USE_SKILL) {
        addInt64(body, "stagePlaySeq", playSeq());
    } else {
        const StageInfo* stages = StageInfo::getInstance();
        // This is the sequence receiveStagePlay stored from the play's answer, so the play must
        // have been answered before a skill is reported. Without stage info -1 is sent.
        addInt64(body, "eventStagePlaySeq", stages ? stages->getStagePlaySeq() : -1);
        addString(body, "eventId", eventId);
        addInt64(body, "stagePlaySeq", playSeq());
    }
    addInt(body, "quroId", quroId);
}

// --- Stage play ----------------------------------------------------------------------------------

void HttpInfo::queueStagePlay(PROTOCOL protocol, bool guard, int32_t stageId, const StagePlayLists& lists,
    bool discount, bool forcePlay, const std::string& eventId, const Callback& callback,
    const std::function<void(HttpData*)>& extra)
{
    // The mode-specific builders work out the guard. When it is false nothing is sent, and the
    // callback, if set, is called straight away with null, so a waiting caller is still released.
    if (!guard) {
        if (callback)
            callback(nullptr);
        return;
    }
    // Everything the body needs is captured by value, including the three lists, because the
    // callers build them as temporaries.
    commonRequestProc(
        protocol, callback,
        [stageId, lists, discount, forcePlay, eventId, extra](HttpData* data) {
            // The shared members go in first, then the mode's own, so extra can add to the body
            // but has no need to repeat anything.
            makeStagePlayJson(data, stageId, lists.use, lists.movie, lists.freeUse, discount, forcePlay, eventId);
            if (extra)
                extra(data);
        },
        true);
}

void HttpInfo::reqStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    // The trial check happens when the play is asked for, and the protocol then fixes the body's
    // shape. No event is involved, so the guard is simply true and the event id is empty.
    queueStagePlay(isTrial() ? STAGE_PLAY_TRIAL_STAGE_PLAY : STAGE_PLAY_STAGE_PLAY, true, stageId,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, "", callback, nullptr);
}

void HttpInfo::reqEventStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    const std::string eventId = gameEventId();
    // An event play needs both the event mode and an event id. The id is read once above, so the
    // one tested is the one sent.
    queueStagePlay(EVENT_AREA_EVENT_STAGE_PLAY, inMode(GameData::kEventMode) && !eventId.empty(), stageId,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, eventId, callback, nullptr);
}

void HttpInfo::reqFestStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    const std::string eventId = gameEventId();
    queueStagePlay(EVENT_FES_FES_STAGE_PLAY, !eventId.empty(), stageId,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, eventId, callback, nullptr);
}

void HttpInfo::reqDojoStagePlay(const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    const std::string eventId = heldEventId(kDojoEventType, false);
    // The dojo sends 0 as its stage id, because the server picks the stage. receiveStagePlay then
    // takes the chosen stage from the answer's "eventStageId".
    queueStagePlay(EVENT_DOJO_DOJO_STAGE_PLAY, !eventId.empty(), 0,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, eventId, callback, nullptr);
}

void HttpInfo::reqCraftStagePlay(int32_t craftItemId, const std::vector<int32_t>& useCommodityIds,
    const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
    bool forcePlay, const Callback& callback)
{
    const std::string eventId = heldEventId(kCraftEventType, true);
    // As in the dojo, the stage is 0 and the server names it. The item being crafted is what tells
    // this play apart, and it is added by the extra step.
    queueStagePlay(EVENT_CRAFT_CRAFT_STAGE_PLAY, !eventId.empty(), 0,
        { useCommodityIds, movieCommodityIds, freeUseCommodityIds }, discount, forcePlay, eventId, callback,
        [craftItemId](HttpData* data) {
            // Game data is fetched when the body is filled in, so the gimmick is the one set at
            // that moment. Without game data gimmickId is 0.
            const GameData* game = gameData();
            addInt(data->getRequest(), "craftItemId", craftItemId);
            addInt(data->getRequest(), "gimmickId", game ? game->getCraftItemGimmickId() : 0);
        });
}

// --- Skills --------------------------------------------------------------------------------------

void HttpInfo::queueUseSkill(PROTOCOL protocol, bool guard, int32_t quroId, const std::string& eventId, bool eventMode)
{
    // Unlike the stage plays, a skill report has no caller waiting for it, so a failed guard just
    // drops it.
    if (!guard)
        return;
    // Stays empty for normal and trial plays. Event plays get a callback that looks for one result
    // only, the event having ended during the play.
    Callback callback;
    if (eventMode)
        callback = [](HttpData* data) {
            // The pointer is tested before the code is read, since a request callback can be given
            // null, as the guards in this class do.
            if (data && data->getSystemResultCode() == kEventEndedCode)
                ClientState::sessionHost()->showEventEndedMessage();
        };
    commonRequestProc(
        protocol, callback, [quroId, eventId](HttpData* data) { makeUseSkillJson(data, quroId, eventId); }, false);
}

void HttpInfo::reqUseSkill(int32_t quroId)
{
    // The skill protocol follows the same trial check as reqStagePlay, so a trial play reports its
    // skills under the trial protocol.
    queueUseSkill(isTrial() ? STAGE_PLAY_TRIAL_STAGE_USE_SKILL : STAGE_PLAY_USE_SKILL, true, quroId, "", false);
}

void HttpInfo::reqEventUseSkill(int32_t quroId)
{
    const std::string eventId = gameEventId();
    queueUseSkill(EVENT_AREA_EVENT_USE_SKILL, inMode(GameData::kEventMode) && !eventId.empty(), quroId, eventId, true);
}

void HttpInfo::reqFestUseSkill(int32_t quroId)
{
    const std::string eventId = gameEventId();
    queueUseSkill(EVENT_FES_FES_USE_SKILL, inMode(GameData::kFestMode) && !eventId.empty(), quroId, eventId, true);
}

void HttpInfo::reqDojoUseSkill(int32_t quroId)
{
    const std::string eventId = heldEventId(kDojoEventType, false);
    // Asks for the held dojo event again instead of remembering the one the play began with. If
    // the event is no longer held, the id is empty and the skill goes unreported.
    queueUseSkill(EVENT_DOJO_DOJO_USE_SKILL, inMode(GameData::kDojoMode) && !eventId.empty(), quroId, eventId, true);
}

void HttpInfo::reqCraftUseSkill(int32_t quroId)
{
    const std::string eventId = heldEventId(kCraftEventType, true);
    // The craft has no mode check of its own; a held craft event is the only condition, as it is
    // for the craft play and the craft drop.
    queueUseSkill(EVENT_CRAFT_CRAFT_USE_SKILL, !eventId.empty(), quroId, eventId, true);
}

// --- Drops ---------------------------------------------------------------------------------------

void HttpInfo::queueDrop(PROTOCOL protocol, bool guard, const std::string& eventId, const Callback& callback)
{
    // Same contract as queueStagePlay: no request, and null to the callback at once.
    if (!guard) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        protocol, callback,
        [eventId](HttpData* data) {
            GameData* game = gameData();
            // The last drop is wiped before the new one is asked for. If this request fails, the
            // game data shows no drop instead of the previous material and count, and
            // receiveGetDropGardeningMaterial fills them in on success.
            if (game) {
                game->setDropMaterialId(0);
                game->setDropMaterialCount(0);
            }
            rapidjson::Document& body = data->getRequest();
            const int32_t protocolId = data->getProtocol();
            // The same play sequence is sent under a name that depends on the mode: "stagePlaySeq"
            // for normal and trial plays, "dinnerStagePlaySeq" for dinner, "eventStagePlaySeq" for
            // the rest. Only the last group adds the event id.
            if (protocolId == STAGE_PLAY_GET_DROP_GARDENING_MATERIAL
                || protocolId == STAGE_PLAY_TRIAL_STAGE_GET_DROP_GARDENING_MATERIAL) {
                addInt64(body, "stagePlaySeq", playSeq());
            } else if (protocolId == DINNER_DINNER_GET_DROP_GARDENING_MATERIAL) {
                addInt64(body, "dinnerStagePlaySeq", playSeq());
            } else {
                addInt64(body, "eventStagePlaySeq", playSeq());
                addString(body, "eventId", eventId);
            }
        },
        false);
}

void HttpInfo::reqGetDropGardeningMaterial(const Callback& callback)
{
    // No event id is needed: both protocols chosen here take the first branch of the body, which
    // does not write one.
    queueDrop(isTrial() ? STAGE_PLAY_TRIAL_STAGE_GET_DROP_GARDENING_MATERIAL : STAGE_PLAY_GET_DROP_GARDENING_MATERIAL,
        true, "", callback);
}

void HttpInfo::reqEventGetDropGardeningMaterial(const Callback& callback)
{
    const std::string eventId = gameEventId();
    queueDrop(EVENT_AREA_EVENT_GET_DROP_GARDENING_MATERIAL, inMode(GameData::kEventMode) && !eventId.empty(), eventId,
        callback);
}

void HttpInfo::reqFestGetDropGardeningMaterial(const Callback& callback)
{
    const std::string eventId = gameEventId();
    queueDrop(
        EVENT_FES_FES_GET_DROP_GARDENING_MATERIAL, inMode(GameData::kFestMode) && !eventId.empty(), eventId, callback);
}

void HttpInfo::reqDojoGetDropGardeningMaterial(const Callback& callback)
{
    const std::string eventId = heldEventId(kDojoEventType, false);
    queueDrop(EVENT_DOJO_DOJO_GET_DROP_GARDENING_MATERIAL, inMode(GameData::kDojoMode) && !eventId.empty(), eventId,
        callback);
}

void HttpInfo::reqCraftGetDropGardeningMaterial(const Callback& callback)
{
    const std::string eventId = heldEventId(kCraftEventType, true);
    queueDrop(EVENT_CRAFT_CRAFT_GET_DROP_GARDENING_MATERIAL, !eventId.empty(), eventId, callback);
}

// --- Tickets and map unlock ----------------------------------------------------------------------

void HttpInfo::reqUseSkipTicket(const Callback& callback, int32_t stageId)
{
    commonRequestProc(
        COMMODITY_USE_SKIP_TICKET, callback,
        [stageId](HttpData* data) { addInt(data->getRequest(), "stageId", stageId); }, true);
}

void HttpInfo::reqUseClearTicket(const Callback& callback, int32_t stageId)
{
    // Same body as the skip ticket; only the protocol tells the server which ticket is spent.
    commonRequestProc(
        COMMODITY_USE_CLEAR_TICKET, callback,
        [stageId](HttpData* data) { addInt(data->getRequest(), "stageId", stageId); }, true);
}

void HttpInfo::reqEventUseClearTicket(const Callback& callback, int32_t eventStageId, const std::string& eventId)
{
    // The caller supplies the event id, and it is sent as given, with no check of the current mode
    // or event.
    commonRequestProc(
        EVENT_COMMODITY_EVENT_USE_CLEAR_TICKET, callback,
        [eventStageId, eventId](HttpData* data) {
            addInt(data->getRequest(), "eventStageId", eventStageId);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

void HttpInfo::reqMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& unlock)
{
    // Only these two numbers are copied into the lambda, so the log record the caller passed in
    // need not outlive this call.
    const int32_t mapId = unlock.mapId;
    const int32_t unlockType = unlock.unlockType;
    commonRequestProc(
        MAP_UNLOCK_MAP_UNLOCK, callback,
        [mapId, unlockType](HttpData* data) {
            addInt(data->getRequest(), "mapId", mapId);
            addInt(data->getRequest(), "unlockType", unlockType);
        },
        true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveStagePlay(const HttpData* data)
{
    // Nothing to read is not a malformed answer, so this returns true. The same goes for a nonzero
    // system result, whose answer need not carry the play's members.
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t scoreBonusPoint = 0, balloonBonusCount = 0;
    int64_t scoreBonusPointCheckDate = 0;
    // The bonus values are read ahead of the maintenance check, because they are stored even when
    // the stage is under maintenance.
    if (!optional(answer, "scoreBonusPoint", scoreBonusPoint, 0)
        || !optional<int64_t>(answer, "scoreBonusPointCheckDate", scoreBonusPointCheckDate, 0)
        || !optional(answer, "balloonBonusCount", balloonBonusCount, 0))
        return false;
    // The mere presence of the member counts; its value is not looked at.
    const bool maintenance = checkedjson::findMember(answer, "stageMaintenanceStatus") != nullptr;

    int32_t clover = 0, dinnerTickets = 0, eventStageId = 0, nextContinueMove = 0, dropTapCount = 0, adjustStatus = 0;
    uint64_t nextCloverRecovery = 0, nextDinnerRecovery = 0;
    int64_t playSeq = 0;
    std::string keepData;
    std::vector<ItemCount> items;
    std::vector<int32_t> lotted;
    // Presence is remembered apart from the value. A missing ticket count leaves its local at 0,
    // and storing that would wipe the player's real count, so the flags decide below what is
    // written.
    const bool hasCloverRecovery = checkedjson::findMember(answer, "nextCloverRecoveryTime") != nullptr;
    const bool hasTickets = checkedjson::findMember(answer, "dinnerTicketCnt") != nullptr;
    const bool hasTicketRecovery = checkedjson::findMember(answer, "nextDinnerTicketRecoveryDt") != nullptr;
    const int32_t protocol = data->getProtocol();
    // In these three modes the answer names the stage to play, so "eventStageId" is required of
    // them and not asked of the others.
    const bool readsEventStage = protocol == EVENT_DOJO_DOJO_STAGE_PLAY || protocol == EVENT_CRAFT_CRAFT_STAGE_PLAY
        || protocol == EVENT_SUGOROKU_SUGOROKU_STAGE_PLAY;
    const bool normalSeq = protocol == STAGE_PLAY_STAGE_PLAY || protocol == STAGE_PLAY_TRIAL_STAGE_PLAY;
    // A maintenance answer may lack the play's members, so they are neither required nor read.
    if (!maintenance) {
        bool present = false;
        const rapidjson::Value* itemData = checkedjson::findMember(answer, "itemData");
        const rapidjson::Value* lottedList = checkedjson::findMember(answer, "lottedList");
        // One chain checks all members before any is stored. A member that is absent may be
        // skipped where its flag allows it, but one that is present must be well formed.
        // "itemData", for instance, may be missing, yet if it is there it must be an object.
        if (!required(answer, "clover", clover)
            || (hasCloverRecovery && !required(answer, "nextCloverRecoveryTime", nextCloverRecovery))
            || (hasTickets && !required(answer, "dinnerTicketCnt", dinnerTickets))
            || (hasTicketRecovery && !required(answer, "nextDinnerTicketRecoveryDt", nextDinnerRecovery))
            || (itemData
                && (!itemData->IsObject()
                    || !readList(*itemData, "item", items, present,
                        [](const rapidjson::Value& e, ItemCount& r) {
                            return required(e, "commodityId", r.commodityId) && required(e, "number", r.number);
                        })))
            || (readsEventStage && !required(answer, "eventStageId", eventStageId))
            || !required(answer, normalSeq ? "stagePlaySeq" : "eventStagePlaySeq", playSeq)
            || (lottedList && !lottedList->IsArray()) || !optional(answer, "adjustStatus", adjustStatus, 0)
            || !optional<std::string>(answer, "keepData", keepData, "")
            || !optional(answer, "nextContinueMove", nextContinueMove, 0)
            || !optional(answer, "gardeningMaterialDropTapCount", dropTapCount, 0))
            return false;
        if (lottedList)
            for (const auto& id : lottedList->GetArray()) {
                // The list is taken only if every entry is a 32-bit integer. An entry like 1.5 or
                // 3000000000 rejects the whole answer, and no state has been changed yet.
                if (!id.IsInt())
                    return false;
                lotted.push_back(id.GetInt());
            }
    }

    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    EventInfo* events = state->getEventInfo();
    events->scoreBonusPoint = scoreBonusPoint;
    events->scoreBonusPointCheckDate = scoreBonusPointCheckDate;
    events->balloonBonusCount = balloonBonusCount;
    // Under maintenance only the three bonus values above are updated. Clover, items and the play
    // sequence stay as they were, and no clover event is sent.
    if (maintenance)
        return true;
    PlayerData* player = state->getPlayerData();
    player->setClover(clover);
    // The time is read as unsigned and stored as signed, hence the cast. It is written only when
    // sent, so an answer without it keeps the time already known.
    if (hasCloverRecovery)
        player->setNextCloverRecoveryTime(static_cast<int64_t>(nextCloverRecovery));
    if (hasTickets)
        player->setDinnerTicketCount(dinnerTickets);
    if (hasTicketRecovery)
        player->setNextDinnerTicketRecoveryTime(static_cast<int64_t>(nextDinnerRecovery));
    // The numbers are the new totals, not differences: an entry with number 3 sets the count to 3,
    // whatever it was before.
    for (const ItemCount& item : items)
        player->setItemCount(item.commodityId, item.number);
    StageInfo* stages = state->getStageInfo();
    if (readsEventStage) {
        stages->setCurrentEventStageId(eventStageId);
        // The server chose the stage (the dojo and the craft ask with none): the play lays out
        // the one it named, not an empty board.
        if (eventStageId > 0)
            stages->setStageId(eventStageId);
    }
    // Later skill and drop requests refer to this play by its sequence, so it has to be stored
    // before the stage starts.
    stages->setStagePlaySeq(playSeq);
    stages->setLottedList(lotted);
    // Only the value 1 turns the status on; 0, a missing member or any other number turns it off.
    stages->setAdjustStatus(adjustStatus == 1);
    GameData* game = state->getGameData();
    // These are written even when the answer left them out, in which case the defaults replace
    // what the previous play had set. That differs from the recovery times above, which are kept.
    game->setKeepData(keepData);
    game->setNextContinueMove(nextContinueMove);
    game->setGardeningMaterialDropTapCount(dropTapCount);
    // A board-game stop stage takes no clover; every other play does.
    const SugorokuInfo* board = state->getSugorokuInfo();
    // The stop-stage test matters only for a board-game play, as the first half is already true
    // for other protocols. The event goes out after the new clover count is stored, so a listener
    // reads the count after the play.
    if (protocol != EVENT_SUGOROKU_SUGOROKU_STAGE_PLAY || !board->isStopStage())
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UseClover");
    return true;
}

bool HttpInfo::receiveGetDropGardeningMaterial(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    int32_t materialId = 0;
    int32_t count = 0;
    // Both values are read before either is stored, so a material id cannot be paired with the
    // count of another drop. If one is missing, the zeros set by queueDrop remain.
    if (!required(*data->getResponse(), "dropGardeningMaterialId", materialId)
        || !required(*data->getResponse(), "dropGardeningMaterialCount", count))
        return false;
    if (GameData* game = gameData()) {
        game->setDropMaterialId(materialId);
        game->setDropMaterialCount(count);
    }
    return true;
}

// Applies what a map unlock brings: trial stages, beginner and otomo missions, overtakes and
// friends. The readers are all built first and run only if none came back empty.
bool HttpInfo::receiveMapUnlock(const HttpData* data)
{
    if (!data || !data->getResponse())
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    const playerlists::Reader trial = playerlists::readTrialStageInfoList(answer);
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const playerlists::Reader otomo = playerlists::readOtomoQuroMission(answer, false);
    const playerlists::Reader brag = playerlists::readStageOvertakeBrag(answer);
    const playerlists::Reader friends = playerlists::readFriendList(answer, false);
    // An empty reader marks a malformed list. Testing all five here also matters because calling
    // an empty std::function throws.
    if (!trial || !beginner || !otomo || !brag || !friends)
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    // The old overtakes go before brag() runs; clearing afterwards would also remove any that it
    // had just put in.
    state->getNoticeInfo()->clearStageOvertakes();
    brag();
    friends();
    trial();
    beginner();
    otomo();
    // The gogo block comes with the unlock of map 2.
    const rapidjson::Value* mapId = checkedjson::findMember(data->getRequest(), "mapId");
    // The map id is taken from the request that was sent, not from the answer. The type is checked
    // before GetInt, which must not be called on a value that is not an int. A request for map 2
    // makes the gogo block decide the result, after the five steps above have been applied; map 3
    // ends with true.
    if (mapId && mapId->IsInt() && mapId->GetInt() == 2)
        return receiveGogoQuroMission(answer);
    return true;
}
