// The answer members several stage and mission handlers share.
#include "game/server/handlers/HandlerSupport.h"

#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"

namespace serverhandlers {

void addItemData(InsideServer& server, rapidjson::Document& answer)
{
    rapidjson::Value items;
    server.getPlayerLogic().writeItemData(items, answer);
    answer.AddMember("itemData", items, answer.GetAllocator());
}

void addBeginnerProgress(InsideServer& server, rapidjson::Document& answer, const std::vector<std::int32_t>& just)
{
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    rapidjson::Value progress;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), just, progress);
    answer.AddMember("beginnerMissionProgress", progress, answer.GetAllocator());
}

} // namespace serverhandlers
