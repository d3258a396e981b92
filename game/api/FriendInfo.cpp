/*
 * Holds friend records by player id, event friends by event id and records of what was sent to
 * whom, and issues the requests around them. The friend map can contain the player's own record,
 * so counts and bulk steps leave that id out. Sends that go through sendResult are recorded only
 * after an accepted answer, and the can... checks then read those records to block a repeat. Map
 * unlock replies are recorded before the request goes out. The answer callbacks of the sends use
 * this holder, so it must outlive the pending requests.
 */
#include "game/api/FriendInfo.h"

#include "engine/core/CCLog.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/LoginState.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/master/MapMast.h"

#include <rapidjson/document.h>

#include <vector>

namespace {

HttpInfo* http()
{
    return HttpInfo::getInstance();
}

} // namespace

// The status goes back to -1 and not to 0, the same value addFriend gives a new friend.
void FriendData::clear()
{
    SimplePlayerData::clear();
    _facebookFlg = 0;
    _pictureUrl.clear();
    _friendStatus = -1;
    _rank = 0;
    _friendDate = 0;
    _lastActiveDate = 0;
}

FriendInfo* FriendInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getFriendInfo() : nullptr;
}

// Empty without a client state or login state; an empty result means that the own player is not
// known yet.
std::string FriendInfo::ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->getLoginState() != nullptr ? state->getLoginState()->playerId : std::string();
}

// --- Friends -------------------------------------------------------------------------------------

FriendData* FriendInfo::getPlayerData(const std::string& playerId) const
{
    const auto found = _friends.find(playerId);
    return found == _friends.end() ? nullptr : found->second.get();
}

FriendData* FriendInfo::getMyPlayerData() const
{
    const std::string me = ownPlayerId();
    // The empty id is turned away first, so that a record stored under an empty key is not taken
    // for the player's own.
    return me.empty() ? nullptr : getPlayerData(me);
}

// An existing record is overwritten in place, so FriendData pointers held elsewhere stay valid.
// The rank is taken as given and other friends are not moved, unlike in addFriend.
void FriendInfo::setFriendData(const FriendData& data)
{
    std::unique_ptr<FriendData>& slot = _friends[data.getPlayerId()];
    if (slot == nullptr)
        slot = std::make_unique<FriendData>();
    *slot = data;
}

// Ranks a new friend by stage flags without sorting the map. The rank is one more than the number
// of friends with more flags, and friends with fewer flags move down by one. Example: flags 50,
// 40, 40, 30 have ranks 1, 2, 2, 4; a newcomer with 40 gets rank 2, the two others with 40 keep
// theirs, and the friend with 30 goes to 5.
void FriendInfo::addFriend(const SimplePlayerData* player)
{
    if (player == nullptr)
        return;
    const std::string id = player->getPlayerId();
    const int32_t flags = player->getStageFlagCount();
    int32_t rank = 1;
    for (auto& [otherId, other] : _friends) {
        if (otherId == id)
            continue;
        if (flags < other->getStageFlagCount())
            ++rank;
        else if (other->getStageFlagCount() < flags)
            other->setRank(other->getRank() + 1);
    }
    std::unique_ptr<FriendData>& slot = _friends[id];
    if (slot == nullptr)
        slot = std::make_unique<FriendData>();
    // Read before copyFrom and written back after it, so that the offer date already in the slot
    // survives the copy. A fresh slot just keeps its default.
    const int64_t keptOfferDate = slot->getOfferDate();
    slot->copyFrom(*player);
    slot->setOfferDate(keptOfferDate);
    slot->setRank(rank);
    // The source is only the base part of a friend record, so the fields that FriendData adds are
    // set here. Without this a reused slot would keep the values of its earlier use.
    slot->setFacebookFlg(FACEBOOK_FLG_GAME_ICON);
    slot->setPictureUrl("");
    slot->setFriendStatus(-1);
    slot->setFriendDate(0);
    slot->setLastActiveDate(0);
}

bool FriendInfo::removeFriend(const std::string& playerId)
{
    const auto found = _friends.find(playerId);
    if (found == _friends.end())
        return false;
    // The stage score rankings hold data on this player too, and it is dropped together with the
    // friend.
    if (ClientState* state = ClientState::getInstance())
        state->getStageInfo()->removeScoreRankData(playerId);
    // Closes the gap in the ranks, the reverse of the shift in addFriend. Only strictly greater
    // ranks move, so friends tied with the removed one keep theirs: taking one of the 2s out of 1,
    // 2, 2, 4 leaves 1, 2, 3.
    const int32_t rank = found->second->getRank();
    for (auto& [otherId, other] : _friends)
        if (other->getRank() > rank)
            other->setRank(other->getRank() - 1);
    // Frees the record, so FriendData pointers to this friend end here. It comes last because the
    // rank is read through the same iterator.
    _friends.erase(found);
    return true;
}

void FriendInfo::removeFacebookFriends()
{
    const std::string me = ownPlayerId();
    // The ids are copied out first because removeFriend erases from the map, which would
    // invalidate the iterator of a loop running over it. The own record stays even when it carries
    // the picture flag.
    std::vector<std::string> ids;
    for (const auto& [id, record] : _friends)
        if (record->getFacebookFlg() == FACEBOOK_FLG_PICTURE_URL && id != me)
            ids.push_back(id);
    for (const std::string& id : ids)
        removeFriend(id);
}

// --- Event friends -------------------------------------------------------------------------------

void FriendInfo::setEventFriend(const EventFriendData& data)
{
    // The list of an event is created on first use. An entry of the same player is replaced at its
    // place, so a player appears once per event and keeps the position.
    std::vector<EventFriendData>& list = _eventFriends[data.eventId];
    for (EventFriendData& entry : list)
        if (entry.playerId == data.playerId) {
            entry = data;
            return;
        }
    // Growing the vector can move its entries, so a pointer from getEventFriendData must not be
    // kept across this call.
    list.push_back(data);
}

const EventFriendData* FriendInfo::getEventFriendData(const std::string& eventId, const std::string& playerId) const
{
    const std::vector<EventFriendData>* list = findEventFriends(eventId);
    if (list == nullptr)
        return nullptr;
    for (const EventFriendData& entry : *list)
        if (entry.playerId == playerId)
            return &entry;
    return nullptr;
}

const EventFriendData* FriendInfo::getMyEventFriendData(const std::string& eventId) const
{
    return getEventFriendData(eventId, ownPlayerId());
}

// --- Player lists and counts ---------------------------------------------------------------------

void FriendInfo::copyInto(PlayerMap& map, const SimplePlayerData* player)
{
    if (player == nullptr)
        return;
    // The map owns its own copy, so the caller's object may go away afterwards. An entry already
    // present is refreshed in place, and pointers to it stay valid.
    std::unique_ptr<SimplePlayerData>& slot = map[player->getPlayerId()];
    if (slot == nullptr)
        slot = std::make_unique<SimplePlayerData>();
    slot->copyFrom(*player);
}

int32_t FriendInfo::countPlayersWithFacebookFlg(int32_t flag) const
{
    int32_t count = 0;
    for (const auto& [id, record] : _friends)
        if (record->getFacebookFlg() == flag)
            ++count;
    // The loop counts the own record as well, so it is taken off again when it has the flag: five
    // matches including the player give 4.
    if (const FriendData* me = getMyPlayerData(); me != nullptr && me->getFacebookFlg() == flag)
        --count;
    return count;
}

// Takes the limit from the last normal map the player has unlocked, so it can change with
// progress. The result is also 0 while the player data is not loaded or the map has no row, so 0
// need not be a real limit.
int32_t FriendInfo::getMaxFriendCount() const
{
    ClientState* state = ClientState::getInstance();
    if (state == nullptr || !state->hasPlayerData())
        return 0;
    const MapMast* map = state->getMapInfo()->getMapMast(state->getPlayerData()->getLastUnlockedNormalMapId());
    return map != nullptr ? map->maxGameFriendCount : 0;
}

// --- Send records --------------------------------------------------------------------------------

void FriendInfo::addPlayerToPlayerSend(
    const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int32_t mapId)
{
    // One record per player gathers the sends of different kinds; sendType and mapId tell them
    // apart inside it.
    std::unique_ptr<PlayerToPlayerSendData>& record = _sendRecords[playerId];
    if (record == nullptr)
        record = std::make_unique<PlayerToPlayerSendData>();
    record->addSendData(playerId, sendType, mapId);
}

void FriendInfo::SetPlayerToPlayerSendFromJson(const rapidjson::Value& object)
{
    // Cleared before the list is looked up, so an answer without a valid list leaves no send
    // records, and records noted locally give way to those of the answer.
    clearPlayerToPlayerSendDataMap();
    const rapidjson::Value* list = object.IsObject() ? checkedjson::findMember(object, "playerToPlayerSend") : nullptr;
    if (list == nullptr || !list->IsArray())
        return;
    for (const rapidjson::Value& element : list->GetArray()) {
        std::string playerId;
        int32_t sendType = 0, mapId = 0;
        // The three fields are required together. One bad element costs only itself; the elements
        // after it are still read.
        if (!httpjson::required(element, "playerId", playerId) || !httpjson::required(element, "sendType", sendType)
            || !httpjson::required(element, "mapId", mapId)) {
            engine::log("FriendInfo: a malformed send record is skipped");
            continue;
        }
        addPlayerToPlayerSend(playerId, static_cast<PlayerToPlayerSendData::ESendType>(sendType), mapId);
    }
}

void FriendInfo::resetDailySendData()
{
    for (auto& [id, record] : _sendRecords)
        record->removeDailyRecords();
}

// Marks the friends known when it runs. As reqPresentCloverAll calls it on the answer, a friend
// added in the meantime is marked too.
void FriendInfo::setPresentedCloverAll()
{
    const std::string me = ownPlayerId();
    for (const auto& [id, record] : _friends)
        if (id != me)
            notePresentedClover(id);
}

// A player without a record has been sent nothing, so the send is allowed. The three checks below
// follow the same rule, and the two map unlock checks ask for one map id, so a request for map 3
// says nothing about map 4.
bool FriendInfo::canRequestClover(const std::string& playerId) const
{
    const PlayerToPlayerSendData* sent = findPlayerToPlayerSend(playerId);
    return sent == nullptr || !sent->isRequestedClover();
}

bool FriendInfo::canPresentClover(const std::string& playerId) const
{
    const PlayerToPlayerSendData* sent = findPlayerToPlayerSend(playerId);
    return sent == nullptr || !sent->isPresentedClover();
}

bool FriendInfo::canRequestMapUnlock(const std::string& playerId, int32_t mapId) const
{
    const PlayerToPlayerSendData* sent = findPlayerToPlayerSend(playerId);
    return sent == nullptr || !sent->isRequestedMapUnlock(mapId);
}

bool FriendInfo::canReplyGiftMapUnlock(const std::string& playerId, int32_t mapId) const
{
    const PlayerToPlayerSendData* sent = findPlayerToPlayerSend(playerId);
    return sent == nullptr || !sent->hasReplyGiftMapUnlock(mapId);
}

bool FriendInfo::existsPresentableFriend() const
{
    const std::string me = ownPlayerId();
    for (const auto& [id, record] : _friends)
        if (id != me && canPresentClover(id))
            return true;
    return false;
}

// --- Requests ------------------------------------------------------------------------------------

void FriendInfo::reqFriendList(const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqFriendList(callback);
}

void FriendInfo::reqFriendOfferList(const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqFriendOfferList(callback);
}

void FriendInfo::reqReplyFriendOffer(const std::string& playerId, bool accept, const RequestCallback& callback)
{
    // The request takes 1 for accept and 2 for refuse, so the bool cannot be passed on as it is.
    if (HttpInfo* client = http())
        client->reqReplyFriendOffer(callback, playerId, accept ? 1 : 2);
}

void FriendInfo::reqSendOffer(const std::string& playerId, const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqSendOffer(callback, playerId);
}

void FriendInfo::reqStopOffer(const std::string& playerId, const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqStopOffer(callback, playerId);
}

void FriendInfo::reqFriendCancel(const std::string& playerId, const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqFriendCancel(callback, playerId);
}

void FriendInfo::reqSearchFriend(const std::string& friendCode, const RequestCallback& callback)
{
    if (HttpInfo* client = http())
        client->reqSearchFriend(callback, friendCode);
}

// NOTE: only result 0 counts as sent. A refused send (no such player, a full list) must not
// leave a record that would grey the row out for the rest of the day.
void FriendInfo::sendResult(HttpData* data, const std::string& titleKey, const std::function<void()>& record,
    const Completion& completion, const Completion& onFailed)
{
    // A missing answer becomes -1 and takes the failure path, with log and dialog.
    const int32_t result = data != nullptr ? data->getSystemResultCode() : -1;
    if (result == 0) {
        // Recorded before the completion runs, so that a screen redrawn by the completion already
        // finds the can... check false.
        record();
        if (completion)
            completion();
        return;
    }
    // This code gets the same dialog as other failures and is only kept out of the log.
    if (result != 50007)
        engine::log("FriendInfo: a send answered %d; nothing recorded", result);
    // onFailed is handed on and runs when the dialog closes, not at this point.
    showSendErrorDialog(titleKey, onFailed);
}

// Without an HTTP client neither completion nor onFailed is called, so a caller must not wait for
// one of them. The same holds for the other sends below.
void FriendInfo::reqRequestClover(const std::string& playerId, const Completion& completion, const Completion& onFailed)
{
    HttpInfo* client = http();
    if (client == nullptr)
        return;
    // The id and the callbacks are captured by value, because the references passed in may be gone
    // when the answer arrives.
    client->reqRequestClover(
        [this, playerId, completion, onFailed](HttpData* data) {
            sendResult(
                data, "LS_TEXT_REQUEST_LIST",
                [this, playerId] {
                    // Map id 0, as a clover request belongs to no map.
                    addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::SEND_TYPE_REQUEST_CLOVER, 0);
                },
                completion, onFailed);
        },
        playerId);
}

void FriendInfo::reqPresentClover(const std::string& playerId, const Completion& completion, const Completion& onFailed)
{
    HttpInfo* client = http();
    if (client == nullptr)
        return;
    client->reqPresentClover(
        [this, playerId, completion, onFailed](HttpData* data) {
            sendResult(
                data, "LS_TEXT_PRESENT_CLOVER", [this, playerId] { notePresentedClover(playerId); }, completion,
                onFailed);
        },
        playerId, true);
}

void FriendInfo::reqPresentCloverAll(int32_t movieStatus, const Completion& completion, const Completion& onFailed)
{
    HttpInfo* client = http();
    if (client == nullptr)
        return;
    client->reqCloverAllPresent(movieStatus, [this, completion, onFailed](HttpData* data) {
        sendResult(data, "LS_TEXT_PRESENT_CLOVER", [this] { setPresentedCloverAll(); }, completion, onFailed);
    });
}

// The quiet variant: a failure opens no dialog, and completion runs whatever the answer was. Only
// result 0 is recorded, so after a failure the player can still be presented a clover.
void FriendInfo::reqPresentCloverAsReply(const std::string& playerId, const Completion& completion, bool showIndicator)
{
    HttpInfo* client = http();
    if (client == nullptr)
        return;
    client->reqPresentClover(
        [this, playerId, completion](HttpData* data) {
            if (data != nullptr && data->getSystemResultCode() == 0)
                notePresentedClover(playerId);
            if (completion)
                completion();
        },
        playerId, showIndicator);
}

void FriendInfo::reqRequestMapUnlock(
    const std::string& playerId, int32_t mapId, const Completion& completion, const Completion& onFailed)
{
    HttpInfo* client = http();
    if (client == nullptr)
        return;
    client->reqRequestMapUnlock(
        [this, playerId, mapId, completion, onFailed](HttpData* data) {
            sendResult(
                data, "LS_TEXT_REQUEST_LIST",
                [this, playerId, mapId] {
                    addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::SEND_TYPE_REQUEST_MAP_UNLOCK, mapId);
                },
                completion, onFailed);
        },
        playerId, mapId);
}

// The reply type follows from the gift: type 13 with commodity 101 is answered as clover, type 13
// with another commodity as other, and the remaining gift types as a map unlock.
void FriendInfo::reqReplyGift(const GiftboxData* gift, const ReplyCompletion& completion)
{
    HttpInfo* client = http();
    if (gift == nullptr || client == nullptr)
        return;
    PlayerToPlayerSendData::ESendType type = PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK;
    if (gift->type == 13)
        type = gift->commodityId == 101 ? PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_CLOVER
                                        : PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_OTHER;
    else
        addPlayerToPlayerSend(gift->sendPlayerId, type, gift->mapId);
    // The callback keeps the type and not the gift pointer, so the gift is not read when the
    // answer comes. The completion learns the type that was sent, not whether it succeeded.
    client->reqReplyGift(
        [type, completion](HttpData*) {
            if (completion)
                completion(type);
        },
        gift->sendPlayerId, gift->giftboxSeq, type, gift->mapId);
}

// Same path as a map unlock gift in reqReplyGift, with sender, box number and map taken from the
// key. The reply is recorded before sending, and the completion runs whatever the answer.
void FriendInfo::reqReplyGiftMapUnlock(const PlayerMapUnlockKeyData* key, const ReplyCompletion& completion)
{
    HttpInfo* client = http();
    if (key == nullptr || client == nullptr)
        return;
    const auto type = PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK;
    addPlayerToPlayerSend(key->fromPlayerId, type, key->mapId);
    client->reqReplyGift(
        [completion](HttpData*) {
            if (completion)
                completion(PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK);
        },
        key->fromPlayerId, key->fromGiftboxSeq, type, key->mapId);
}

void FriendInfo::showSendErrorDialog(const std::string& titleKey, const Completion& onClosed)
{
    ApiDialog dialog;
    dialog.kind = ApiDialog::Kind::Message;
    dialog.type = 0;
    dialog.titleKey = titleKey;
    dialog.messageKeys = { "LS_MSG_UPDATED_FRIEND_LIST" };
    // Shared by the closed dialog and the case without one. The friend list is requested again
    // because the refusal may come from an outdated list; onClosed runs right after that call and
    // does not wait for its answer through a callback.
    auto closed = [this, onClosed](int) {
        reqFriendList([](HttpData*) {});
        if (onClosed)
            onClosed();
    };
    // When there is no presenter or it does not open the dialog, the closing step is run by hand.
    // Otherwise the list would not be reloaded and the caller's onFailed would not come.
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    if (presenter == nullptr || !presenter->open(dialog, closed))
        closed(0);
}
