// The gift box badge.
#include "game/server/logic/PlayerBadgeLogic.h"

#include "game/server/logic/LogicSupport.h"

using namespace serverlogic;

namespace {

// Keeps the count of new gifts as a cached value in the player database, next to the record of
// when the player last looked. Reading goes through getGiftBadge, which recounts when the cached
// value is too old; updateGiftBadge recounts at once after gifts were added, and clearGiftBadge
// moves the last look to now and sets the count to 0. Without a last-look record the comparison
// time is 0.
std::int64_t lastCheck(const ServerPlayerBadgeCheckInfoEntity* record)
{
    return record ? static_cast<std::int64_t>(record->lastCheckGiftDate) : 0;
}

} // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> PlayerBadgeLogic::getBadgeCounts()
{
    const ServerPlayerDatabase& database = _server->getPlayerDatabase();
    return { { 1, getGiftBadge(database.playerBadgeCheckInfo.get(), nowMs(*_server)).count } };
}

const GiftBadgeInfo& PlayerBadgeLogic::getGiftBadge(const ServerPlayerBadgeCheckInfoEntity* record, std::int64_t time)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // The limit is inclusive: a count made at 100000 is reused up to 160000 and renewed from
    // 160001. The record is not consulted on this path, so a changed last-look date shows only
    // after a recount.
    if (database.playerGiftBadgeInfo && database.playerGiftBadgeInfo->checkDate + _cachePeriod >= time)
        return *database.playerGiftBadgeInfo;
    database.playerGiftBadgeInfo
        = std::make_unique<GiftBadgeInfo>(GiftBadgeInfo { countGiftsReceivedAfter(lastCheck(record)), time });
    // The reference points into the database and goes stale when the cached object is replaced,
    // which clearing, updating and a later recount all do.
    return *database.playerGiftBadgeInfo;
}

void PlayerBadgeLogic::clearGiftBadge()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    if (!database.playerBadgeCheckInfo)
        database.playerBadgeCheckInfo = std::make_unique<ServerPlayerBadgeCheckInfoEntity>();
    // Gifts received up to this moment stop counting, also in later recounts; resetting the cached
    // count alone would bring them back after a minute.
    database.playerBadgeCheckInfo->lastCheckGiftDate = static_cast<std::uint64_t>(nowMs(*_server));
    database.playerGiftBadgeInfo = std::make_unique<GiftBadgeInfo>(GiftBadgeInfo { 0, nowMs(*_server) });
}

void PlayerBadgeLogic::updateGiftBadge()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // Ignores the age of the cache and leaves the last-look date alone, so a gift just added shows
    // at once.
    const std::int32_t count = countGiftsReceivedAfter(lastCheck(database.playerBadgeCheckInfo.get()));
    database.playerGiftBadgeInfo = std::make_unique<GiftBadgeInfo>(GiftBadgeInfo { count, nowMs(*_server) });
}

std::int32_t PlayerBadgeLogic::countGiftsReceivedAfter(std::int64_t time)
{
    std::int32_t count = 0;
    for (const auto& gift : _server->getPlayerDatabase().playerGiftboxList)
        count += static_cast<std::int64_t>(gift->receiveDate) > time ? 1 : 0;
    return count;
}
