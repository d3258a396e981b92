// The login paths: the one local account's id, the fixed tokens and the server's address. These
// paths are open: no player check, no common lists and nothing undone.
#include "game/server/handlers/ServerHandlers.h"

#include "engine/core/CCClock.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <ctime>

using namespace serverhandlers;

namespace {

// Copies the characters into the answer's own allocator, so the answer stays valid when the source
// string changes or goes away. The length is passed along, so the copy does not depend on finding
// a terminator.
rapidjson::Value text(const std::string& value, rapidjson::Document& answer)
{
    return rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), answer.GetAllocator());
}

// "ZQ2AC" and the device's local date and time to the second. The device clock, not the request's
// date: two devices (or a reinstall) must not draw the same id from a replayed request.
std::string makeNewPlayerId()
{
    const auto seconds = static_cast<std::time_t>(engine::Clock::getInstance()->systemMicroseconds() / 1'000'000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char buffer[128];
    // The prefix has 5 characters and the date and time add 14 digits, so a four-digit year gives
    // an id of 19 characters, ending in 070809 at 07:08:09. strftime returns the length without
    // the terminator, which is just what the string needs.
    const std::size_t length = std::strftime(buffer, sizeof buffer, "ZQ2AC%Y%m%d%H%M%S", &local);
    return std::string(buffer, length);
}

} // namespace

// Answers the session values from the settings and the id from the account record, which is filled
// first if it can't be used as it stands. The request's "userKey" only has to be present: its type
// and value are not read.
bool handleLoginLogin(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    // HasMember may only be asked of an object, so the type test has to come first.
    if (!request.IsObject() || !request.HasMember("userKey"))
        return fail(answer, kBadRequest);
    const InsideServer::Settings& settings = server.getSettings();
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // The record must exist before the reference below is taken; from there on the code works on
    // the stored record itself, not on a copy.
    if (!database.commonPlayerAuth)
        database.commonPlayerAuth = std::make_unique<ServerCommonPlayerAuthEntity>();
    ServerCommonPlayerAuthEntity& auth = *database.commonPlayerAuth;

    std::int32_t newPlayer = 0;
    // An account is kept only if it has an id and its valid field is 1. In any other case the
    // whole record is rewritten, id included, and the answer carries newPlayerFlg 1 instead of 0.
    if (auth.playerId.empty() || auth.valid != 1) {
        auth.playerId = makeNewPlayerId();
        auth.userKey = settings.userKey;
        auth.valid = 2;
        auth.pictureUrl.clear();
        auth.providerId.clear();
        auth.shardKey.clear();
        auth.providerKey = "NONE";
        auth.playerType = 0;
        auth.friendCode = "000";
        auth.playerSeq = 1;
        newPlayer = 1;
    }

    auto& allocator = answer.GetAllocator();
    // The key answered is the one in the settings, even when the account record is kept and holds
    // a userKey of its own.
    answer.AddMember("userKey", text(settings.userKey, answer), allocator);
    answer.AddMember("token", text(settings.accessToken, answer), allocator);
    answer.AddMember("playerId", text(auth.playerId, answer), allocator);
    answer.AddMember("newPlayerFlg", newPlayer, allocator);
    answer.AddMember("longProviderToken", text(settings.longProviderToken, answer), allocator);
    answer.AddMember("penaltyList", emptyArray(), allocator);
    answer.AddMember("deletePurchaseFlag", 0, allocator);
    // A string literal can go in without text(): rapidjson keeps a reference to it, and a literal
    // lives as long as the program.
    answer.AddMember("bannerUrl", "", allocator);
    answer.AddMember("eventStatus", 0, allocator);
    answer.AddMember("eventRewardList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Needs neither an account nor a player: the filled values come from the settings, and the others
// are answered empty so that the members are still there.
bool handleLoginGetServerUrl(InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    const InsideServer::Settings& settings = server.getSettings();
    auto& allocator = answer.GetAllocator();
    answer.AddMember("serverUrl", text(settings.serverUrl, answer), allocator);
    answer.AddMember("resourceUrl", "", allocator);
    answer.AddMember("tapjoyPlacement", text(settings.tapjoyPlacement, answer), allocator);
    answer.AddMember("productIdList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// The token is the same settings value that login answers, so a refresh issues nothing new. The
// rest of the work is the mission report, which is answered as zeros whenever it can't be made.
bool handleLoginRefreshToken(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("token", text(server.getSettings().accessToken, answer), allocator);
    answer.AddMember("playerId", text(serverlogic::accountPlayerId(server.getPlayerDatabase()), answer), allocator);
    answer.AddMember("longProviderToken", "", allocator);

    // These zeros are what the client gets when it is not online, when there is no player, or when
    // there is no current mission or period.
    std::int64_t endDate = 0;
    std::int32_t missionId = 0;
    std::int32_t currentCount = 0;
    // The mission rules need a player; before the player is made there is no mission to report.
    const ServerPlayerDatabase& database = server.getPlayerDatabase();
    // A missing "isOnline" reads as 0, so the mission rules run only for a client that states it
    // is online.
    if (checkedjson::getInt(request, "isOnline", 0) == 1 && database.player) {
        PlayerMissionLogic& missions = server.getPlayerMissionLogic();
        const OtomoQuroMissionMast* mission = missions.updateOtomoQuroMissions();
        const std::optional<OtomoMissionPeriod> week = missions.getOtomoMissionPeriod(true);
        // End date and id are set together, so the answer never has an end date from a period
        // without the mission that belongs to it.
        if (mission && week) {
            endDate = week->endDate;
            missionId = mission->otomoQuroMissionId;
            for (const auto& record : database.playerOtomoQuroMissionProgressList) {
                // Both the mission and the period must match, as a mission can have records from
                // several periods. With period 4 running, a record of the same mission with seq 3
                // is passed over, and the count stays 0 if no other record fits.
                if (record->otomoQuroMissionId == missionId && record->otomoQuroMissionSeq == week->seq) {
                    currentCount = record->currentCount;
                    break;
                }
            }
        }
    }
    answer.AddMember("otomoQuroMissionEndDate", endDate, allocator);
    answer.AddMember("otomoQuroMissionId", missionId, allocator);
    answer.AddMember("currentCount", currentCount, allocator);
    addResultCode(answer, kSuccess);
    return true;
}
