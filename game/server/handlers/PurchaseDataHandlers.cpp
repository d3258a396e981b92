// The purchase history: nothing is ever sold here, so every currency the player holds is free.
#include "game/server/handlers/ServerHandlers.h"

#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;

bool handlePurchaseGetPlayerPurchaseData(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    const ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    auto& allocator = answer.GetAllocator();
    answer.AddMember("paidRuby", 0, allocator);
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    answer.AddMember("paidCoin", 0, allocator);
    answer.AddMember("freeCoin", player.freeCoin, allocator);
    addResultCode(answer, kSuccess);
    return true;
}
