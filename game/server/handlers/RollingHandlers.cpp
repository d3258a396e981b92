// The daily rolling draw's path.
#include "game/server/handlers/ServerHandlers.h"

#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/RollingLotLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <ctime>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Given to addGiftbox as the third argument for every gift of the draw, together with the quroId
// of the result it came from.
constexpr std::int32_t kRollingGiftType = 15;

// 00:00:00 local time of the day after the one holding the time (seconds), in ms.
std::int64_t nextLocalMidnightMs(std::int64_t seconds)
{
    // One day is added first and the time of day cleared afterwards. For example, 10 June 15:20
    // becomes 11 June 15:20, and the zeroed fields then give 11 June 00:00:00.
    std::time_t time = static_cast<std::time_t>(seconds + 86400);
    std::tm fields {};
    localtime_r(&time, &fields);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // localtime_r filled this flag for the original time of day. With -1, mktime works out itself
    // whether daylight saving holds at midnight; a kept flag could shift the result by an hour on
    // a day when the clocks change.
    fields.tm_isdst = -1;
    // mktime reads the fields as local time and gives seconds. The cast comes before the
    // multiplication so that the product is formed in 64 bits.
    return static_cast<std::int64_t>(std::mktime(&fields)) * 1000;
}

} // namespace

// Checks that a draw is due, draws, and then uses the one result list three times: for the
// score-up character, for the answer and for the gift box. Both refusals come before drawLots, so
// a refused request has changed nothing here.
bool handleRollingDrawLotsRolling(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!checkedjson::hasInt(request, "isOnline"))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const std::int64_t now = nowMs(server);
    // Both sides are in milliseconds. A draw at exactly the recovery time is accepted, and so is
    // one with a stored time of 0.
    if (checkedjson::getInt(request, "isOnline") == 0
        || now < static_cast<std::int64_t>(player.nextRollingRecoveryTime))
        return fail(answer, kBadRequest);
    auto [results, lane] = server.getRollingLotLogic().drawLots(player);
    // Reset before the search, so that the score-up of an earlier draw does not outlive a draw
    // without a 1001 result. The client then gets -1 as ScoreUpQuroId.
    player.scoreUpQuroId = -1;
    // For commodity 1001, countOrId holds a character id and not an amount. The first such result
    // wins: with 1001/12 followed by 1001/30, the player keeps 12.
    for (const RollingResult& result : results)
        if (result.commodityId == 1001) {
            player.scoreUpQuroId = result.countOrId;
            break;
        }
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    // The answer lists the results in draw order and unfiltered, including the empty ones and
    // those that put nothing in the gift box further down.
    for (const RollingResult& result : results) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("quroId", result.quroId, allocator);
        entry.AddMember("commodityId", result.commodityId, allocator);
        entry.AddMember("paramId", result.paramId, allocator);
        entry.AddMember("countOrId", result.countOrId, allocator);
        list.PushBack(entry, allocator);
    }
    // getNow gives seconds while the stored time is in milliseconds, the unit that the check at
    // the top compares with nowMs. Setting it closes the draw until the next local midnight.
    player.nextRollingRecoveryTime = static_cast<std::uint64_t>(nextLocalMidnightMs(server.getNow()));
    // 0 stands for "not finished yet", so the first draw sets the time and later draws leave it
    // alone. The value is in seconds, unlike the recovery time.
    if (database.tutotrialRollingFinishTime == 0)
        database.tutotrialRollingFinishTime = server.getNow();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    bool gifted = false;
    for (const RollingResult& result : results) {
        // Letters and the score-up are no gifts; an empty result carries nothing.
        if (result.commodityId == 901 || result.commodityId == 1001 || result.commodityId == 0)
            continue;
        // A 911 result is handed over as 35 of commodity 512, and its own countOrId is not used.
        // Other gifts keep their commodity and count.
        if (result.commodityId == 911)
            playerLogic.addGiftbox(512, 35, kRollingGiftType, result.quroId, 0);
        else
            playerLogic.addGiftbox(result.commodityId, result.countOrId, kRollingGiftType, result.quroId, 0);
        gifted = true;
    }
    // The badge is updated once, after the last gift is in the box, and not at all when the draw
    // brought no gift.
    if (gifted)
        server.getPlayerBadgeLogic().updateGiftBadge();
    // AddMember moves the value into the answer and leaves list null, so it must not be read after
    // this.
    answer.AddMember("RollingResultList", list, allocator);
    answer.AddMember("SkillLane", lane, allocator);
    answer.AddMember("NextRollingRecoveryTime", static_cast<std::int64_t>(player.nextRollingRecoveryTime), allocator);
    answer.AddMember("ScoreUpQuroId", player.scoreUpQuroId, allocator);
    addResultCode(answer, kSuccess);
    // Saved last, so that the score-up, the next draw time and the gifts are stored together.
    server.savePlayerData(server.getNow());
    return true;
}
