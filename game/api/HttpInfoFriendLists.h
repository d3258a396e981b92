// Private to the API client: the readers of the friend, player-summary and notice lists that
// several answers carry. As the player-list readers, each checks its whole list and gives back
// the step that applies it, or an empty function when the list is malformed.
#pragma once

#include "game/api/HttpInfoPlayerLists.h"

#include <rapidjson/fwd.h>

#include <cstdint>
#include <vector>

#include "game/api/DojoInfo.h"

class FriendData;
class SimplePlayerData;

namespace playerlists {

// The member sets of the player summaries in the answers.
enum class SummaryForm {
    Friend, // friend lists: the friend fields, "onBridgeFlag"
    Offer, // friend offers: "onBridgeFlag", "offerDate"
    Recommend, // recommendations and search results: "onBridgeFlag"
    RecordHolder, // ranking record holders: "score", no "onBridgeFlag"
    TeamMember, // event team members: "friendStatus", "deleteAccountFlag", no "onBridgeFlag"
    ClearKeeper, // gogo clear keepers: "serialClearCount" (as the score), no "onBridgeFlag"
    FestPlayer, // fest players: "friendStatus" (-1), "deleteAccountFlag", no "onBridgeFlag", no rank
};

// Reads one summary; score receives "score" of record holders or "serialClearCount" of clear
// keepers. False when malformed.
bool readSummary(const rapidjson::Value& element, SimplePlayerData& out, SummaryForm form, int32_t* score = nullptr);
// Reads the friend members on top of the summary.
bool readFriend(const rapidjson::Value& element, FriendData& out, SummaryForm form);
// The character ids of "myQuroIdList": objects without an int "quroId" are skipped; a member
// that is no array is malformed.
bool readQuroIdList(const rapidjson::Value& element, std::vector<int32_t>& out);

Reader readFriendList(const rapidjson::Value& answer, bool eventFriendsOnly);
Reader readStageOvertakeBrag(const rapidjson::Value& answer);
Reader readScoreOverTake(const rapidjson::Value& answer);
Reader readGreatDoduzudaShopList(const rapidjson::Value& answer);
Reader readClearCpEventRewardList(const rapidjson::Value& answer);
// The invitations of each event ("inviteDataList"), replacing those held.
Reader readInviteDataList(const rapidjson::Value& answer);
// The fest stage result's ranks, term ranking, players and score bonus.
Reader readFestResult(const rapidjson::Value& answer);
// A dojo ranking ("dojoLevelRankingList" or "preDojoLevelRankingList"): each player's profile
// with the rank and level; absent reads as empty.
bool readDojoRankingList(const rapidjson::Value& answer, const char* member, std::vector<DojoInfo::RankingEntry>& out);
// The map-pouch contents of a normal stage result.
Reader readMapPouchGetData(const rapidjson::Value& answer);

} // namespace playerlists
