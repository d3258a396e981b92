// Fest, dojo, craft and gogo information protocols, with the invitation list reader.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"

#include <algorithm>

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;

namespace {

using httpinfo::state;

// Builds the body writer for requests that send the event id alone. The id is captured by value
// because the caller's reference may be gone by the time the request body is filled.
HttpInfo::Callback eventIdBody(const std::string& eventId)
{
    return [eventId](HttpData* data) { addString(data->getRequest(), "eventId", eventId); };
}

using playerlists::Reader;

// Works in two phases, like the other functions here that return a Reader: the answer is parsed
// into locals first, and the returned closure writes them to the client state later. An empty
// Reader means the answer was malformed, so callers must test it before invoking it. The closure
// itself dereferences state() without a check.
Reader readCraftTeamPlayers(const rapidjson::Value& answer)
{
    std::vector<CraftTeamPlayerData> players;
    bool present = false;
    if (!readList(
            answer, "craftTeamPlayerList", players, present, [](const rapidjson::Value& e, CraftTeamPlayerData& r) {
                std::string playerId, userName;
                // friendStatus starts at -1 and falls back to -1 when the member is missing, so an
                // absent status stays distinct from a real 0. The other optional members fall back
                // to 0.
                int32_t pictureId = 0, pictureIdFlg = 0, friendStatus = -1, titleId = 0, loginDays = 0, stageId = 0;
                int32_t flags = 0, greatFlags = 0, rainbowFlags = 0, background = 0, dinnerClears = 0, dinnerStars = 0;
                int32_t deleted = 0;
                int64_t nextHelp = 0, lastHelp = 0;
                std::vector<int32_t> quroIds;
                // The id list may be left out, which gives an empty vector. Once it is there it
                // must be an array of 32-bit integers: [3, 8] is accepted, while [3, "8"] rejects
                // this row and with it the whole team list.
                const rapidjson::Value* list = checkedjson::findMember(e, "myQuroIdList");
                if (list) {
                    if (!list->IsArray())
                        return false;
                    for (const auto& id : list->GetArray()) {
                        if (!id.IsInt())
                            return false;
                        quroIds.push_back(id.GetInt());
                    }
                }
                if (!required(e, "playerId", playerId) || !required(e, "userName", userName)
                    || !required(e, "pictureId", pictureId) || !optional(e, "pictureIdFlg", pictureIdFlg, 0)
                    || !optional(e, "friendStatus", friendStatus, -1) || !required(e, "nextHelpRecoveryTime", nextHelp)
                    || !required(e, "lastHelpReceiveTime", lastHelp) || !required(e, "titleId", titleId)
                    || !required(e, "totalLoginDays", loginDays) || !required(e, "stageId", stageId)
                    || !required(e, "stageFlagCount", flags) || !required(e, "stageGreatFlagCount", greatFlags)
                    || !required(e, "stageRainbowFlagCount", rainbowFlags)
                    || !optional(e, "myBackgroundQuroId", background, 0)
                    || !optional(e, "totalDinnerStageClearCount", dinnerClears, 0)
                    || !optional(e, "totalDinnerStageChallengeStarCount", dinnerStars, 0)
                    || !optional(e, "deleteAccountFlag", deleted, 0))
                    return false;
                // The arguments are positional and nearly all integers, so two swapped ones would
                // still compile. The two literal zeros fill parameters for which this row reads no
                // member.
                r.setAll(playerId, userName, pictureId, pictureIdFlg, titleId, loginDays, stageId, 0, flags, greatFlags,
                    rainbowFlags, 0, background, quroIds, dinnerClears, dinnerStars, deleted);
                // setAll takes neither the friend status nor the two help times, so they are
                // stored separately; dropping one of these calls would lose the parsed value
                // without any error.
                r.setFriendStatus(friendStatus);
                r.setNextHelpRecoveryTime(nextHelp);
                r.setLastHelpReceiveTime(lastHelp);
                return true;
            }))
        return {};
    // Replaces the whole team instead of merging, so a player missing from the new list
    // disappears. If an id occurs twice, the later row wins. Raw pointers taken from the map
    // earlier must not be used after this runs.
    return [players] {
        auto& map = state()->getCraftInfo()->craftTeamPlayerMap;
        map.clear();
        for (const CraftTeamPlayerData& player : players)
            map[player.getPlayerId()] = std::make_unique<CraftTeamPlayerData>(player);
    };
}

// Serves both the craft info and the item exchange answers. In both cases the parsed list replaces
// the stored one as a whole; amounts are neither added nor subtracted, so the list is taken as the
// full current stock.
Reader readCraftItems(const rapidjson::Value& answer)
{
    std::vector<CraftItemData> items;
    bool present = false;
    if (!readList(answer, "playerCraftItemList", items, present, [](const rapidjson::Value& e, CraftItemData& r) {
            return required(e, "craftItemId", r.craftItemId) && required(e, "amount", r.amount);
        }))
        return {};
    return [items] { state()->getCraftInfo()->playerCraftItemList = items; };
}

Reader readCraftLists(const rapidjson::Value& answer)
{
    // Wraps the bare id because the row readers fill an object from a JSON element; the message
    // and photo lists can then share one row reader, and the closure unwraps the ids again.
    struct Id {
        std::string playerId;
    };
    std::vector<CraftData> rankings;
    std::vector<CraftRewardData> rewards;
    std::vector<Id> messages, photos;
    std::vector<CraftDeliverablesData> deliverables;
    bool present = false;
    const auto playerId = [](const rapidjson::Value& e, Id& r) { return required(e, "playerId", r.playerId); };
    // The chain stops at the first list that fails, including a bad row in a nested ranking, and
    // the function then returns an empty Reader. None of the five lists is stored unless all of
    // them parse.
    if (!readList(answer, "craftRankingList", rankings, present,
            [](const rapidjson::Value& e, CraftData& r) {
                bool listed = false;
                return required(e, "craftItemId", r.craftItemId)
                    && readList(e, "craftItemCountRankingList", r.craftRankingDataList, listed,
                        [](const rapidjson::Value& x, CraftRankingData& d) {
                            return required(x, "playerId", d.playerId) && required(x, "rank", d.rank)
                                && required(x, "amount", d.amount);
                        });
            })
        || !readList(answer, "craftMessagePlayerList", messages, present, playerId)
        || !readList(answer, "photoMessagePlayerList", photos, present, playerId)
        || !readList(answer, "craftGetRewardList", rewards, present,
            [](const rapidjson::Value& e, CraftRewardData& r) {
                return required(e, "rewardType", r.rewardType) && required(e, "commodityId", r.commodityId)
                    && required(e, "paramId", r.paramId) && required(e, "amount", r.amount);
            })
        || !readList(answer, "craftDeliverablesList", deliverables, present,
            [](const rapidjson::Value& e, CraftDeliverablesData& r) {
                return required(e, "deliverablesLv", r.deliverablesLv) && required(e, "craftCount", r.craftCount);
            }))
        return {};
    return [rankings, rewards, messages, photos, deliverables] {
        // The ranking data and the two player lists are built up by adding, so each is cleared
        // first; otherwise a second answer would pile onto the first. The reward and deliverables
        // lists are assigned whole and need no clearing.
        CraftInfo* craft = state()->getCraftInfo();
        craft->craftDataList.clear();
        // Rows of one craft item share its ranking; a player listed again keeps one row.
        for (const CraftData& row : rankings) {
            CraftData& data = craft->getOrAddCraftData(row.craftItemId);
            for (const CraftRankingData& ranked : row.craftRankingDataList)
                data.addCraftRankingData(ranked.playerId, ranked.rank, ranked.amount);
        }
        craft->craftMessagePlayerList.clear();
        for (const Id& id : messages)
            craft->craftMessagePlayerList.push_back(id.playerId);
        craft->photoMessagePlayerList.clear();
        for (const Id& id : photos)
            craft->photoMessagePlayerList.push_back(id.playerId);
        craft->craftGetRewardList = rewards;
        craft->craftDeliverablesList = deliverables;
    };
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqGetGogoQuroInfo(const Callback& callback)
{
    // This request has no parameters of its own, hence the null body writer.
    commonRequestProc(GOGO_QURO_GET_GOGO_QURO_INFO, callback, nullptr, true);
}

void HttpInfo::reqFestRanking(const Callback& callback, const std::string& eventId)
{
    commonRequestProc(EVENT_FES_FES_RANKING, callback, eventIdBody(eventId), true);
}

void HttpInfo::reqFestPointRanking(const Callback& callback, const std::string& eventId)
{
    commonRequestProc(EVENT_FES_FES_POINT_RANKING, callback, eventIdBody(eventId), true);
}

void HttpInfo::reqGetPointReward(
    const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets)
{
    // Both the id and the target list are copied into the closure, so the caller may discard its
    // vector as soon as this returns.
    commonRequestProc(
        EVENT_FES_GET_POINT_REWARD, callback,
        [eventId, targets](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addRewardTargets(data, targets);
        },
        true);
}

void HttpInfo::reqGetDojoInfo(const Callback& callback, const std::string& eventId)
{
    commonRequestProc(EVENT_DOJO_GET_DOJO_INFO, callback, eventIdBody(eventId), true);
}

void HttpInfo::reqGetCraftInfo(
    const Callback& callback, const std::string& eventId, int32_t dispStatus, int32_t craftCnt)
{
    commonRequestProc(
        EVENT_CRAFT_GET_CRAFT_INFO, callback,
        [eventId, dispStatus, craftCnt](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addString(body, "eventId", eventId);
            addInt(body, "dispStatus", dispStatus);
            // The craft count goes out for display status 2 alone; for other values the argument
            // is ignored. With dispStatus 1 and craftCnt 7 the body holds just eventId and
            // dispStatus, while dispStatus 2 adds craftCnt 7.
            if (dispStatus == 2)
                addInt(body, "craftCnt", craftCnt);
        },
        true);
}

void HttpInfo::reqGetCraftHelpInfo(const Callback& callback, const std::string& eventId)
{
    commonRequestProc(EVENT_CRAFT_GET_CRAFT_HELP_INFO, callback, eventIdBody(eventId), true);
}

void HttpInfo::reqGetCraftItemExchange(const Callback& callback, const std::string& eventId, int32_t index)
{
    commonRequestProc(
        EVENT_CRAFT_CRAFT_ITEM_EXCHANGE, callback,
        [eventId, index](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addInt(data->getRequest(), "index", index);
        },
        true);
}

void HttpInfo::reqSendCraftHelp(const Callback& callback, const std::string& eventId, const std::string& targetPlayerId)
{
    commonRequestProc(
        EVENT_CRAFT_SEND_CRAFT_HELP, callback,
        [eventId, targetPlayerId](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addString(data->getRequest(), "targetPlayerId", targetPlayerId);
        },
        true);
}

void HttpInfo::reqCraftPhoto(const Callback& callback, const std::string& eventId)
{
    commonRequestProc(EVENT_CRAFT_CRAFT_PHOTO, callback, eventIdBody(eventId), true);
}

// Takes the movie status before the event id, unlike the other craft requests, where the event id
// directly follows the callback.
void HttpInfo::reqAllSendCraftHelp(const Callback& callback, int32_t movieStatus, const std::string& eventId)
{
    commonRequestProc(
        TAPJOY_ALL_SEND_CRAFT_HELP, callback,
        [movieStatus, eventId](HttpData* data) {
            addInt(data->getRequest(), "movieStatus", movieStatus);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

void HttpInfo::reqGetCraftCountReward(
    const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets)
{
    commonRequestProc(
        EVENT_CRAFT_GET_CRAFT_COUNT_REWARD, callback,
        [eventId, targets](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addRewardTargets(data, targets);
        },
        true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveGetGogoQuroInfo(const rapidjson::Value& answer)
{
    // Pairs a player with the clear count because readSummary delivers the count through a
    // separate pointer, not as part of the player.
    struct Keeper {
        SimplePlayerData player;
        int32_t serialClearCount = 0;
    };
    int32_t serialClearCount = 0, playerNum = 0, failedPlayerNum = 0;
    std::vector<Keeper> keepers;
    bool present = false;
    // The three counters are required, so a missing one rejects the answer before the stored info
    // is touched.
    if (!required(answer, "serialClearCount", serialClearCount) || !required(answer, "playerNum", playerNum)
        || !required(answer, "failedPlayerNum", failedPlayerNum)
        || !readList(answer, "clearKeepingPlayerList", keepers, present, [](const rapidjson::Value& e, Keeper& r) {
               return playerlists::readSummary(e, r.player, playerlists::SummaryForm::ClearKeeper, &r.serialClearCount);
           }))
        return false;
    // Without a client state there is nowhere to store the data, yet the answer was well formed,
    // so it still counts as received. Because the check follows the parsing, a malformed answer
    // returns false either way.
    if (!state())
        return true;
    GogoQuroInfo* gogo = state()->getGogoQuroInfo();
    gogo->serialClearCount = serialClearCount;
    gogo->playerNum = playerNum;
    gogo->failedPlayerNum = failedPlayerNum;
    gogo->clearKeepingPlayers.clear();
    for (const Keeper& keeper : keepers)
        gogo->clearKeepingPlayers.emplace_back(keeper.player, keeper.serialClearCount);
    return true;
}

namespace playerlists {

// Used for the current and the previous ranking, which share a row format and differ in the member
// name alone. On failure the output vector may hold part of the list, so callers should use it
// only after a true result.
bool readDojoRankingList(const rapidjson::Value& answer, const char* member, std::vector<DojoInfo::RankingEntry>& out)
{
    bool present = false;
    return readList(answer, member, out, present, [](const rapidjson::Value& e, DojoInfo::RankingEntry& r) {
        // Each row needs its own profile object before readFriend dereferences it. The profile is
        // held through a shared pointer, so copying an entry shares the profile and does not
        // duplicate it.
        r.profile = std::make_shared<FriendData>();
        return readFriend(e, *r.profile, SummaryForm::FestPlayer) && required(e, "rank", r.rank)
            && required(e, "dojoLevel", r.dojoLevel);
    });
}

} // namespace playerlists

bool HttpInfo::receiveGetDojoInfo(const rapidjson::Value& answer)
{
    struct Reward {
        int32_t commodityId = 0, amount = 0, paramId = 0;
    };
    // Keeps the rewards next to the season result they belong to until the whole answer has been
    // accepted, since DojoInfo takes them through separate calls.
    struct Result {
        DojoSeasonResult result;
        std::vector<Reward> rewards;
    };
    // These defaults are also the fallbacks for missing members: level -1, no steps, and out of
    // term. An answer that leaves out isOutOfTerm is therefore treated as outside the term, not
    // inside it.
    int32_t level = -1, stepCount = 0, outOfTerm = 1;
    std::vector<DojoInfo::RankingEntry> ranking, preRanking;
    std::vector<DojoRecordData> records;
    std::vector<Result> results;
    bool present = false;
    // The object test must come first. Looking up a member on a value that is not an object breaks
    // a rapidjson precondition, and the short-circuit keeps the later reads from running in that
    // case.
    if (!answer.IsObject() || !optional(answer, "dojoLevel", level, -1)
        || !optional(answer, "dojoLevelStepCount", stepCount, 0) || !optional(answer, "isOutOfTerm", outOfTerm, 1)
        || !playerlists::readDojoRankingList(answer, "dojoLevelRankingList", ranking)
        || !playerlists::readDojoRankingList(answer, "preDojoLevelRankingList", preRanking)
        || !readList(answer, "dojoLevelRecordList", records, present,
            [](const rapidjson::Value& e, DojoRecordData& r) {
                std::string eventId, userName;
                int32_t dojoLevel = 0, pictureId = 0, pictureIdFlg = 0, titleId = 0;
                int64_t recordDate = 0;
                if (!required(e, "eventId", eventId) || !required(e, "dojoLevel", dojoLevel)
                    || !required(e, "userName", userName) || !required(e, "pictureId", pictureId)
                    || !optional(e, "pictureIdFlg", pictureIdFlg, 0) || !required(e, "titleId", titleId)
                    || !required(e, "recordDate", recordDate))
                    return false;
                r.setEventId(eventId);
                r.setDojoLevel(dojoLevel);
                r.setUserName(userName);
                r.setPictureId(pictureId);
                r.setPictureIdFlg(pictureIdFlg);
                r.setTitleId(titleId);
                r.setRecordDate(recordDate);
                return true;
            })
        || !readList(answer, "dojoLevelResultList", results, present, [](const rapidjson::Value& e, Result& r) {
               bool rewardsPresent = false;
               return required(e, "eventId", r.result.eventId) && required(e, "dojoLevel", r.result.dojoLevel)
                   && required(e, "userName", r.result.userName) && required(e, "pictureId", r.result.pictureId)
                   && optional(e, "pictureIdFlg", r.result.pictureIdFlg, 0) && required(e, "titleId", r.result.titleId)
                   && required(e, "rank", r.result.rank)
                   && readList(e, "dojoLevelRankingRewardList", r.rewards, rewardsPresent,
                       [](const rapidjson::Value& x, Reward& w) {
                           return required(x, "commodityId", w.commodityId) && required(x, "amount", w.amount)
                               && required(x, "paramId", w.paramId);
                       });
           }))
        return false;
    if (!state())
        return true;
    DojoInfo* dojo = state()->getDojoInfo();
    // Both level fields take the same value, so after an answer there is no difference between the
    // previous and the current level. With dojoLevel 12, both become 12.
    dojo->dojoLevel = level;
    dojo->preDojoLevel = level;
    dojo->dojoLevelStepCount = stepCount;
    dojo->isOutOfTerm = outOfTerm;
    dojo->setRankingList(ranking);
    dojo->setPreRankingList(preRanking);
    // The records are moved out, so the local vector must not be read after this call.
    dojo->setRecordList(std::move(records));
    // A season without a result (or without a reward) shows none: the last one is not kept.
    dojo->clearSeasonResult();
    // Each result is set before its own rewards. With an empty result list the loop does nothing
    // and the season result stays cleared.
    for (const Result& item : results) {
        const DojoSeasonResult& r = item.result;
        dojo->setSeasonResult(true, r.eventId, r.dojoLevel, r.userName, r.pictureId, r.pictureIdFlg, r.titleId, r.rank);
        for (const Reward& reward : item.rewards)
            dojo->setSeasonReward(reward.commodityId, reward.amount, reward.paramId);
    }
    return true;
}

bool HttpInfo::receiveGetCraftInfo(const rapidjson::Value& answer)
{
    int32_t dispStatus = 0, teamId = 0, preLevel = 0, level = 0, teamCraftCount = 0;
    // All three parts are parsed before any is applied, so one bad part leaves the stored craft
    // info as it was. A ranking row without its rank, for example, also keeps the new team and
    // items from being stored.
    const Reader team = readCraftTeamPlayers(answer);
    const Reader items = readCraftItems(answer);
    const Reader lists = readCraftLists(answer);
    if (!optional(answer, "dispStatus", dispStatus, 0) || !optional(answer, "teamId", teamId, 0)
        || !optional(answer, "preDeliverablesLevel", preLevel, 0) || !optional(answer, "deliverablesLevel", level, 0)
        || !optional(answer, "teamCraftCount", teamCraftCount, 0) || !team || !items || !lists)
        return false;
    // This has to stay ahead of the assignments and the three closures, which use state()
    // unchecked.
    if (!state())
        return true;
    CraftInfo* craft = state()->getCraftInfo();
    craft->dispStatus = dispStatus;
    craft->teamId = teamId;
    craft->preDeliverablesLevel = preLevel;
    craft->deliverablesLevel = level;
    craft->teamCraftCount = teamCraftCount;
    team();
    items();
    lists();
    return true;
}

// Updates the two help values along with the team. The remaining craft info, such as items and
// rankings, keeps its values from the last full answer.
bool HttpInfo::receiveGetCraftHelpInfo(const rapidjson::Value& answer)
{
    int32_t helpPlayerCount = 0, helpBoostValue = 0;
    const Reader team = readCraftTeamPlayers(answer);
    if (!optional(answer, "helpPlayerCount", helpPlayerCount, 0)
        || !optional(answer, "helpBoostValue", helpBoostValue, 0) || !team)
        return false;
    if (!state())
        return true;
    state()->getCraftInfo()->helpPlayerCount = helpPlayerCount;
    state()->getCraftInfo()->helpBoostValue = helpBoostValue;
    team();
    return true;
}

bool HttpInfo::receiveCraftItemExchange(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readCraftItems(answer) });
}

// The answer is read as a complete team list, so sending help to one player refreshes the entries
// of the whole team.
bool HttpInfo::receiveSendCraftHelp(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readCraftTeamPlayers(answer) });
}

bool HttpInfo::receiveInviteDataListData(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readInviteDataList(answer) });
}

// Returns a Reader instead of storing directly, so the invitation list can be checked and applied
// together with other parts of an answer.
playerlists::Reader playerlists::readInviteDataList(const rapidjson::Value& answer)
{
    // Holds one parsed invitation block. Blocks are collected first because the closure clears the
    // stored invitations, which must not happen for an answer that later turns out to be
    // malformed.
    struct Element {
        std::string eventId;
        int32_t inviteCount = 0;
        std::vector<InvitePlayerData> players;
        std::vector<AchievementRewardData> rewards;
    };
    std::vector<Element> elements;
    bool present = false;
    if (!readList(answer, "inviteDataList", elements, present, [](const rapidjson::Value& e, Element& r) {
            bool listed = false;
            // Within a player, pictureIdFlg is the one member that may be missing; it then becomes
            // 0. Any other gap, in a player or a reward, rejects the complete invitation list.
            return required(e, "eventId", r.eventId) && required(e, "inviteCount", r.inviteCount)
                && readList(e, "invitePlayerList", r.players, listed,
                    [](const rapidjson::Value& p, InvitePlayerData& d) {
                        return required(p, "playerId", d.playerId) && required(p, "playerName", d.playerName)
                            && required(p, "pictureId", d.pictureId) && optional(p, "pictureIdFlg", d.pictureIdFlg, 0)
                            && required(p, "titleId", d.titleId) && required(p, "friendStatus", d.friendStatus)
                            && required(p, "commodityId", d.commodityId) && required(p, "paramId", d.paramId)
                            && required(p, "amount", d.amount) && required(p, "inviteCount", d.inviteCount);
                    })
                && readList(e, "achievementRewardList", r.rewards, listed,
                    [](const rapidjson::Value& a, AchievementRewardData& d) {
                        return required(a, "inviteCount", d.inviteCount) && required(a, "commodityId", d.commodityId)
                            && required(a, "paramId", d.paramId) && required(a, "amount", d.amount);
                    });
        }))
        return {};
    // With blocks (A, 2) and (B, 5) the stored event id ends as B and the count as 5, while the
    // players and rewards of both are handed over. With no blocks, clearInviteData is the sole
    // call made.
    return [elements = std::move(elements)] {
        FriendInviteInfo* info = state()->getFriendInviteInfo();
        // The invited players of every element merge by their count; the id and count are the last one's.
        info->clearInviteData();
        for (const Element& element : elements) {
            info->setEventId(element.eventId);
            info->setInviteCount(element.inviteCount);
            for (const InvitePlayerData& player : element.players)
                info->setInvitePlayerData(player);
            for (const AchievementRewardData& reward : element.rewards)
                info->setAchievementRewardData(reward);
        }
    };
}

// --- Fest ranking readers ------------------------------------------------------------------------

namespace {

// Holds one term of the ranking answer until everything has parsed; receiveFestRanking then copies
// it into the FestData for that term id.
struct FestTerm {
    int32_t fesTermId = 0, fixFlag = 0, myRank = 0;
    std::vector<FestRankingData> ranking;
    std::vector<FestGetRewardData> rewards;
};

// Reads the same list at two depths: inside each term element for the full ranking, and at the top
// level of a fest result.
bool readFestRanking(const rapidjson::Value& element, std::vector<FestRankingData>& out)
{
    bool present = false;
    return readList(element, "fesRankingList", out, present, [](const rapidjson::Value& e, FestRankingData& r) {
        return required(e, "playerId", r.playerId) && required(e, "rank", r.rank) && required(e, "score", r.score)
            && optional(e, "status", r.status, 0);
    });
}

// "fesPlayerList": players are added or updated, never removed.
Reader readFestPlayers(const rapidjson::Value& answer)
{
    std::vector<FriendData> players;
    bool present = false;
    if (!readList(answer, "fesPlayerList", players, present, [](const rapidjson::Value& e, FriendData& r) {
            return playerlists::readFriend(e, r, playerlists::SummaryForm::FestPlayer);
        }))
        return {};
    // The map is not cleared because several lists of one answer feed it: each point block brings
    // its own players and the top level adds more. An id already there gets a new object, so older
    // pointers to that player must not be kept.
    return [players] {
        auto& map = state()->getEventInfo()->festPlayers;
        for (const FriendData& player : players)
            map[player.getPlayerId()] = std::make_unique<FriendData>(player);
    };
}

// Splits reading from storing, so the bonus can be parsed together with the other members and
// applied once they all succeed. A missing member is stored as 0 and overwrites the earlier value.
struct ScoreBonus {
    int32_t point = 0, balloons = 0;
    int64_t checkDate = 0;
    bool read(const rapidjson::Value& answer)
    {
        // The template argument is spelled out because the date is 64 bits wide while the literal
        // 0 is an int.
        return optional(answer, "scoreBonusPoint", point, 0)
            && optional<int64_t>(answer, "scoreBonusPointCheckDate", checkDate, 0)
            && optional(answer, "balloonBonusCount", balloons, 0);
    }
    void apply(EventInfo& events) const
    {
        events.scoreBonusPoint = point;
        events.scoreBonusPointCheckDate = checkDate;
        events.balloonBonusCount = balloons;
    }
};

// Parses one point ranking together with its players. The closure adds rows without clearing the
// stored list; the caller does that, because a full ranking answer applies several of these
// closures to the same list.
Reader readFestPointRanking(const rapidjson::Value& value)
{
    std::vector<FestPointRankingData> rows;
    bool present = false;
    const Reader players = readFestPlayers(value);
    if (!players
        || !readList(
            value, "fesPointRankingList", rows, present, [](const rapidjson::Value& e, FestPointRankingData& r) {
                return required(e, "playerId", r.playerId) && required(e, "rank", r.rank)
                    && required(e, "fesPoint", r.fesPoint);
            }))
        return {};
    // The event is posted last, after both the rows and their players are stored, so a listener
    // can look up the players the rows refer to. It is posted once per closure run: an answer with
    // three blocks posts it three times.
    return [rows, players] {
        EventInfo* events = state()->getEventInfo();
        for (const FestPointRankingData& row : rows)
            events->setFestPointRankingData(row);
        players();
        post("event_UpdateFestPointRanking");
    };
}

} // namespace

bool HttpInfo::receiveFestRanking(const rapidjson::Value& answer)
{
    ScoreBonus bonus;
    std::vector<FestTerm> terms;
    // Stores the block's parsed ranking as a closure that has not run yet, so a fault in a later
    // block still leaves the stored data alone.
    struct PointBlock {
        Reader ranking;
        std::vector<RewardData> rewards;
    };
    std::vector<PointBlock> points;
    bool present = false;
    const Reader players = readFestPlayers(answer);
    if (!bonus.read(answer) || !players
        || !readList(answer, "fesDataList", terms, present,
            [](const rapidjson::Value& e, FestTerm& r) {
                bool listed = false;
                return required(e, "fesTermId", r.fesTermId) && required(e, "fixFlag", r.fixFlag)
                    && required(e, "myRank", r.myRank) && readFestRanking(e, r.ranking)
                    && readList(
                        e, "fesGetRewardList", r.rewards, listed, [](const rapidjson::Value& x, FestGetRewardData& d) {
                            return required(x, "rewardType", d.rewardType) && required(x, "commodityId", d.commodityId)
                                && required(x, "paramId", d.paramId) && required(x, "amount", d.amount);
                        });
            })
        || !readList(answer, "fesPointRankingDataList", points, present, [](const rapidjson::Value& e, PointBlock& r) {
               bool listed = false;
               // A malformed player or row list inside the block yields an empty Reader, which
               // fails this element and through it the whole answer.
               r.ranking = readFestPointRanking(e);
               return r.ranking
                   && readList(e, "fesPointRankingGetRewardList", r.rewards, listed,
                       [](const rapidjson::Value& x, RewardData& d) {
                           return required(x, "commodityId", d.commodityId) && required(x, "paramId", d.paramId)
                               && required(x, "amount", d.amount);
                       });
           }))
        return false;
    if (!state())
        return true;
    EventInfo* events = state()->getEventInfo();
    // Old terms are dropped first, so terms absent from the answer do not survive. If a term id
    // comes twice, both rows share one FestData and the later fixFlag and myRank win: myRank 10
    // followed by 8 leaves 8.
    events->clearFestData();
    bonus.apply(*events);
    for (const FestTerm& term : terms) {
        FestData& data = events->getOrAddFestData(term.fesTermId);
        data.fixFlag = term.fixFlag;
        data.myRank = term.myRank;
        for (const FestRankingData& row : term.ranking)
            data.setRankingData(row);
        for (const FestGetRewardData& row : term.rewards)
            data.addGetRewardData(row);
    }
    // Cleared once before the loop, not inside it, because every block appends to both lists;
    // clearing per block would keep the last block alone.
    events->festPointRankingList.clear();
    events->festPointRankingGetRewardList.clear();
    for (const PointBlock& block : points) {
        block.ranking();
        events->festPointRankingGetRewardList.insert(
            events->festPointRankingGetRewardList.end(), block.rewards.begin(), block.rewards.end());
    }
    // Runs after the blocks, so for a player listed in both places the top-level entry is the one
    // that stays.
    players();
    post("event_UpdateFestRanking");
    return true;
}

bool HttpInfo::receiveFestPointRanking(const rapidjson::Value& answer)
{
    const Reader ranking = readFestPointRanking(answer);
    if (!ranking)
        return false;
    if (!state())
        return true;
    // The old rows go only after the new ones have parsed and a state exists. The list of point
    // ranking rewards is left alone, as this answer is not read for rewards.
    state()->getEventInfo()->festPointRankingList.clear();
    ranking();
    return true;
}

bool HttpInfo::receiveFestResult(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readFestResult(answer) });
}

// A missing fesTermId means term 1, and missing ranks become 0. The ranking rows are read from the
// top level of the answer, not from a list of terms.
Reader playerlists::readFestResult(const rapidjson::Value& answer)
{
    int32_t preRank = 0, nowRank = 0, termId = 1;
    std::vector<FestRankingData> ranking;
    ScoreBonus bonus;
    const Reader players = readFestPlayers(answer);
    if (!optional(answer, "preRank", preRank, 0) || !optional(answer, "nowRank", nowRank, 0)
        || !optional(answer, "fesTermId", termId, 1) || !readFestRanking(answer, ranking) || !players
        || !bonus.read(answer))
        return {};
    // Updates a single term and leaves the others in place, unlike the full ranking answer, which
    // clears them all. With preRank 12, nowRank 9 and no term id, festPreRank becomes 12, and both
    // festNowRank and the myRank of term 1 become 9.
    return [=] {
        EventInfo* events = state()->getEventInfo();
        events->festPreRank = preRank;
        events->festNowRank = nowRank;
        FestData& term = events->getOrAddFestData(termId);
        term.myRank = nowRank;
        // The rows of this term are replaced, while its fixFlag and rewards are not written here
        // and keep what an earlier ranking answer set.
        term.rankingList.clear();
        for (const FestRankingData& row : ranking)
            term.setRankingData(row);
        players();
        bonus.apply(*events);
    };
}
