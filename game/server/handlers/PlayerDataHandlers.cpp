// The player's creation and the whole player-data answer the client loads after every login.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/handlers/PlayerListWriters.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

using namespace serverhandlers;

namespace {

// Creation ties a player id to the account row and lets PlayerLogic fill the database; the full
// answer refuses to run until that player exists, so creation must come first. The full answer is
// gathered from two sources: the record lists, turned into arrays by the list writers, and the
// logic classes, which write into values built with the answer's own allocator. Calls that may
// change records, such as the trial reset, run before the member that shows them is written. Both
// handlers refuse before adding any data of their own, and save the database once at the end.
constexpr std::int32_t kFirstDinnerMapId = 100001;
constexpr std::int64_t kShareIntervalMs = 3600000;

} // namespace

// Takes the player id from the account row when it has one and from the request otherwise. An
// account with an id but a valid flag other than 1 passes the check below and is made again under
// the id it already has.
bool handlePlayerMakePlayerData(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!database.commonPlayerAuth)
        database.commonPlayerAuth = std::make_unique<ServerCommonPlayerAuthEntity>();
    ServerCommonPlayerAuthEntity& auth = *database.commonPlayerAuth;
    // NOTE: making the player resets the whole database on a path nothing undoes, so an account
    // whose player exists is refused rather than wiped by one stray request.
    if (!auth.playerId.empty() && auth.valid == 1)
        return fail(answer, kBadRequest);
    // This is a copy, so filling it from the request leaves the account row alone. If
    // makePlayerData then refuses, this handler has not written the requested id or the valid flag
    // to the account.
    std::string playerId = auth.playerId;
    if (playerId.empty()) {
        // The request's id is read only here, when the account has none; otherwise a differing id
        // in the request is ignored. A missing, non-string or empty id is refused.
        const rapidjson::Value* requested = checkedjson::findMember(request, "playerId");
        if (!requested || !requested->IsString() || requested->GetStringLength() == 0)
            return fail(answer, kBadRequest);
        // The length is passed along because a JSON string may hold a NUL, at which a plain
        // C-string assignment would stop.
        playerId.assign(requested->GetString(), requested->GetStringLength());
    }
    if (!server.getPlayerLogic().makePlayerData(playerId))
        return fail(answer, kBadRequest);
    // The router finds the player by the account's id; a request's id becomes the account's.
    auth.playerId = playerId;
    // Together with the non-empty id, this value makes the check at the top refuse a second
    // creation.
    auth.valid = 1;
    server.savePlayerData(server.getNow());
    addResultCode(answer, kSuccess);
    return true;
}

// Adds every member on every call, using an empty array or 0 where there is nothing to tell; only
// what writeOtomoQuroMission adds depends on the request.
bool handlePlayerGetPlayerAllData(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (!database.player || database.player->playerId.empty())
        return fail(answer, kBadRequest);
    ServerPlayerEntity& player = *database.player;
    auto& allocator = answer.GetAllocator();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    EventLogic& events = server.getEventLogic();
    // Stays empty because this handler counts no mission event. The login bonus, by contrast,
    // hands the mission writer the same list it gave to countBeginnerMissions.
    const MissionIdList noneJust;

    // Runs before the player is written, so that playerData and the save at the end both show the
    // state after expiry.
    playerLogic.expireScoreUpQuro(player);
    rapidjson::Value playerData(rapidjson::kObjectType);
    playerLogic.writePlayerData(answer, playerData);
    // AddMember moves the value into the answer and leaves the local one null, so playerData must
    // be complete by now and can't be read afterwards. The same holds for the other locals added
    // below.
    answer.AddMember("playerData", playerData, allocator);
    answer.AddMember("stageList", writeStageList(server, database.playerStageList, answer), allocator);
    answer.AddMember("titleList", writeTitleList(server, database.playerTitleList, answer), allocator);
    answer.AddMember(
        "profilePictureList", writeProfilePictureList(server, database.playerProfilePictureList, answer), allocator);
    answer.AddMember("playerQuro", writeQuroList(server, database.playerQuroList, answer), allocator);
    rapidjson::Value decks;
    server.getPlayerQuroLogic().writeQuroDeckList(decks, answer);
    answer.AddMember("quroDeckList", decks, allocator);
    answer.AddMember("quroGardeningList", writeEmptyList(server, answer), allocator);
    answer.AddMember("gardeningMaterialList", writeEmptyList(server, answer), allocator);
    answer.AddMember("quroBackgroundList", writeEmptyList(server, answer), allocator);
    TrialStageLogic& trials = server.getTrialStageLogic();
    // The reset has to come before the list is written; the other way round the client would get
    // the stages as they stood before it.
    trials.resetTrialStages();
    rapidjson::Value trialInfo;
    trials.writeTrialStageInfo(trialInfo, answer);
    answer.AddMember("trialStageInfoList", trialInfo, allocator);
    rapidjson::Value areaMissions;
    missions.writeAreaMissionList(answer, noneJust, areaMissions);
    answer.AddMember("areaMissionProgress", areaMissions, allocator);
    {
        // One snapshot of the open events feeds both writers, so the stage list and the area
        // mission list cover the same events even if one closes in between.
        const std::vector<ServerEventDetail> openMapEvents = events.getOpenMapEvents();
        rapidjson::Value eventStages;
        events.writeEventStageList(answer, openMapEvents, eventStages);
        answer.AddMember("eventStageList", eventStages, allocator);
        rapidjson::Value eventAreaMissions;
        events.writeEventAreaMissionList(answer, openMapEvents, noneJust, eventAreaMissions);
        answer.AddMember("eventAreaMissionProgress", eventAreaMissions, allocator);
    }
    answer.AddMember("eventFriendList", writeEmptyList(server, answer), allocator);
    rapidjson::Value allAreaMissions;
    events.writeEventAllAreaMissionList(answer, noneJust, allAreaMissions);
    answer.AddMember("eventAllAreaMissionProgress", allAreaMissions, allocator);
    answer.AddMember("boxGachaPlayerDataList", writeEmptyList(server, answer), allocator);
    answer.AddMember("spotlightGachaPlayerDataList", writeEmptyList(server, answer), allocator);
    answer.AddMember("playerToPlayerSend", writeEmptyList(server, answer), allocator);
    // With an account row the conditional yields a copy of its code, without one an empty string.
    // Either way it is a temporary whose life the const reference extends to the end of the
    // function.
    const std::string& friendCode = database.commonPlayerAuth ? database.commonPlayerAuth->friendCode : std::string();
    // Passing the allocator makes RapidJSON copy the characters; the answer outlives this
    // function, the local string does not.
    answer.AddMember("friendCode",
        rapidjson::Value(friendCode.c_str(), static_cast<rapidjson::SizeType>(friendCode.size()), allocator),
        allocator);
    answer.AddMember("dojoResultNoticeFlag", 0, allocator);
    answer.AddMember("billingStatus", 0, allocator);
    answer.AddMember("stageOverTakeList", writeEmptyList(server, answer), allocator);
    rapidjson::Value friends(rapidjson::kArrayType);
    playerLogic.writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    // Counted from the moment of this answer rather than from a stored time: at 1,000,000 ms the
    // client is told 4,600,000, one hour later. Each load therefore moves the time forward.
    answer.AddMember("nextShareEnableTime", serverlogic::nowMs(server) + kShareIntervalMs, allocator);
    answer.AddMember("inviteDataList", writeEmptyList(server, answer), allocator);

    // A borrowed pointer that may be null; the database keeps ownership. A dinner row with another
    // player's id is treated like no row at all.
    const ServerPlayerDinnerInfoEntity* dinner = database.playerDinnerInfo.get();
    if (dinner && dinner->playerId != player.playerId)
        dinner = nullptr;
    // Both branches add the same nine members in the same order. A member added to one belongs in
    // the other too, or the shape of the answer would depend on whether the player has a dinner
    // row.
    if (dinner) {
        answer.AddMember(
            "dinnerStageList", writeDinnerStageList(server, database.playerDinnerStageList, answer), allocator);
        rapidjson::Value dinnerMissions;
        missions.writeDinnerAreaMissionList(answer, noneJust, dinnerMissions);
        answer.AddMember("dinnerAreaMissionProgress", dinnerMissions, allocator);
        answer.AddMember("dinnerStageStarChallengeMissionProgress",
            server.getDinnerLogic().writeDinnerStarChallengeList(answer), allocator);
        answer.AddMember("lastUnlockedDinnerMapId", dinner->lastUnlockedMapId, allocator);
        answer.AddMember("dinnerTicketCnt", dinner->dinnerTicketCount, allocator);
        answer.AddMember("dinnerSubTicketCnt", dinner->dinnerSubTicketCount, allocator);
        answer.AddMember(
            "nextDinnerTicketRecoveryDt", static_cast<std::int64_t>(dinner->nextDinnerTicketRecoveryTime), allocator);
        answer.AddMember("totalChallengeStarCount", dinner->totalChallengeStarCount, allocator);
        answer.AddMember("dinnerMapUnlockMaterialCountList",
            writeDinnerMapMaterialList(server, database.playerDinnerMapMaterialList, answer), allocator);
    } else {
        answer.AddMember("dinnerStageList", writeEmptyList(server, answer), allocator);
        answer.AddMember("dinnerAreaMissionProgress", writeEmptyList(server, answer), allocator);
        answer.AddMember("dinnerStageStarChallengeMissionProgress", writeEmptyList(server, answer), allocator);
        // Without a dinner row the client still gets a map id, the first one, rather than 0.
        answer.AddMember("lastUnlockedDinnerMapId", kFirstDinnerMapId, allocator);
        answer.AddMember("dinnerTicketCnt", 0, allocator);
        answer.AddMember("dinnerSubTicketCnt", 0, allocator);
        answer.AddMember("nextDinnerTicketRecoveryDt", static_cast<std::int64_t>(0), allocator);
        answer.AddMember("totalChallengeStarCount", 0, allocator);
        answer.AddMember("dinnerMapUnlockMaterialCountList", writeEmptyList(server, answer), allocator);
    }
    answer.AddMember("unlimitedDinnerTicketEndTime", 0, allocator);
    answer.AddMember("quroDeliverDateList", writeEmptyList(server, answer), allocator);
    rapidjson::Value beginner;
    // The update is an argument of the writer, so it has finished before the writer starts, and
    // its result is what gets written.
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), noneJust, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    (void)server.getPowerDailyMissionDayTime();

    // The first ticket row of the current activity decides both members below. Without such a row
    // the activity id and the count are both 0, while a row with no tickets left still reports the
    // id.
    const auto* ticket = serverlogic::findFirst(
        database.playerQuroActivityTicketList, [](const ServerPlayerQuroActivityTicketEntity& row) {
            return row.quroActivityId == ActivityLogic::kActivityId;
        });
    answer.AddMember("quroActivityId", ticket ? ActivityLogic::kActivityId : 0, allocator);
    answer.AddMember("ticketCount", ticket ? ticket->ticketCount : 0, allocator);
    // A missing isOnline counts as 0, so these missions are written only when the request asks for
    // them with exactly 1.
    if (checkedjson::getInt(request, "isOnline", 0) == 1)
        missions.writeOtomoQuroMission(answer);
    addResultCode(answer, kSuccess);
    // A load is saved as well, because the expiry, the trial reset and the mission update above
    // work on the player's stored data.
    server.savePlayerData(server.getNow());
    return true;
}
