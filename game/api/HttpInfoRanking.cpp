// Stage score rankings of every mode and the event item-use ranking.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/LoginState.h"
#include "game/api/StageInfo.h"
#include "game/api/WorldRecordPlayerData.h"

#include <algorithm>

using httpjson::addInt;
using httpjson::addString;
using httpjson::readList;
using httpjson::required;

namespace {

// A record holder as read from an answer. The score sits beside the summary because readSummary
// writes it through a separate pointer.
struct Holder {
    SimplePlayerData player;
    int32_t score = 0;
};

// Reads one list of record holders, in the RecordHolder form of the summary. The presence flag is
// not passed on, so callers see only whether the list was well formed and what it held.
bool readHolders(const rapidjson::Value& answer, const char* member, std::vector<Holder>& out)
{
    bool present = false;
    return readList(answer, member, out, present, [](const rapidjson::Value& e, Holder& r) {
        return playerlists::readSummary(e, r.player, playerlists::SummaryForm::RecordHolder, &r.score);
    });
}

// Each holder replaces the one before: the last is kept.
std::unique_ptr<WorldRecordPlayerData> lastHolder(const std::vector<Holder>& holders)
{
    // Null stands for "no record holder". The check must come first, since back() on an empty
    // vector is undefined.
    if (holders.empty())
        return nullptr;
    const SimplePlayerData& p = holders.back().player;
    // All values come from the summary except the score, which the holder keeps itself and which
    // goes between the title id and the login days. Many neighbouring arguments are plain numbers,
    // so a swapped pair could still compile.
    return std::make_unique<WorldRecordPlayerData>(p.getPlayerId(), p.getUserName(), p.getPictureId(),
        p.getPictureIdFlg(), p.getTitleId(), holders.back().score, p.getTotalLoginDays(), p.getStageId(),
        p.getStageFlagCount(), p.getStageGreatFlagCount(), p.getStageRainbowFlagCount(), p.getMyBackgroundQuroId(),
        p.getTotalDinnerStageClearCount(), p.getTotalDinnerStageChallengeStarCount(), p.getMyQuroIdList());
}

} // namespace

void HttpInfo::reqStageScoreRanking(const Callback& callback, int32_t stageId)
{
    commonRequestProc(
        RANKING_STAGE_SCORE_RANKING, callback,
        [stageId](HttpData* data) { addInt(data->getRequest(), "stageId", stageId); }, true);
}

void HttpInfo::reqEventStageScoreRanking(const Callback& callback, int32_t eventStageId)
{
    const std::string eventId = httpplay::gameEventId();
    // Needs both the event mode and an event id. Otherwise nothing is sent and the callback gets
    // null at once, before this method returns.
    if (!httpplay::inMode(GameData::kEventMode) || eventId.empty()) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        EVENT_AREA_EVENT_STAGE_SCORE_RANKING, callback,
        [eventStageId, eventId](HttpData* data) {
            addInt(data->getRequest(), "eventStageId", eventStageId);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

void HttpInfo::reqEventItemUseRanking(const Callback& callback, const std::string& eventId)
{
    // The caller names the event here, so neither the play mode nor the current event is
    // consulted, unlike in the event stage ranking above.
    commonRequestProc(
        EVENT_EVENT_ITEM_USE_RANKING, callback,
        [eventId](HttpData* data) { addString(data->getRequest(), "eventId", eventId); }, true);
}

bool HttpInfo::receiveStageScoreRanking(const rapidjson::Value& answer)
{
    int32_t worldRank = 0;
    struct Row {
        std::string playerId;
        int32_t score = 0;
        int32_t rank = 0;
    };
    std::vector<Row> friends;
    std::vector<Holder> worldRecord, monthlyBest;
    bool present = false;
    ClientState* state = ClientState::getInstance();
    // The monthly record is read only while this switch is on. With it off the list stays empty,
    // even if the answer carries one, and the stored monthly holder becomes null further down.
    const bool monthly = ConfigInfo::getInstance()->isOn("MONTHLY_BEST");
    // Everything is read into locals first, and the chain stops at the first malformed part. A bad
    // monthly list therefore leaves the world rank and the friends' rows as they were.
    if (!required(answer, "worldRank", worldRank)
        || !readList(answer, "friendRanking", friends, present,
            [](const rapidjson::Value& e, Row& r) {
                return required(e, "playerId", r.playerId) && required(e, "score", r.score)
                    && required(e, "rank", r.rank);
            })
        || !readHolders(answer, "worldRecordPlayer", worldRecord)
        || (monthly && !readHolders(answer, "monthlyBestScorePlayer", monthlyBest)))
        return false;
    if (!state)
        return true;
    StageInfo* stages = state->getStageInfo();
    stages->setWorldRank(worldRank);
    // Cleared before the rows are added, so friends ranked on the stage viewed before do not show
    // up on this one.
    stages->clearRankingList();
    for (const Row& row : friends)
        stages->addScoreRankData(row.playerId, row.score, row.rank);
    // Both holders are assigned on every good answer. An empty list sets null, which removes the
    // record of the stage viewed before.
    stages->worldRecordPlayer = lastHolder(worldRecord);
    stages->monthlyBestPlayer = lastHolder(monthlyBest);
    // Dispatched after the last field is set, so listeners find the rank, the rows and both
    // holders from the same answer.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateRanking");
    return true;
}

bool HttpInfo::receiveEventItemUseRanking(const rapidjson::Value& answer)
{
    std::vector<ItemUseRankData> ranking;
    std::vector<RewardData> rewards;
    std::vector<FriendData> team;
    bool present = false;
    // The three lists stand or fall together: a bad reward or team member also keeps the new
    // ranking from being stored.
    if (!readList(answer, "useItemCntRankingList", ranking, present,
            [](const rapidjson::Value& e, ItemUseRankData& r) {
                return required(e, "playerId", r.playerId) && required(e, "rank", r.rank)
                    && required(e, "useItemCnt", r.useItemCnt);
            })
        || !readList(answer, "useItemGetRewardList", rewards, present,
            [](const rapidjson::Value& e, RewardData& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
                    && required(e, "amount", r.amount);
            })
        || !readList(answer, "useItemTeamPlayerList", team, present, [](const rapidjson::Value& e, FriendData& r) {
               return playerlists::readFriend(e, r, playerlists::SummaryForm::TeamMember);
           }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    const std::string& me = state->getLoginState()->playerId;
    // Rank first; on equal rank the player's own row, then the ids byte-wise.
    std::sort(ranking.begin(), ranking.end(), [&me](const ItemUseRankData& a, const ItemUseRankData& b) {
        // With "z" as the player's id, the rows (2, "x"), (2, "z") and (1, "b") end up as "b",
        // "z", "x": the better rank leads, then the own row comes before its equals.
        if (a.rank != b.rank)
            return a.rank < b.rank;
        const bool aMine = a.playerId == me;
        const bool bMine = b.playerId == me;
        // Only a difference decides here. If both rows are the player's own, the id comparison
        // below yields false both ways, which keeps the order valid for std::sort.
        if (aMine != bMine)
            return aMine;
        return a.playerId < b.playerId;
    });
    EventInfo* events = state->getEventInfo();
    events->itemUseRanking = std::move(ranking);
    events->itemUseRewards = std::move(rewards);
    // The team is rebuilt from nothing, so members who have left do not stay behind.
    events->itemUseTeam.clear();
    // The members are keyed by player id, each holding its own copy. If an id appears twice in the
    // answer, the later entry replaces the earlier one.
    for (const FriendData& member : team)
        events->itemUseTeam[member.getPlayerId()] = std::make_unique<FriendData>(member);
    return true;
}
