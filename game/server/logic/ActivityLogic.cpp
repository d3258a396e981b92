// Character activity: tickets, the lineup and exchanged rewards.
#include "game/server/logic/ActivityLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/TitleLogic.h"

#include <rapidjson/document.h>

#include <algorithm>

using namespace serverlogic;

namespace {

// Tops up the player's activity tickets, writes the exchange lineup and hands out the goods of a
// chosen row. All state lies in the player database and master data reached through _server. Most
// goods go to the gift box, which ties the two main paths together: the lineup counts level items
// from the gift box through countGifts, while puzzle items and characters count there once
// received. Granting neither charges tickets nor records the exchange, so the caller has to do
// both.
constexpr std::int32_t kGiftType = 53;

// The lineup and the grant both branch on this test, so an id added here changes how it is counted
// as well as how it is given.
bool isLevelItem(std::int32_t id)
{
    return id == 621 || id == 631 || id == 632 || id == 633;
}

bool isPuzzleItem(std::int32_t id)
{
    return (id >= 301 && id <= 304) || (id >= 401 && id <= 403) || id == 2101;
}

// A free-item reward id: item id x 100 + minutes.
bool decodeFreeItem(std::int32_t id, std::int32_t& item, std::int32_t& minutes)
{
    // 30115 gives item 301 and 15 minutes; 30110 is turned down because 10 is not a known length.
    // Both outputs are written even on false, so use them only after a true result.
    item = id / 100;
    minutes = id % 100;
    const bool itemKnown = (item >= 301 && item <= 304) || (item >= 401 && item <= 403);
    return itemKnown && (minutes == 5 || minutes == 15 || minutes == 30 || minutes == 60);
}

} // namespace

void ActivityLogic::addActivityTickets(std::int32_t count)
{
    if (count <= 0)
        return;
    // No record is created here: without a ticket row for kActivityId the tickets are dropped
    // silently.
    auto* ticket = findFirst(_server->getPlayerDatabase().playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == kActivityId; });
    if (ticket)
        ticket->ticketCount = saturatingAdd(ticket->ticketCount, count);
}

std::int64_t ActivityLogic::getActivityExpireDate(std::int64_t nowSeconds)
{
    // Takes seconds and returns milliseconds: 1700000000 becomes 2015360000 seconds, then
    // 2015360000000.
    return (nowSeconds + kExpirySpanSeconds) * 1000;
}

std::int64_t ActivityLogic::countGifts(std::int32_t commodityId, std::int32_t mapId)
{
    // Summed in 64 bits so that many gifts cannot overflow; the lineup clamps the result when it
    // writes it.
    std::int64_t sum = 0;
    for (const auto& gift : _server->getPlayerDatabase().playerGiftboxList)
        if (gift->commodityId == commodityId && gift->mapId == mapId)
            sum += gift->number;
    return sum;
}

void ActivityLogic::writeActivityLineup(rapidjson::Document& doc, std::int32_t activityId, rapidjson::Value& out)
{
    auto& allocator = doc.GetAllocator();
    // Set before the lookup, so an activity without rows still answers with an empty array.
    out.SetArray();
    const MastList<QuroActivityMast>* rows = _server->getMasterData().getQuroActivityMast(activityId);
    if (!rows)
        return;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& row : *rows) {
        // The pair is the key because one commodity, such as 801, can stand in several rows with
        // different paramId values. No record means nothing exchanged yet.
        const auto* exchange = findLast(database.playerQuroActivityInfoList,
            [&](const auto& info) { return info.commodityId == row->commodityId && info.paramId == row->paramId; });
        const std::int32_t exchanged = exchange ? exchange->exchangeCount : 0;
        std::int64_t own = 0;
        if (isLevelItem(row->commodityId)) {
            own = countGifts(row->commodityId, 0);
        } else if (isPuzzleItem(row->commodityId)) {
            // What the stage dialog offers to take into a play: one still waiting in the gift box
            // is not held until it is received, and counted here it read one more than there.
            const auto* item = findFirst(
                database.playerItemList, [&](const auto& held) { return held.commodityId == row->commodityId; });
            own = item ? item->number : 0;
        } else if (row->commodityId == 801) {
            // A character waiting in the gift box is not in the collection yet.
            const bool owned
                = findFirst(database.playerQuroList, [&](const auto& quro) { return quro.quroId == row->paramId; });
            own = owned ? 1 : 0;
        } else if (const ServerPlayerEntity* player = database.player.get(); player && row->commodityId == 511) {
            // The coins and rubies the header shows beside the row; a count of 0 there read as wrong.
            // The free coins are a share of the coins, not more of them.
            own = player->coin;
        } else if (player && row->commodityId == 512) {
            // The player pointer comes from the condition of the 511 branch and is still in scope
            // here. Without a player both counts stay 0.
            own = std::max(0, _server->getPlayerLogic().getRuby(*player, 1));
        }
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", row->commodityId, allocator);
        entry.AddMember("paramId", row->paramId, allocator);
        // A limitCount of 0 means no limit and is sent as -1. With a limit of 5 and 2 exchanged, 3
        // are left.
        entry.AddMember("availableCount",
            row->limitCount != 0 ? clampToInt32(static_cast<std::int64_t>(row->limitCount) - exchanged) : -1,
            allocator);
        entry.AddMember("ticketCost", row->ticketCost, allocator);
        entry.AddMember("ownCount", clampToInt32(own), allocator);
        entry.AddMember("dispOrder", row->dispOrder, allocator);
        out.PushBack(entry, allocator);
    }
}

// The commodity id picks the way of granting, and an id no branch knows grants nothing and reports
// nothing. The count matters just for the gift box branches; clover, titles, pictures and timed
// items ignore it.
void ActivityLogic::grantActivityReward(const QuroActivityMast& row, std::int32_t count)
{
    PlayerLogic& players = _server->getPlayerLogic();
    PlayerBadgeLogic& badge = _server->getPlayerBadgeLogic();
    const std::int32_t id = row.commodityId;
    std::int32_t item = 0;
    std::int32_t minutes = 0;
    if (id == 109 || id == 110) {
        ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
        // When the unlimited clover cannot start now, it is sent as a gift instead, so the reward
        // is not lost.
        if (player && !players.startUnlimitedClover(*player, id)) {
            players.sendGift(id, 1, 55);
            badge.updateGiftBadge();
        }
    } else if (isPuzzleItem(id) || id == 503 || id == 511 || id == 512) {
        players.addGiftbox(id, count, kGiftType, 0, 0);
        badge.updateGiftBadge();
    } else if (isLevelItem(id)) {
        // Level items get one entry per unit: a count of 3 makes three entries of 1, where puzzle
        // items get one entry of 3.
        for (std::int32_t i = 0; i < count; ++i)
            players.addGiftbox(id, 1, kGiftType, 0, 0);
        badge.updateGiftBadge();
    } else if (id == 801) {
        players.addGiftbox(801, count, kGiftType, row.paramId, -1);
        badge.updateGiftBadge();
    } else if (id == 1501) {
        _server->getTitleLogic().grantTitle(row.paramId, kGiftType);
    } else if (id == 1502) {
        _server->getProfilePictureLogic().grantProfilePicture(row.paramId, kGiftType);
    } else if (id == 8000) {
        // Fixed arguments: neither count nor paramId of the row plays a part.
        players.addSpecialStatus(1, 30, 2);
    } else if (decodeFreeItem(id, item, minutes)) {
        // Tested last; the smallest id it accepts is 30105, so it cannot clash with the ids above.
        players.addSpecialStatus(item, minutes, 1);
    }
}
