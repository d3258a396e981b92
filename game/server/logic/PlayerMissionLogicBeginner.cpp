// Beginner missions: counting, the answer list and claims.
#include "game/server/logic/PlayerMissionLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/TitleLogic.h"

#include <rapidjson/document.h>

using namespace serverlogic;

namespace {

// Kept apart from the ids in isCountedCondition because logins skip the active check and are
// limited to one count a day.
constexpr std::int32_t kLoginCondition = 9400;

// Condition types that count only once isBeginnerMissionActive holds. A type that is neither here
// nor the login condition is dropped without touching any row.
bool isCountedCondition(std::int32_t type)
{
    return type == 600 || type == 800 || type == 820 || type == 1000 || type == 1201 || type == 1202
        || isInRange(type, 9401, 9408);
}

// Rewards paid through addCommodity. The known and batch checks both build on this set, and the
// claim picks its branch by it, so an id added here changes all three.
bool isAddedReward(std::int32_t id)
{
    return id == 101 || isInRange(id, 301, 304) || isInRange(id, 401, 403) || id == 503 || id == 511 || id == 512;
}

// One reward outside this set blocks the whole claim, and the row stays unreceived.
bool isKnownReward(std::int32_t id)
{
    return isAddedReward(id) || id == 110 || id == 111 || id == 621 || id == 1101 || id == 801 || id == 1501
        || id == 1502 || id == 270001;
}

// Narrower for batch claims: 110, 111, 801, 1501 and 1502 are absent, so a mission with one of
// them among its rewards has to be claimed on its own.
bool isBatchReward(std::int32_t id)
{
    return isAddedReward(id) || id == 621 || isInRange(id, 631, 633) || id == 1101 || id == 270001;
}

// Whether a reward will go out, so that a claim hands out all of its rewards or none.
bool canHandOut(InsideServer& server, const BeginnerMissionRewardMast& reward)
{
    const ServerMasterDataManager& master = server.getMasterData();
    if (reward.amount < 0)
        return false;
    // These ids also need a master row of one of four types; a missing row or another type refuses
    // the claim before anything is paid.
    if (isInRange(reward.commodityId, 301, 304) || isInRange(reward.commodityId, 401, 403)) {
        const CommodityMast* commodity = master.getCommodityMast(reward.commodityId);
        return commodity
            && (commodity->type == 3 || commodity->type == 4 || commodity->type == 51 || commodity->type == 71);
    }
    if (reward.commodityId != 801)
        return true;
    const QuroMast* quro = master.getQuroMast(reward.paramId);
    if (!quro)
        return false;
    const auto* owned = findFirst(
        server.getPlayerDatabase().playerQuroList, [&](const auto& row) { return row.quroId == reward.paramId; });
    // A quro that is not owned, or is still below its top skill level, can take the grant
    // directly. Past this point it is at the maximum and the claim depends on deliverFlag.
    if (!owned || owned->skillLevel < quro->maxSkillLv)
        return true;
    // For a maxed quro, flag 1 needs the master row of commodity 20 and flag 2 that of commodity
    // 10. Any other flag refuses the claim.
    if (quro->deliverFlag == 1)
        return master.getCommodityMast(20) != nullptr;
    if (quro->deliverFlag == 2)
        return master.getCommodityMast(10) != nullptr;
    return false;
}

} // namespace

// Turns true once stage 8 has a result. A row that exists with both score and star at 0 does not
// count.
bool PlayerMissionLogic::isBeginnerMissionActive()
{
    const auto* stage
        = findFirst(_server->getPlayerDatabase().playerStageList, [](const auto& row) { return row.stageId == 8; });
    return stage && (stage->score != 0 || stage->star != 0);
}

// Adds the amount to every unfinished mission of this condition type and appends to `just` the ids
// that reach their target in this call. Ids already in `just` are kept.
void PlayerMissionLogic::countBeginnerMissions(std::int32_t conditionType, std::int64_t amount, MissionIdList& just)
{
    if (amount <= 0)
        return;
    if (conditionType != kLoginCondition && (!isCountedCondition(conditionType) || !isBeginnerMissionActive()))
        return;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const std::int64_t now = nowMs(*_server);
    for (const auto& [id, mission] : _server->getMasterData().getTables().beginnerMissionMasts) {
        if (mission->missionType != conditionType)
            continue;
        const auto* progress = findFirst(database.playerBeginnerMissionProgressList,
            [&, id = id](const auto& p) { return p.beginnerMissionId == id; });
        // Finished missions are skipped here, so their updateDate stays as it was and they are not
        // reported again.
        if (progress && progress->currentCount >= mission->count)
            continue;
        // Logins count once per local day.
        if (conditionType == kLoginCondition && progress
            && _server->getDateTimeUtil().isSameDay(static_cast<std::int64_t>(progress->updateDate), now))
            continue;
        if (addBeginnerMissionProgress(id, amount, mission->count))
            just.push_back(id);
    }
}

// Finds or creates the row, then adds. True only on the call that crosses the target: with a
// target of 5, a count of 4 plus 3 is stored as 7 and returns true, and the next call returns
// false.
bool PlayerMissionLogic::addBeginnerMissionProgress(std::int32_t missionId, std::int64_t amount, std::int32_t target)
{
    if (amount <= 0)
        return false;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto* row = findFirst(
        database.playerBeginnerMissionProgressList, [&](const auto& p) { return p.beginnerMissionId == missionId; });
    if (!row) {
        auto made = std::make_unique<ServerPlayerBeginnerMissionProgressEntity>();
        made->playerId = playerRecordId(database);
        made->beginnerMissionId = missionId;
        // Taken before the move empties `made`. The list owns the entity by pointer, so `row`
        // stays valid when the list grows.
        row = made.get();
        database.playerBeginnerMissionProgressList.push_back(std::move(made));
    }
    if (row->currentCount >= target)
        return false;
    row->currentCount = saturatingAdd(row->currentCount, amount);
    // The once-a-day login check compares against this stamp, so it has to be set with each count.
    row->updateDate = static_cast<std::uint64_t>(nowMs(*_server));
    return row->currentCount >= target;
}

// Builds one entry per master mission, with zeros where no progress row exists, and changes no
// stored data.
std::vector<BeginnerMissionEntry> PlayerMissionLogic::updateBeginnerMissions()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    std::vector<BeginnerMissionEntry> list;
    bool allReceived = true;
    for (const auto& [id, mission] : _server->getMasterData().getTables().beginnerMissionMasts) {
        const auto* progress = findFirst(database.playerBeginnerMissionProgressList,
            [&, id = id](const auto& p) { return p.beginnerMissionId == id; });
        BeginnerMissionEntry entry { id, progress ? progress->currentCount : 0,
            progress ? progress->isReceivedReward : 0 };
        allReceived = allReceived && entry.isReceivedReward == 1;
        list.push_back(entry);
    }
    // The list empties only when every mission is received. With nine of ten claimed, all ten are
    // still returned.
    if (allReceived)
        list.clear();
    return list;
}

// `out` must belong to `doc`, whose allocator backs the array. `just` holds the ids reached during
// the current request and only sets the isJustAchieved flag.
void PlayerMissionLogic::writeBeginnerMissionProgress(rapidjson::Document& doc,
    const std::vector<BeginnerMissionEntry>& list, const MissionIdList& just, rapidjson::Value& out)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    for (const BeginnerMissionEntry& entry : list) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("beginnerMissionId", entry.missionId, allocator);
        item.AddMember("currentCount", entry.currentCount, allocator);
        item.AddMember("isReceivedReward", entry.isReceivedReward, allocator);
        item.AddMember("isJustAchieved", containsId(just, entry.missionId) ? 1 : 0, allocator);
        out.PushBack(item, allocator);
    }
}

void PlayerMissionLogic::receiveBeginnerMissionRewards(std::int32_t missionId, bool batch, MissionIdList& just)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerMasterDataManager& master = _server->getMasterData();
    const BeginnerMissionMast* mission = master.getBeginnerMissionMast(missionId);
    auto* row = findFirst(
        database.playerBeginnerMissionProgressList, [&](const auto& p) { return p.beginnerMissionId == missionId; });
    const MastList<BeginnerMissionRewardMast>* rewards = master.getBeginnerMissionRewardMast(missionId);
    // The null tests come first because the later ones read through those pointers. A failed check
    // returns silently with nothing changed.
    if (!mission || !row || row->currentCount < mission->count || row->isReceivedReward > 0 || !rewards
        || rewards->empty())
        return;
    // Checks all rewards before the first is paid, since the loop below has no way to take one
    // back.
    for (const auto& reward : *rewards) {
        if (!isKnownReward(reward->commodityId) || (batch && !isBatchReward(reward->commodityId))
            || !canHandOut(*_server, *reward))
            return;
    }

    PlayerLogic& players = _server->getPlayerLogic();
    bool toGiftBox = false;
    for (const auto& reward : *rewards) {
        const std::int32_t commodity = reward->commodityId;
        const std::int32_t amount = reward->amount;
        if (isAddedReward(commodity)) {
            // A refusal at the limit sends the full amount to the gift box instead.
            if (players.addCommodity(commodity, amount) == PlayerLogic::kRefusedAtLimit) {
                players.sendGift(commodity, amount, 2);
                toGiftBox = true;
            }
        } else if (commodity == 110 || commodity == 111) {
            const bool started = database.player && players.startUnlimitedClover(*database.player, commodity);
            // A clover period that starts now uses up one unit, and the rest go out as single
            // gifts. An amount of 3 sends two gifts if it started, three if not.
            for (std::int32_t i = started ? 1 : 0; i < amount; ++i)
                players.sendGift(commodity, 1, 7);
        } else if (commodity == 621 || commodity == 1101) {
            players.sendGiftWithNumber(commodity, amount, 7, 0, reward->paramId);
            toGiftBox = true;
        } else if (commodity == 801) {
            if (players.grantQuro(reward->paramId, just) == PlayerLogic::kRefusedAtLimit) {
                players.sendGift(801, amount, 2);
                toGiftBox = true;
            }
        } else if (commodity == 1501) {
            _server->getTitleLogic().addTitleSilently(reward->paramId);
        } else if (commodity == 1502) {
            _server->getProfilePictureLogic().addProfilePicture(reward->paramId);
        }
    }
    // Set after the payout; the check above then turns away a repeated claim.
    row->isReceivedReward = 1;
    // Refreshed once after the loop, however many rewards set the flag.
    if (toGiftBox)
        _server->getPlayerBadgeLogic().updateGiftBadge();
}
