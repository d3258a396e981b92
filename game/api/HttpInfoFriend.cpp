// Friend, clover and overtake-brag protocols, with the readers of the friend and player-summary
// lists and of the notice lists that stage results and other answers carry.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"

#include <algorithm>
#include <climits>

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;

namespace {

using httpinfo::state;

template <class Record> using Records = std::vector<Record>;

// Reads a list of summaries into owned records; absent reads as empty.
template <class Record, class Read>
bool readRecords(const rapidjson::Value& answer, const char* member, Records<Record>& out, Read read)
{
    // The flag is dropped on purpose of the signature: callers of this helper cannot tell a
    // missing list from an empty one.
    bool present = false;
    return readList(answer, member, out, present, read);
}

// Replaces the whole content of the map. The map owns its records, so pointers taken from it
// earlier are dead after the clear.
void fillMap(FriendInfo::PlayerMap& map, const Records<SimplePlayerData>& records)
{
    map.clear();
    for (const SimplePlayerData& record : records) {
        // A later record of the same player updates the earlier one.
        auto& slot = map[record.getPlayerId()];
        if (!slot)
            slot = std::make_unique<SimplePlayerData>();
        slot->copyFrom(record);
    }
}

} // namespace

// --- Shared readers ------------------------------------------------------------------------------

namespace playerlists {

// Returns true with an empty out when the member is missing, so false means one thing: the member
// is there but is no array.
bool readQuroIdList(const rapidjson::Value& element, std::vector<int32_t>& out)
{
    out.clear();
    const rapidjson::Value* list = checkedjson::findMember(element, "myQuroIdList");
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    // Bad entries are passed over one by one. For example, entries with quroId 3, no quroId, and
    // quroId "4" as a string give the single id 3.
    for (const auto& entry : list->GetArray()) {
        const rapidjson::Value* id = checkedjson::findMember(entry, "quroId");
        if (id && id->IsInt())
            out.push_back(id->GetInt());
    }
    return true;
}

// Everything is parsed into locals first, and out and score are written after the last check. A
// false return therefore leaves both as they were.
bool readSummary(const rapidjson::Value& element, SimplePlayerData& out, SummaryForm form, int32_t* score)
{
    std::string playerId, userName;
    int32_t pictureId = 0, pictureIdFlg = 0, titleId = 0, totalLoginDays = 0, stageId = 0, onBridgeFlag = 0;
    int32_t flags = 0, greatFlags = 0, rainbowFlags = 0, background = 0, dinnerClears = 0, dinnerStars = 0;
    int64_t offerDate = 0;
    std::vector<int32_t> quroIds;
    // The two ranking forms share one rule set: they carry a score and must name the background
    // character, which is optional for the other forms.
    const bool holder = form == SummaryForm::RecordHolder || form == SummaryForm::ClearKeeper;
    // Leaves Friend, Offer and Recommend as the forms that must carry "onBridgeFlag"; for the
    // others the value stays 0 and the member is not looked at.
    const bool bridge = !holder && form != SummaryForm::TeamMember && form != SummaryForm::FestPlayer;
    // The key is used for the holder forms alone. For any other form scoreValue stays 0, and that
    // 0 is what a caller passing a score pointer receives.
    const char* scoreKey = form == SummaryForm::ClearKeeper ? "serialClearCount" : "score";
    int32_t scoreValue = 0;
    // The chain stops at the first member that fails. A condition such as (bridge &&
    // !required(...)) skips the member entirely when the form does not carry it, so its presence
    // or type has no effect then.
    if (!required(element, "playerId", playerId) || !required(element, "userName", userName)
        || !required(element, "pictureId", pictureId) || !optional(element, "pictureIdFlg", pictureIdFlg, 0)
        || !required(element, "titleId", titleId) || (holder && !required(element, scoreKey, scoreValue))
        || !required(element, "totalLoginDays", totalLoginDays) || !required(element, "stageId", stageId)
        || (bridge && !required(element, "onBridgeFlag", onBridgeFlag)) || !required(element, "stageFlagCount", flags)
        || !required(element, "stageGreatFlagCount", greatFlags)
        || !required(element, "stageRainbowFlagCount", rainbowFlags)
        || (form == SummaryForm::Offer && !required(element, "offerDate", offerDate))
        || (holder ? !required(element, "myBackgroundQuroId", background)
                   : !optional(element, "myBackgroundQuroId", background, 0))
        || !readQuroIdList(element, quroIds) || !optional(element, "totalDinnerStageClearCount", dinnerClears, 0)
        || !optional(element, "totalDinnerStageChallengeStarCount", dinnerStars, 0))
        return false;
    // offerDate is 0 for every form but Offer, since no other form reads it.
    out.setAll(playerId, userName, pictureId, pictureIdFlg, titleId, totalLoginDays, stageId, onBridgeFlag, flags,
        greatFlags, rainbowFlags, offerDate, background, quroIds, dinnerClears, dinnerStars, 0);
    if (score)
        *score = scoreValue;
    return true;
}

// Runs readSummary first, which already writes the summary part of out. When a friend member fails
// afterwards, out is half updated, so the caller has to discard it on false.
bool readFriend(const rapidjson::Value& element, FriendData& out, SummaryForm form)
{
    // The start values are what ends up in the record when a form skips a member: team members and
    // fest players get rank 0 and both dates 0. A missing friendStatus becomes -1 except for team
    // members, where it is required.
    int32_t friendStatus = -1, rank = 0, deleteAccountFlag = 0;
    int64_t friendDate = 0, lastActiveDate = 0;
    const bool team = form == SummaryForm::TeamMember;
    const bool fest = form == SummaryForm::FestPlayer;
    if (!readSummary(element, out, form)
        || (team ? !required(element, "friendStatus", friendStatus)
                 : !optional(element, "friendStatus", friendStatus, -1))
        || (!team && !fest
            && (!required(element, "rank", rank) || !required(element, "friendDate", friendDate)
                || !required(element, "lastActiveDate", lastActiveDate)))
        || !optional(element, "deleteAccountFlag", deleteAccountFlag, 0))
        return false;
    out.setFriendStatus(friendStatus);
    out.setRank(rank);
    out.setFriendDate(friendDate);
    out.setLastActiveDate(lastActiveDate);
    out.setDeleteAccountFlag(deleteAccountFlag);
    return true;
}

// Parses into owned records and returns the step that stores them. With eventFriendsOnly the
// "friendList" member is not examined, so a malformed one goes unnoticed and the friends held stay
// untouched.
Reader readFriendList(const rapidjson::Value& answer, bool eventFriendsOnly)
{
    Records<FriendData> friends;
    if (!eventFriendsOnly && !readRecords(answer, "friendList", friends, [](const rapidjson::Value& e, FriendData& r) {
            return readFriend(e, r, SummaryForm::Friend);
        }))
        return {};
    struct EventFriends {
        std::string eventId;
        std::vector<EventFriendData> friends;
    };
    Records<EventFriends> eventFriends;
    // The event id is read before the nested list, and the order matters: the inner reader copies
    // r.eventId into each row, and the rows themselves carry no event id. Reversed, the rows would
    // get an empty id.
    if (!readRecords(answer, "eventFriendList", eventFriends, [](const rapidjson::Value& e, EventFriends& r) {
            bool present = false;
            return required(e, "eventId", r.eventId)
                && readList(e, "friendList", r.friends, present, [&r](const rapidjson::Value& f, EventFriendData& d) {
                       d.eventId = r.eventId;
                       return required(f, "playerId", d.playerId) && required(f, "rank", d.rank)
                           && required(f, "eventMapId", d.eventMapId) && required(f, "eventStageId", d.eventStageId)
                           && required(f, "eventStageFlagCount", d.eventStageFlagCount)
                           && optional(f, "eventStageGreatFlagCount", d.eventStageGreatFlagCount, 0);
                   });
        }))
        return {};
    // The records are moved into the closure, so the step no longer depends on the JSON answer and
    // may run after it is gone. It uses state() directly and so needs an existing ClientState when
    // it runs.
    return [eventFriendsOnly, friends = std::move(friends), eventFriends = std::move(eventFriends)] {
        FriendInfo* info = state()->getFriendInfo();
        // Distinguishes "not asked for" from "asked for and empty": a full read without any
        // friends does empty the map.
        if (!eventFriendsOnly) {
            info->friends().clear();
            for (const FriendData& record : friends)
                info->friends()[record.getPlayerId()] = std::make_unique<FriendData>(record);
        }
        // Done in both modes, so an answer without "eventFriendList" drops the event friends held
        // before.
        info->clearEventFriends();
        for (const EventFriends& event : eventFriends)
            for (const EventFriendData& data : event.friends)
                info->setEventFriend(data);
        // Posted last, once both collections are filled, so that whoever reacts to the event finds
        // the new data.
        post("event_UpdateFriend");
    };
}

// Unlike the shop reader below, the step clears nothing first: the rows are handed over on top of
// whatever NoticeInfo already holds. A missing list leaves the notices as they are.
Reader readStageOvertakeBrag(const rapidjson::Value& answer)
{
    Records<StageOvertakeNotice> notices;
    if (!readRecords(answer, "stageOverTakeBragList", notices, [](const rapidjson::Value& e, StageOvertakeNotice& r) {
            return required(e, "stageId", r.stageId) && required(e, "playerId", r.playerId)
                && required(e, "rewardCoin", r.rewardCoin);
        }))
        return {};
    return [notices] {
        for (const StageOvertakeNotice& notice : notices)
            state()->getNoticeInfo()->addStageOvertakeBrag(notice);
    };
}

Reader readScoreOverTake(const rapidjson::Value& answer)
{
    // An empty or missing list makes the step do nothing, so a score notice set earlier stays in
    // place. With rows of rank 4 and then rank 2, the rank 2 notice is the one set last.
    Records<ScoreOvertakeNotice> notices;
    if (!readRecords(answer, "scoreOverTakeList", notices, [](const rapidjson::Value& e, ScoreOvertakeNotice& r) {
            return required(e, "rank", r.rank) && required(e, "playerId", r.playerId) && required(e, "score", r.score)
                && required(e, "rewardCoin", r.rewardCoin);
        }))
        return {};
    return [notices] {
        // Each row replaces the one before: the last is kept.
        for (const ScoreOvertakeNotice& notice : notices)
            state()->getNoticeInfo()->setScoreOvertake(notice);
    };
}

// One bad row rejects the whole list. The craft stage result relies on this to refuse its answer
// before it changes anything.
Reader readGreatDoduzudaShopList(const rapidjson::Value& answer)
{
    Records<DoduzudaShopData> shops;
    if (!readRecords(answer, "greatDoduzudaShopList", shops, [](const rapidjson::Value& e, DoduzudaShopData& r) {
            return required(e, "shopType", r.shopType) && required(e, "openCondition", r.openCondition);
        }))
        return {};
    return [shops] {
        NoticeInfo* notices = state()->getNoticeInfo();
        // The list is a full replacement: shops that this answer does not name are gone
        // afterwards, and a missing list clears them all.
        notices->clearDoduzudaShops();
        for (const DoduzudaShopData& shop : shops)
            notices->setDoduzudaShop(shop);
    };
}

// Stores the rewards with equal ones merged. Rows (commodityId 1, paramId 0, amount 5), (2, 0, 1)
// and (1, 0, 3) become (1, 0, 8) and (2, 0, 1).
Reader readClearCpEventRewardList(const rapidjson::Value& answer)
{
    Records<RewardData> rows;
    if (!readRecords(answer, "eventRewardList", rows, [](const rapidjson::Value& e, RewardData& r) {
            return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
                && required(e, "amount", r.amount);
        }))
        return {};
    return [rows] {
        // A reference to the list held by EventInfo, so the clearing and merging below change the
        // live data and need no copy back.
        std::vector<RewardData>& rewards = state()->getEventInfo()->clearCampaignRewards;
        rewards.clear();
        for (const RewardData& row : rows) {
            // Both ids must match, since the same commodity with another paramId is a different
            // reward. The linear search keeps the rewards in the order of their first appearance.
            auto same = std::find_if(rewards.begin(), rewards.end(), [&row](const RewardData& reward) {
                return reward.commodityId == row.commodityId && reward.paramId == row.paramId;
            });
            // The sum is formed in 64 bits and then clamped, because adding two int32_t values
            // past the limit is undefined. So 2147483647 plus 1 stays 2147483647 instead of
            // wrapping to a negative amount.
            if (same == rewards.end())
                rewards.push_back(row);
            else
                same->amount = static_cast<int32_t>(
                    std::clamp<int64_t>(int64_t { same->amount } + row.amount, INT32_MIN, INT32_MAX));
        }
    };
}

} // namespace playerlists

// --- Builders ------------------------------------------------------------------------------------

namespace {

// Body builder shared by the requests whose only own member is the target player. The id is
// captured by value, so the builder stays valid after the caller's string is gone.
HttpInfo::Callback targetBody(const std::string& targetPlayerId)
{
    return [targetPlayerId](HttpData* data) { addString(data->getRequest(), "targetPlayerId", targetPlayerId); };
}

} // namespace

void HttpInfo::reqFriendList(const Callback& callback)
{
    // A null builder means the request adds no members of its own. The last argument is the flag
    // that reqPresentClover exposes as showLoading.
    commonRequestProc(FRIEND_FRIEND_LIST, callback, nullptr, true);
}

void HttpInfo::reqFriendOfferList(const Callback& callback)
{
    commonRequestProc(FRIEND_FRIEND_OFFER_LIST, callback, nullptr, true);
}

// replyType goes into the body as given, without a range check, so the caller is responsible for a
// value the server knows.
void HttpInfo::reqReplyFriendOffer(const Callback& callback, const std::string& targetPlayerId, const int& replyType)
{
    const int32_t reply = replyType;
    commonRequestProc(
        FRIEND_REPLY_FRIEND_OFFER, callback,
        [targetPlayerId, reply](HttpData* data) {
            addString(data->getRequest(), "targetPlayerId", targetPlayerId);
            addInt(data->getRequest(), "replyType", reply);
        },
        true);
}

void HttpInfo::reqSendOffer(const Callback& callback, const std::string& targetPlayerId)
{
    // The builder and the answer side are separate: this call changes no friend data itself, and
    // the offers held change when receiveFriendOfferList next stores a list.
    commonRequestProc(FRIEND_SEND_OFFER, callback, targetBody(targetPlayerId), true);
}

void HttpInfo::reqStopOffer(const Callback& callback, const std::string& targetPlayerId)
{
    commonRequestProc(FRIEND_STOP_OFFER, callback, targetBody(targetPlayerId), true);
}

void HttpInfo::reqFriendCancel(const Callback& callback, const std::string& targetPlayerId)
{
    commonRequestProc(FRIEND_FRIEND_CANCEL, callback, targetBody(targetPlayerId), true);
}

void HttpInfo::reqSearchFriend(const Callback& callback, const std::string& friendCode)
{
    // The code is sent exactly as typed, without trimming or a check for an empty string. Found
    // players end up in FriendInfo's searchResults through receiveSearchFriend.
    commonRequestProc(
        FRIEND_SEARCH_FRIEND, callback,
        [friendCode](HttpData* data) { addString(data->getRequest(), "friendCode", friendCode); }, true);
}

void HttpInfo::reqRequestClover(const Callback& callback, const std::string& targetPlayerId)
{
    commonRequestProc(FRIEND_REQUEST_CLOVER, callback, targetBody(targetPlayerId), true);
}

void HttpInfo::reqPresentClover(const Callback& callback, const std::string& targetPlayerId, bool showLoading)
{
    // The one request in this group that lets the caller choose the loading flag; the others pass
    // true.
    commonRequestProc(FRIEND_PRESENT_CLOVER, callback, targetBody(targetPlayerId), showLoading);
}

void HttpInfo::reqRequestMapUnlock(const Callback& callback, const std::string& targetPlayerId, int32_t mapId)
{
    // Needs two members, so it cannot use targetBody; both values are captured by copy for when
    // the body is built.
    commonRequestProc(
        FRIEND_REQUEST_MAP_UNLOCK, callback,
        [targetPlayerId, mapId](HttpData* data) {
            addString(data->getRequest(), "targetPlayerId", targetPlayerId);
            addInt(data->getRequest(), "mapId", mapId);
        },
        true);
}

void HttpInfo::reqReplyGift(
    const Callback& callback, const std::string& targetPlayerId, uint64_t giftboxSeq, int32_t sendType, int32_t mapId)
{
    commonRequestProc(
        FRIEND_REPLY_GIFT, callback,
        [targetPlayerId, giftboxSeq, sendType, mapId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addString(body, "targetPlayerId", targetPlayerId);
            // Added as a 64-bit value rather than through addInt, so that a sequence number above
            // 4294967295 reaches the server with all its digits.
            body.AddMember("giftboxSeq", rapidjson::Value(giftboxSeq), body.GetAllocator());
            addInt(body, "sendType", sendType);
            addInt(body, "mapId", mapId);
        },
        true);
}

void HttpInfo::reqStageOverTakeBrag(
    const Callback& callback, const int& stageId, const std::vector<std::string>& targetFriendList)
{
    // Copies the referenced int, so the builder holds its own value and does not depend on the
    // caller's variable.
    const int32_t stage = stageId;
    commonRequestProc(
        FRIEND_STAGE_OVER_TAKE_BRAG, callback,
        [stage, targetFriendList](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "stageId", stage);
            // The array is built with the body's own allocator because AddMember moves the value
            // into the document without copying it; memory from another allocator could be freed
            // before the body is sent. An empty friend list is added like any other.
            body.AddMember("targetFriendList", httpjson::makeJsonStringArray(targetFriendList, body.GetAllocator()),
                body.GetAllocator());
        },
        true);
}

void HttpInfo::reqShareBonus(const Callback& callback)
{
    // The counterpart is receiveShareBonus, which stores the time from which sharing is enabled
    // again.
    commonRequestProc(FRIEND_SHARE_BONUS, callback, nullptr, true);
}

// --- Answers -------------------------------------------------------------------------------------

std::vector<int32_t> HttpInfo::getQuroIdList(const rapidjson::Value& record)
{
    // Wraps the checked reader for callers that want a plain list: a malformed member and a
    // missing one both give an empty vector, so the difference is lost here.
    std::vector<int32_t> ids;
    if (!playerlists::readQuroIdList(record, ids))
        ids.clear();
    return ids;
}

bool HttpInfo::receiveFriendList(const rapidjson::Value& answer, bool eventFriendsOnly)
{
    // The reader does the checking and applyAll receives the resulting step; a malformed list
    // arrives there as an empty function.
    return playerlists::applyAll({ playerlists::readFriendList(answer, eventFriendsOnly) });
}

// All three lists are parsed before any map is filled. If the recommendations are malformed, the
// offers and offered players held before remain, even though their own lists were fine.
bool HttpInfo::receiveFriendOfferList(const rapidjson::Value& answer)
{
    Records<SimplePlayerData> offers, offered, recommends;
    // Shared by the sent and received offers, which must carry "offerDate". Recommendations use
    // their own form below, without that member, and their date stays 0.
    const auto offer = [](const rapidjson::Value& e, SimplePlayerData& r) {
        return playerlists::readSummary(e, r, playerlists::SummaryForm::Offer);
    };
    if (!readRecords(answer, "friendOfferList", offers, offer)
        || !readRecords(answer, "friendOfferedList", offered, offer)
        || !readRecords(answer, "friendRecommendList", recommends, [](const rapidjson::Value& e, SimplePlayerData& r) {
               return playerlists::readSummary(e, r, playerlists::SummaryForm::Recommend);
           }))
        return false;
    // False would mean a malformed answer, so a missing state ends with true after the check.
    if (!state())
        return true;
    FriendInfo* info = state()->getFriendInfo();
    // Each call replaces its map completely, so a list missing from the answer leaves that map
    // empty.
    fillMap(info->offers(), offers);
    fillMap(info->offered(), offered);
    fillMap(info->recommends(), recommends);
    return true;
}

bool HttpInfo::receiveSearchFriend(const rapidjson::Value& answer)
{
    // Search results have the member set of recommendations, hence the same form. No "playerList"
    // means nobody was found, which clears the earlier results.
    Records<SimplePlayerData> players;
    if (!readRecords(answer, "playerList", players, [](const rapidjson::Value& e, SimplePlayerData& r) {
            return playerlists::readSummary(e, r, playerlists::SummaryForm::Recommend);
        }))
        return false;
    if (state())
        fillMap(state()->getFriendInfo()->searchResults(), players);
    return true;
}

bool HttpInfo::receiveShareBonus(const rapidjson::Value& answer)
{
    uint64_t next = 0;
    // Read as unsigned and then limited, because the setter takes a signed 64-bit time:
    // 9223372036854775807 passes, while 9223372036854775808 would turn negative in the cast and is
    // refused. An absent member gives 0.
    if (!optional<uint64_t>(answer, "nextShareEnableTime", next, 0) || next > static_cast<uint64_t>(INT64_MAX))
        return false;
    // Read before the time is stored, so malformed mission progress rejects the answer without
    // moving the share time.
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!beginner)
        return false;
    if (!state())
        return true;
    state()->getPlayerData()->setNextShareEnableTime(static_cast<int64_t>(next));
    beginner();
    return true;
}

bool HttpInfo::receiveStageOvertakeBrag(const rapidjson::Value& answer)
{
    // Exposes the reader on its own for an answer whose payload is just this list, with the same
    // checks as when it is part of a larger result.
    return playerlists::applyAll({ playerlists::readStageOvertakeBrag(answer) });
}

bool HttpInfo::receiveScoreOverTake(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readScoreOverTake(answer) });
}

bool HttpInfo::receiveGreatDoduzudaShopList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readGreatDoduzudaShopList(answer) });
}

bool HttpInfo::receivetClearCpEventRewardList(const rapidjson::Value& answer)
{
    // Same pattern as the receivers above; merging of equal rewards happens inside the step, not
    // here.
    return playerlists::applyAll({ playerlists::readClearCpEventRewardList(answer) });
}
