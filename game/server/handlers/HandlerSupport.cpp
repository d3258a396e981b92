// The answer members and checks several stage and mission handlers share.
#include "game/server/handlers/HandlerSupport.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

namespace serverhandlers {

// Entries are appended to out one by one, so a false return can leave the entries before the bad
// one behind; out is only meaningful after true.
bool readPlayedGimmicks(const rapidjson::Value& request, std::vector<PlayedGimmick>& out)
{
    const rapidjson::Value* list = checkedjson::findMember(request, "playGimmickList");
    // A request without the list is valid and leaves out as it came, unlike a list of the wrong
    // type.
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    for (const auto& entry : list->GetArray()) {
        PlayedGimmick gimmick;
        // The object test stands first so that no member is looked up on a number or string. A
        // count of 0 passes; a count of -1 refuses the whole list, not just its entry.
        if (!entry.IsObject() || !readRequiredInt(entry, "gimmickId", gimmick.gimmickId)
            || !readRequiredInt(entry, "quroId", gimmick.quroId) || !readRequiredInt(entry, "count", gimmick.count)
            || gimmick.count < 0)
            return false;
        out.push_back(gimmick);
    }
    return true;
}

bool isBossStage(const ServerMasterDataManager& master, std::int32_t stageId)
{
    constexpr std::int32_t kBossGimmick = 99999;
    // A stage for which the master data gives no mission list counts as a stage without a boss.
    if (const auto* missions = master.getStageMissionMast(stageId))
        for (const auto& mission : *missions)
            if (mission->gimmickId == kBossGimmick)
                return true;
    return false;
}

void addItemData(InsideServer& server, rapidjson::Document& answer)
{
    rapidjson::Value items;
    server.getPlayerLogic().writeItemData(items, answer);
    // AddMember moves the value into the answer and leaves items null, so nothing may read it
    // afterwards.
    answer.AddMember("itemData", items, answer.GetAllocator());
}

void addActivityTickets(InsideServer& server, rapidjson::Document& answer)
{
    const auto* ticket = serverlogic::findFirst(server.getPlayerDatabase().playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; });
    auto& allocator = answer.GetAllocator();
    // The id follows the row, not the count: a row with 0 tickets still answers the activity's id,
    // which tells a used-up record from a missing one.
    answer.AddMember("quroActivityId", ticket ? ActivityLogic::kActivityId : 0, allocator);
    answer.AddMember("ticketCount", ticket ? ticket->ticketCount : 0, allocator);
}

void addBeginnerProgress(InsideServer& server, rapidjson::Document& answer, const std::vector<std::int32_t>& just)
{
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    rapidjson::Value progress;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), just, progress);
    answer.AddMember("beginnerMissionProgress", progress, answer.GetAllocator());
}

void addPurchaseBalances(InsideServer& server, rapidjson::Document& answer, bool withClover)
{
    // The player is dereferenced untested, so this may only be called once one exists.
    const ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    auto& allocator = answer.GetAllocator();
    if (withClover)
        answer.AddMember("clover", player.clover, allocator);
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("ruby", server.getPlayerLogic().getRuby(player, 1), allocator);
    answer.AddMember("freeCoin", player.freeCoin, allocator);
    answer.AddMember("coin", player.coin, allocator);
    answer.AddMember("unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), allocator);
}

} // namespace serverhandlers
