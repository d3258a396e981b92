// The next normal map opened for the player, and the debug path that marks every tutorial done.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;

namespace {

// The mission condition that is counted once for each map opened.
constexpr std::int32_t kMapUnlockCondition = 9401;
constexpr std::int32_t kTutorialDone = 9;
// The one unlock type that is charged here; types 1, 3 and 4 are accepted without a payment in
// this handler.
constexpr std::int32_t kRubyUnlock = 2;
constexpr std::int32_t kRubyUnlockCommodity = 2000;

} // namespace

// Each check that can refuse the request comes before the handler's own first change, the payment.
// A new check belongs above it too, or a refused request could cost the player rubies.
bool handleMapUnlockMapUnlock(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!checkedjson::hasInt(request, "mapId") || !checkedjson::hasInt(request, "unlockType"))
        return fail(answer, kBadRequest);
    const std::int32_t mapId = checkedjson::getInt(request, "mapId");
    const std::int32_t unlockType = checkedjson::getInt(request, "unlockType");
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    // Maps open strictly one after another: with map 4 as the last one opened, only 5 passes.
    // Repeating that request fails, since 5 is then the last one, so it can't be charged twice.
    // The sum is made in 64 bits because adding 1 to the largest 32-bit id would overflow.
    if (mapId <= 0 || unlockType < 1 || unlockType > 4
        || static_cast<std::int64_t>(mapId) != static_cast<std::int64_t>(player.lastUnlockedNormalMapId) + 1)
        return fail(answer, kBadRequest);
    // Only a normal map of the master data can be opened: past the last one there is nothing.
    const MapMast* map = server.getMasterData().getMapMast(mapId);
    // Being next in number is not enough: a row of another map type is refused as well.
    if (!map || map->mapType != 0)
        return fail(answer, kBadRequest);
    // The client takes this price off the rubies it shows; the server takes the same, or opens nothing.
    if (unlockType == kRubyUnlock) {
        PlayerLogic& playerLogic = server.getPlayerLogic();
        const CommodityMast* price = server.getMasterData().getCommodityMast(kRubyUnlockCommodity);
        // A missing price row refuses the unlock instead of opening the map for free. The test and
        // the payment take the same row and arguments and must be changed together, so that what
        // was tested is what gets paid.
        if (!price || !playerLogic.canPayPrice(&player, price, 1, 0))
            return fail(answer, kBadRequest);
        playerLogic.payPrice(&player, price, 1, 0);
    }

    // Each raise needs both its map and the exact count before it: map 3 raises from 1, map 5 from
    // 2. A player who already has a higher count is left alone.
    if (mapId == 5 && player.myQuroCount == 2)
        server.raiseMyQuroCount(603);
    if (mapId == 3 && player.myQuroCount == 1)
        server.raiseMyQuroCount(602);
    player.lastUnlockedNormalMapId = mapId;
    // Moves on only a player who had cleared everything open so far. With stage 40 cleared and
    // progress at 40, progress becomes 41; with 39 cleared it stays at 40, which is still to be
    // played.
    if (player.clearedStageId == player.progressStageId)
        player.progressStageId += 1;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList just;
    // Must run before the progress is written below, which takes the same just list.
    missions.countBeginnerMissions(kMapUnlockCondition, 1, just);

    auto& allocator = answer.GetAllocator();
    rapidjson::Value friends(rapidjson::kArrayType);
    server.getPlayerLogic().writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("stageOverTakeBragList", emptyArray(), allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    TrialStageLogic& trials = server.getTrialStageLogic();
    // The reset comes before the write, so the answer describes the trial stages as they are after
    // it.
    trials.resetTrialStages();
    rapidjson::Value trialInfo;
    trials.writeTrialStageInfo(trialInfo, answer);
    answer.AddMember("trialStageInfoList", trialInfo, allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), just, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    if (checkedjson::getInt(request, "isOnline", 0) == 1)
        missions.writeOtomoQuroMission(answer);
    addResultCode(answer, kSuccess);
    // Saved last, so that the payment, the opened map and the mission counts go into the same
    // save.
    server.savePlayerData(server.getNow());
    return true;
}

// Goes through the tutorials of the master data, not the player's records, so tutorials the player
// never started are covered too. A second run finds the records already there and adds none.
bool handleZq2DebugClearAllTutorial(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    for (const auto& [tutorialId, row] : server.getMasterData().getTables().tutorialMasts) {
        ServerPlayerTutorialProgressEntity* record = nullptr;
        for (const auto& progress : database.playerTutorialProgressList) {
            if (progress->tutorialId == tutorialId) {
                record = progress.get();
                break;
            }
        }
        // The new record needs the player's id, so a player must exist by now. It goes straight to
        // the done status without passing through 1.
        if (!record) {
            auto made = std::make_unique<ServerPlayerTutorialProgressEntity>();
            made->playerId = database.player->playerId;
            made->tutorialId = tutorialId;
            made->status = kTutorialDone;
            database.playerTutorialProgressList.push_back(std::move(made));
        } else if (record->status == 1) {
            // Only a record at status 1 is moved on; one with any other status keeps it.
            record->status = kTutorialDone;
        }
    }
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
