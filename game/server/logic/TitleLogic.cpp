// Titles.
#include "game/server/logic/TitleLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"

using namespace serverlogic;

namespace {

// True when the title was new.
bool giveTitle(InsideServer& server, std::int32_t titleId)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // A player holds a title at most once: an owned id returns here before any row or new-title
    // mark is added.
    if (findFirst(database.playerTitleList, [&](const auto& row) { return row.titleId == titleId; }))
        return false;
    auto title = std::make_unique<ServerPlayerTitleEntity>();
    title->playerId = accountPlayerId(database);
    title->titleId = titleId;
    database.playerTitleList.push_back(std::move(title));
    // Only a title added just now reaches this set, so repeated grants never mark an owned one as
    // new.
    database.newlyAcquiredTitleIds.insert(titleId);
    return true;
}

} // namespace

// Scans the whole title table on each call. With targets 10 and 50, a count of 60 tries both;
// giveTitle passes over the owned ones, so callers can send the running total again.
void TitleLogic::addTitle(std::int32_t type, std::int64_t count)
{
    for (const auto& [titleId, title] : _server->getMasterData().getTables().titleMasts) {
        if (title->type == type && title->target <= count)
            giveTitle(*_server, titleId);
    }
}

void TitleLogic::addTitleSilently(std::int32_t titleId)
{
    giveTitle(*_server, titleId);
}

bool TitleLogic::grantTitle(std::int32_t titleId, std::int32_t giftType)
{
    if (giveTitle(*_server, titleId))
        return true;
    // Reached only for an owned title. The badge update follows the send, so it runs with the gift
    // already sent.
    _server->getPlayerLogic().sendGift(512, 35, giftType);
    _server->getPlayerBadgeLogic().updateGiftBadge();
    return false;
}
