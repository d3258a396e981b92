// Stage rules shared by normal, trial, event, dojo and dinner plays.
#include "game/server/logic/StageLogic.h"

#include "engine/core/CCRandom.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/QuroLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace serverlogic;

namespace {

// Holds the steps around a stage play: the characters on its board, payment for items, its
// sequence number and its rewards. A lot starts from the characters in the player's slots and
// fills up from the stage's group, using the play random stream. advancePlaySeq numbers the plays,
// and the free-item caches store that number, so a later call can ask which items were free in
// that very play. Normal, event and dinner plays have separate free-item caches. Progress is kept
// in the player database and rules come from the master data; the class shows no state of its own
// here.
constexpr std::int32_t kCoinReward = 511;
constexpr std::int32_t kCloverReward = 101;
constexpr std::int32_t kMapUnlockKeyReward = 701;
constexpr std::int32_t kFreeItemStatus = 1;

// The highest stage id on the map, or -1 for a map without stages in this table.
template <class Table> std::int32_t lastStageOf(const Table& table, std::int32_t mapId)
{
    std::int32_t last = -1;
    for (const auto& [stageId, stage] : table)
        if (stage->mapId == mapId)
            last = std::max<std::int32_t>(last, stageId);
    return last;
}

bool isAvailable(const ServerMasterDataManager& master, std::int32_t quroId, std::int64_t timeMs)
{
    return QuroLogic::isDelivered(master.getQuroMast(quroId), timeMs);
}

// The sum of the rule changes' ids, or none when two rows of one type and level disagree.
template <class Rows> std::optional<std::int64_t> ruleChangeExtra(const Rows* rows)
{
    // One map from level to id for each of the types 1 to 3, so equal levels of different types do
    // not clash.
    std::map<std::int32_t, std::int32_t> levels[3];
    std::int64_t extra = 0;
    if (!rows)
        return extra;
    for (const auto& row : *rows) {
        if (row->ruleChangeType < 1 || row->ruleChangeType > 3)
            continue;
        auto& table = levels[row->ruleChangeType - 1];
        auto [found, inserted] = table.emplace(row->ruleChangeLevel, row->ruleChangeId);
        if (!inserted) {
            // A repeated row adds nothing, while a different id for the same type and level voids
            // the sum. Type 1 level 1 id 2 listed twice plus type 2 level 1 id 3 gives 5; a
            // further type 1 level 1 row with id 4 gives none.
            if (found->second != row->ruleChangeId)
                return std::nullopt;
            continue;
        }
        extra += row->ruleChangeId;
    }
    return extra;
}

// Each mission for gimmick 11 or 21 asks for one more character on the board.
template <class Rows> std::int64_t superPieceMissions(const Rows* rows)
{
    std::int64_t count = 0;
    if (rows)
        for (const auto& row : *rows)
            count += row->gimmickId == 11 || row->gimmickId == 21 ? 1 : 0;
    return count;
}

// Rebuilds the cache for one play: commodity id to play seq, both as text. Clearing first drops
// items that were free in an earlier play but no longer are. The expiry test matches
// checkStageItems, so both judge an item alike at the same instant.
void recordFreeItems(InsideServer& server, std::map<std::string, std::string>& cache, std::int64_t playSeq)
{
    cache.clear();
    const std::int64_t now = nowMs(server);
    for (const auto& status : server.getPlayerDatabase().playerSpecialStatusInfoList)
        if (status->statusType == kFreeItemStatus && static_cast<std::int64_t>(status->expireDate) >= now)
            cache[std::to_string(status->extraId)] = std::to_string(playSeq);
}

bool isFreeInCache(const std::map<std::string, std::string>& cache, std::int32_t commodityId, std::int64_t playSeq)
{
    auto found = cache.find(std::to_string(commodityId));
    // The seq must match too, so an entry left from an earlier play does not make an item free.
    return found != cache.end() && found->second == std::to_string(playSeq);
}

} // namespace

// --- Appearing characters ------------------------------------------------------------------------

std::int32_t StageLogic::lotGroupQuro(std::int32_t quroGroupId, const std::vector<std::int32_t>& list)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const MastList<QuroGroupMast>* group = master.getQuroGroupMast(quroGroupId);
    if (!group)
        return -1;
    const std::int64_t now = nowMs(*_server);
    // Characters that those already on the list pair badly with. A pair may be recorded under
    // either of its two characters, so pairsBadly also looks from the candidate's side.
    std::set<std::int32_t> badPairs;
    for (std::int32_t id : list)
        if (const auto* rows = master.getBadQuroParingMast(id))
            for (const auto& row : *rows)
                badPairs.insert(row->badParingQuroId);

    // The conditions that hold in both rounds: not on the list yet, delivered by now, and no
    // negative weight, which would spoil the running sum.
    auto baseCandidate = [&](const QuroGroupMast& row) {
        return !containsId(list, row.quroId) && isAvailable(master, row.quroId, now) && row.quroWeight >= 0;
    };
    auto pairsBadly = [&](const QuroGroupMast& row) {
        if (badPairs.count(row.quroId))
            return true;
        if (const auto* rows = master.getBadQuroParingMast(row.quroId))
            for (const auto& bad : *rows)
                if (containsId(list, bad->badParingQuroId))
                    return true;
        return false;
    };
    std::vector<const QuroGroupMast*> candidates;
    for (const auto& row : *group)
        if (baseCandidate(*row) && !pairsBadly(*row))
            candidates.push_back(row.get());
    // If bad pairs rule out everyone, the pairing rule is given up instead of the draw.
    if (candidates.empty())
        for (const auto& row : *group)
            if (baseCandidate(*row))
                candidates.push_back(row.get());
    if (candidates.empty())
        return -1;

    std::int64_t total = 0;
    for (const auto* row : candidates)
        total += row->quroWeight;
    // Happens when all weights are 0; the modulo below needs a positive total.
    if (total <= 0)
        return -1;
    // From the play stream: the lot decides the pieces of the board.
    const std::int64_t r = static_cast<std::int64_t>(engine::getPlayRandomEngine()() >> 1) % total;
    // Walks the weights until their sum passes r. Weights 10, 0 and 30 total 40: r from 0 to 9
    // takes the first and 10 to 39 the third. A weight of 0 is not picked.
    std::int64_t running = 0;
    for (const auto* row : candidates) {
        running += row->quroWeight;
        if (running > 0 && running > r)
            return row->quroId;
    }
    return -1;
}

namespace {

template <class Stage, class RuleRows, class MissionRows>
std::vector<std::int32_t> lotQuroList(
    InsideServer& server, StageLogic& logic, const Stage* stage, const RuleRows* rules, const MissionRows* missions)
{
    std::vector<std::int32_t> list;
    if (!stage)
        return list;
    // Contradictory rule changes leave the list empty, without even the player's own characters.
    const std::optional<std::int64_t> extra = ruleChangeExtra(rules);
    if (!extra)
        return list;
    for (const ServerPlayerQuroEntity* quro : server.getPlayerQuroLogic().getMyQuroList())
        list.push_back(quro->quroId);
    // The characters still to draw. A type count of 5, an extra of 1, no super piece missions and
    // 3 own characters give 3 draws; zero or less gives none.
    const std::int64_t target = static_cast<std::int64_t>(stage->quroTypeCount) + *extra + superPieceMissions(missions)
        - static_cast<std::int64_t>(list.size());
    // A master row asking for more than the group can give still ends: a failed draw uses its turn.
    const std::int64_t turns = std::min<std::int64_t>(target, 1000);
    for (std::int64_t i = 0; i < turns; ++i) {
        // The list is passed with the earlier picks in it, so each draw avoids duplicates and bad
        // pairs with them.
        const std::int32_t id = logic.lotGroupQuro(stage->quroGroupId, list);
        if (id > 0)
            list.push_back(id);
    }
    return list;
}

} // namespace

std::vector<std::int32_t> StageLogic::lotStageQuroList(std::int32_t stageId, bool dinner)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    // Rule changes and missions are read by the same stage id for dinner as for normal play; only
    // the stage row differs.
    const auto* rules = master.getStageRuleChangeMast(stageId);
    const auto* missions = master.getStageMissionMast(stageId);
    // A play starts here: its stream starts again, when seeded, from the stage and its count of plays.
    engine::restartPlayRandom(static_cast<std::uint32_t>(stageId) * 4u + (dinner ? 1u : 0u));
    if (dinner)
        return lotQuroList(*_server, *this, master.getDinnerStageMast(stageId), rules, missions);
    return lotQuroList(*_server, *this, master.getStageMast(stageId), rules, missions);
}

std::vector<std::int32_t> StageLogic::lotEventStageQuroList(std::int32_t eventStageId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    // The factor 4 leaves room for a mode in the seed: id 12 gives 48 for normal, 49 for dinner
    // and 50 for event play, so the modes do not share a stream.
    engine::restartPlayRandom(static_cast<std::uint32_t>(eventStageId) * 4u + 2u);
    return lotQuroList(*_server, *this, master.getEventStageMast(eventStageId),
        master.getEventStageRuleChangeMast(eventStageId), master.getEventStageMissionMast(eventStageId));
}

// --- Rewards -----------------------------------------------------------------------------------

void StageLogic::grantStageRewards(
    std::vector<StageReward>& rewards, std::int64_t gimmickCoin, std::int64_t skillCoin, std::int32_t mapId)
{
    // Coins earned during play are added to the stage's coin reward, so a list without one pays
    // none of them. The entry is changed in place so that the returned list shows the paid amount,
    // and the sum is capped in 64 bits before it is narrowed.
    for (StageReward& reward : rewards)
        if (reward.commodityId == kCoinReward)
            reward.amount = static_cast<std::int32_t>(
                std::min<std::int64_t>(gimmickCoin + skillCoin + reward.amount, kCoinRewardCap));

    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    bool cloverOverflow = false;
    for (const StageReward& reward : rewards) {
        if (reward.commodityId == kMapUnlockKeyReward) {
            std::int32_t held = 0;
            for (const auto& key : database.playerMapUnlockKeyList)
                held += key->mapId == mapId + 1 ? 1 : 0;
            // Tops up the keys of the next map to at most 3. With 2 held, a reward of 1 is given
            // in full (3 is below 4) and a reward of 3 is cut to 1; with 3 held nothing is added.
            const std::int32_t grant
                = held + static_cast<std::int64_t>(reward.amount) < 4 ? reward.amount : std::max(0, 3 - held);
            playerLogic.addMapUnlockKey(mapId + 1, grant, 0);
        } else if (reward.commodityId == kCoinReward) {
            playerLogic.addCoin(kCoinReward, std::min(reward.amount, kCoinRewardCap));
        } else if (reward.commodityId == kCloverReward) {
            // Tested before addClover, which changes the count the test reads.
            if (database.player
                && static_cast<std::int64_t>(database.player->clover) + reward.amount > PlayerLogic::kCloverCap)
                cloverOverflow = true;
            playerLogic.addClover(reward.amount, 5);
        } else {
            return;
        }
    }
    // Refreshed once after the loop, when the gifts are settled, instead of once for each clover
    // reward.
    if (cloverOverflow)
        _server->getPlayerBadgeLogic().updateGiftBadge();
}

// Grants the rewards as well as listing them, so it must be called once per finished play.
std::vector<StageReward> StageLogic::makeStageRewardList(
    std::int32_t stageId, std::int32_t gimmickCoin, std::int32_t rewardType, std::int32_t skillCoin, std::int32_t mapId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const MastList<StageRewardMast>* rows = master.getStageRewardMast(stageId);
    // A stage without rows of its own uses those of stage 0. The entries still carry the requested
    // stageId.
    if (!rows || rows->empty())
        rows = master.getStageRewardMast(0);
    std::vector<StageReward> rewards;
    if (rows)
        for (const auto& row : *rows)
            if (row->rewardType == rewardType)
                rewards.push_back({ stageId, row->commodityId, row->rewardType, row->amount });
    grantStageRewards(rewards, gimmickCoin, skillCoin, mapId);
    return rewards;
}

// Has no default rows to fall back on: an event stage without rewards gives an empty list and
// grants nothing, play coins included.
std::vector<StageReward> StageLogic::makeEventStageRewardList(std::int32_t eventStageId, std::int32_t gimmickCoin,
    std::int32_t rewardType, std::int32_t skillCoin, std::int32_t mapId)
{
    std::vector<StageReward> rewards;
    if (const auto* rows = _server->getMasterData().getEventStageRewardMast(eventStageId))
        for (const auto& row : *rows)
            if (row->rewardType == rewardType)
                rewards.push_back({ eventStageId, row->commodityId, row->rewardType, row->amount });
    grantStageRewards(rewards, gimmickCoin, skillCoin, mapId);
    return rewards;
}

// --- Items -------------------------------------------------------------------------------------

bool StageLogic::areStageItems(const std::vector<std::int32_t>& commodityIds)
{
    // An empty list passes, and an id without a master row fails.
    for (std::int32_t id : commodityIds) {
        const CommodityMast* commodity = _server->getMasterData().getCommodityMast(id);
        if (!commodity)
            return false;
        const int type = commodity->type;
        if (type != 3 && type != 4 && type != 51 && type != 71)
            return false;
    }
    return true;
}

namespace {

// Held items used first, then the price of the rest by price type; false for a price type a play
// cannot pay or a commodity the master data lacks.
bool stageItemCost(InsideServer& server, const std::vector<std::int32_t>& commodityIds, StageItemPayment& cost,
    std::vector<const CommodityMast*>& bought)
{
    // A working copy of the stock, so an id named twice uses two units: with one held, the first
    // is covered and the second is bought. It keeps the first entry of each commodity, the same
    // one payStageItems takes from.
    std::map<std::int32_t, std::int64_t> held;
    for (const auto& item : server.getPlayerDatabase().playerItemList)
        if (!held.count(item->commodityId))
            held[item->commodityId] = item->number;
    for (std::int32_t id : commodityIds) {
        auto found = held.find(id);
        if (found != held.end() && found->second > 0) {
            --found->second;
            continue;
        }
        const CommodityMast* commodity = server.getMasterData().getCommodityMast(id);
        if (!commodity)
            return false;
        switch (commodity->priceType) {
        case 0:
            // A negative price counts as 0, so an item cannot lower the total. Ruby and coin are
            // summed apart because they are paid apart.
            cost.ruby += std::max(0, commodity->price);
            break;
        case 10:
            cost.coin += std::max(0, commodity->price);
            break;
        // Price type 99 adds no cost, though the item still joins bought.
        case 99:
            break;
        default:
            // cost and bought may be partly filled at this point; callers drop them on false.
            return false;
        }
        bought.push_back(commodity);
    }
    return true;
}

} // namespace

// Works out the cost without changing stock or balance, so it can be asked before paying.
bool StageLogic::canPayStageItems(const std::vector<std::int32_t>& commodityIds)
{
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    StageItemPayment cost;
    std::vector<const CommodityMast*> bought;
    if (!player || !stageItemCost(*_server, commodityIds, cost, bought))
        return false;
    // Free and iOS ruby count together, added in 64 bits.
    const std::int64_t ruby = static_cast<std::int64_t>(player->freeRuby) + player->iosRuby;
    return ruby >= cost.ruby && player->coin >= cost.coin;
}

std::optional<StageItemPayment> StageLogic::payStageItems(const std::vector<std::int32_t>& commodityIds)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerEntity* player = database.player.get();
    if (!player)
        return std::nullopt;
    // The cost must be worked out before the stock is reduced below; otherwise units already taken
    // would be charged as missing.
    StageItemPayment cost;
    std::vector<const CommodityMast*> bought;
    if (!stageItemCost(*_server, commodityIds, cost, bought))
        return std::nullopt;
    // Held items are used as the list names them (the first entry of each commodity).
    for (std::int32_t id : commodityIds) {
        auto* item = findFirst(database.playerItemList, [&](const auto& row) { return row.commodityId == id; });
        if (item && item->number > 0)
            --item->number;
    }
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    const std::int64_t ruby = static_cast<std::int64_t>(player->freeRuby) + player->iosRuby;
    if (ruby < cost.ruby || player->coin < cost.coin)
        return std::nullopt;
    for (const CommodityMast* commodity : bought) {
        // Charged item by item, with the same floor of 0 as in the cost. Items of price type 99
        // match neither branch and are not charged.
        if (commodity->priceType == 10)
            playerLogic.useCoin(*player, std::max(0, commodity->price));
        else if (commodity->priceType == 0)
            playerLogic.useRuby(*player, 1, std::max(0, commodity->price));
    }
    return cost;
}

// Takes one unit of an item used during play; types other than 71 and 4 are refused. It accepts
// any entry that still has stock, so an empty first entry does not hide a later one.
bool StageLogic::useStageItem(std::int32_t commodityId, std::int32_t commodityType)
{
    if (commodityType != 71 && commodityType != 4)
        return false;
    auto* item = findFirst(_server->getPlayerDatabase().playerItemList,
        [&](const auto& row) { return row.commodityId == commodityId && row.number > 0; });
    if (!item)
        return false;
    --item->number;
    return true;
}

// Checks and pays for the items named at the start of a play. The result is 0 or an error code.
// useIds are paid from stock, coin or ruby, freeIds must be covered by a running status, and
// movieIds are checked for their type without being charged here.
std::int32_t StageLogic::payPlayItems(const std::vector<std::int32_t>& useIds,
    const std::vector<std::int32_t>& movieIds, const std::vector<std::int32_t>& freeIds, bool dailyMissionActive)
{
    constexpr std::int32_t kBadRequest = 10009;
    constexpr std::int32_t kNotFreeItem = 10040;
    // Only item commodities may be named: anything else would be bought, or counted, for nothing.
    if (!areStageItems(useIds) || !areStageItems(movieIds) || !areStageItems(freeIds))
        return kBadRequest;
    if (!useIds.empty()) {
        // Asked first because payStageItems takes held items before it compares the balance; a
        // refusal here leaves both untouched. It also proves that the player exists, which the
        // next statement relies on.
        if (!canPayStageItems(useIds))
            return kBadRequest;
        // The time of the play before this one, so this method has to run before advancePlaySeq
        // overwrites it with the present time.
        const auto previousPlayTime = static_cast<std::int64_t>(_server->getPlayerDatabase().player->lastStagePlayTime);
        const std::optional<StageItemPayment> paid = payStageItems(useIds);
        if (!paid)
            return kBadRequest;
        // Coin spending counts towards the gacha; a purchase in ruby alone does not.
        if (paid->coin > 0)
            _server->countPowerDailyGacha(clampToInt32(paid->coin), dailyMissionActive, previousPlayTime);
    }
    return checkStageItems(freeIds) ? 0 : kNotFreeItem;
}

// Each id needs a running status of type 1 whose extraId is that id: extraId 301 covers commodity
// 301. An empty list passes, and a status still counts at its very expireDate.
bool StageLogic::checkStageItems(const std::vector<std::int32_t>& commodityIds)
{
    const std::int64_t now = nowMs(*_server);
    const auto& statuses = _server->getPlayerDatabase().playerSpecialStatusInfoList;
    for (std::int32_t id : commodityIds) {
        const bool free = std::any_of(statuses.begin(), statuses.end(), [&](const auto& status) {
            return status->statusType == kFreeItemStatus && status->extraId == id
                && static_cast<std::int64_t>(status->expireDate) >= now;
        });
        if (!free)
            return false;
    }
    return true;
}

// --- Play sequence and caches ----------------------------------------------------------------------

std::int64_t StageLogic::advancePlaySeq(std::int32_t stageId)
{
    // Numbers a new play and records its stage and time. Without a player the result is -1 and
    // nothing is stored.
    ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    if (!player)
        return -1;
    const std::int64_t seq = player->lastStagePlaySeq + 1;
    player->lastStagePlayStageId = stageId;
    player->lastStagePlaySeq = seq;
    player->lastStagePlayTime = nowMs(*_server);
    return seq;
}

// Event and dojo plays share one counter, so their play numbers do not repeat across the two
// modes.
std::int64_t StageLogic::setEventStagePlaySeq(std::int32_t stageId)
{
    return advancePlaySeq(stageId);
}

std::int64_t StageLogic::setDojoStagePlaySeq(std::int32_t stageId)
{
    return advancePlaySeq(stageId);
}

// The otomo run's mark for a play, kept apart from the event one below so that the two modes do
// not overwrite each other. The clear methods set -1 for none.
std::int64_t StageLogic::getOtomoMissionPlaySeq()
{
    return _server->getPlayerDatabase().playerOtomoQuroMissionPlaySeqCache;
}

void StageLogic::setOtomoMissionPlaySeq(std::int64_t playSeq)
{
    _server->getPlayerDatabase().playerOtomoQuroMissionPlaySeqCache = playSeq;
}

void StageLogic::clearOtomoMissionPlaySeq()
{
    _server->getPlayerDatabase().playerOtomoQuroMissionPlaySeqCache = -1;
}

std::int64_t StageLogic::getEventOtomoMissionPlaySeq()
{
    return _server->getPlayerDatabase().playerOtomoQuroMissionEventPlaySeqCache;
}

void StageLogic::setEventOtomoMissionPlaySeq(std::int64_t playSeq)
{
    _server->getPlayerDatabase().playerOtomoQuroMissionEventPlaySeqCache = playSeq;
}

void StageLogic::clearEventOtomoMissionPlaySeq()
{
    _server->getPlayerDatabase().playerOtomoQuroMissionEventPlaySeqCache = -1;
}

// Replaces the whole normal-play cache, even when nothing is free now. It needs the seq of the
// play being started, since isFreeItemOfPlay later compares against exactly that number.
void StageLogic::recordFreeItemPlay(std::int64_t playSeq)
{
    recordFreeItems(*_server, _server->getPlayerDatabase().playerFreeItemPlaySeqCache, playSeq);
}

void StageLogic::recordEventFreeItemPlay(std::int64_t playSeq)
{
    recordFreeItems(*_server, _server->getPlayerDatabase().playerFreeItemEventPlaySeqCache, playSeq);
}

// Dinner has its own cache, read through isDinnerFreeItemOfPlay; the event flag of
// isFreeItemOfPlay does not reach it.
void StageLogic::recordDinnerFreeItemPlay(std::int64_t playSeq)
{
    recordFreeItems(*_server, _server->getPlayerDatabase().playerFreeItemDinnerPlaySeqCache, playSeq);
}

void StageLogic::clearFreeItemPlaySeqCache()
{
    _server->getPlayerDatabase().playerFreeItemPlaySeqCache.clear();
}

void StageLogic::clearEventFreeItemPlaySeqCache()
{
    _server->getPlayerDatabase().playerFreeItemEventPlaySeqCache.clear();
}

void StageLogic::clearDinnerFreeItemPlay()
{
    _server->getPlayerDatabase().playerFreeItemDinnerPlaySeqCache.clear();
}

bool StageLogic::isFreeItemOfPlay(std::int32_t commodityId, std::int64_t playSeq, bool event)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    return isFreeInCache(
        event ? database.playerFreeItemEventPlaySeqCache : database.playerFreeItemPlaySeqCache, commodityId, playSeq);
}

bool StageLogic::isDinnerFreeItemOfPlay(std::int32_t commodityId, std::int64_t playSeq)
{
    return isFreeInCache(_server->getPlayerDatabase().playerFreeItemDinnerPlaySeqCache, commodityId, playSeq);
}

// --- Map bounds --------------------------------------------------------------------------------------

std::int32_t StageLogic::getLastStageIdOfMap(std::int32_t mapId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const MapMast* map = master.getMapMast(mapId);
    // A map without a master row is treated as type 0 and looked up among the normal stages. Type
    // 3 selects the dinner stages and type 1 the event stages.
    const int mapType = map ? map->mapType : 0;
    if (mapType == 3)
        return lastStageOf(master.getTables().dinnerStageMasts, mapId);
    if (mapType == 1)
        return lastStageOf(master.getTables().eventStageMasts, mapId);
    return lastStageOf(master.getTables().stageMasts, mapId);
}

// The highest id among maps of type 0, or -1 if there is none above 0. writeOtomoQuroMission
// compares it with the player's newest map to see whether normal maps are left.
std::int32_t StageLogic::getLastNormalMapId()
{
    std::int32_t last = -1;
    for (const auto& [mapId, map] : _server->getMasterData().getTables().mapMasts)
        if (map->mapType == 0)
            last = std::max(last, mapId);
    return last > 0 ? last : -1;
}

std::int32_t StageLogic::getLastStageIdOfLastNormalMap()
{
    const std::int32_t mapId = getLastNormalMapId();
    // Passes -1 on, so callers have one value to test for both a missing map and a map without
    // stages.
    return mapId < 0 ? -1 : getLastStageIdOfMap(mapId);
}
