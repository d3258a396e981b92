// The login paths: a new id from the device clock until the player is made, the kept id after,
// the fixed tokens and address, and the companion mission of the token refresh.
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>

using serverfixtures::kWednesdayNoon;
using serverfixtures::memberNames;

namespace {

// Drives the login requests through a server with its own temporary folder and checks the answers
// and, where it matters, the account record behind them. The login helper sends a fixed user key
// with the fixture's request time, while the device clock moves separately, so a test can tell the
// two times apart. A test that depends on the player picks that state first: resetPlayerData alone
// leaves no made player, and makePlayer adds one. Records planted by hand must come after that
// call, since makePlayer resets the player data.
class LoginHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    rapidjson::Document login() { return ask("/login/login", R"(,"userKey":"anything")"); }
    bool saveFileExists() { return std::filesystem::exists(_folder.path() / PlayerDataFile::kFileName); }
};

TEST_F(LoginHandlersTest, NewAccountGetsIdFromTheDeviceClockUntilThePlayerIsMade)
{
    server->resetPlayerData(true);
    const rapidjson::Document first = login();
    // Comparing whole vectors fixes the order of the members as well as their names, so an added,
    // missing or moved member fails here.
    EXPECT_EQ(memberNames(first),
        (std::vector<std::string> { "userKey", "token", "playerId", "newPlayerFlg", "longProviderToken", "penaltyList",
            "deletePurchaseFlag", "bannerUrl", "eventStatus", "eventRewardList", "systemResultCode", "commResult" }));
    // 2024-03-06 12:00:00 in UTC+9.
    EXPECT_STREQ(first["playerId"].GetString(), "ZQ2AC20240306120000");
    EXPECT_EQ(first["newPlayerFlg"].GetInt(), 1);
    EXPECT_STREQ(first["userKey"].GetString(), "LOCAL_DEVICE_PLAYER_CODE");
    EXPECT_STREQ(first["token"].GetString(), "WRAPS4821");
    EXPECT_STREQ(first["longProviderToken"].GetString(), "GLIDER5317");
    const ServerCommonPlayerAuthEntity& auth = *db().commonPlayerAuth;
    EXPECT_EQ(auth.valid, 2);
    EXPECT_EQ(auth.providerKey, "NONE");
    EXPECT_EQ(auth.friendCode, "000");
    EXPECT_EQ(auth.playerSeq, 1);
    // Logging in fills the account record in memory only; no save is written while the player is
    // not made.
    EXPECT_FALSE(saveFileExists());

    // The request's date does not make the id; the device clock does, in the local zone.
    _clock.advanceSeconds(5);
    // The request still carries noon as its date because _now has not moved, so the 05 at the end
    // of the new id can only come from the device clock.
    const rapidjson::Document second = login();
    EXPECT_STREQ(second["playerId"].GetString(), "ZQ2AC20240306120005");
    EXPECT_EQ(second["newPlayerFlg"].GetInt(), 1);
    EXPECT_EQ(db().commonPlayerAuth->playerId, "ZQ2AC20240306120005");
    {
        serverfixtures::ScopedTimeZone utc("UTC0");
        // The same instant read nine hours behind the fixture's zone: 12:00:05 becomes 03:00:05 on
        // the same date.
        EXPECT_STREQ(login()["playerId"].GetString(), "ZQ2AC20240306030005");
    }
}

TEST_F(LoginHandlersTest, MadePlayerKeepsItsIdAndAccount)
{
    makePlayer("PL_1");
    // These values differ from what a new account gets ("000" as friend code), and login sends
    // "anything" as its key, so a login that rewrote the record would show in the checks below.
    db().commonPlayerAuth->valid = 1;
    db().commonPlayerAuth->friendCode = "F42";
    db().commonPlayerAuth->userKey = "OLD";
    const rapidjson::Document answer = login();
    EXPECT_STREQ(answer["playerId"].GetString(), "PL_1");
    EXPECT_EQ(answer["newPlayerFlg"].GetInt(), 0);
    EXPECT_EQ(db().commonPlayerAuth->friendCode, "F42");
    EXPECT_EQ(db().commonPlayerAuth->userKey, "OLD");
}

TEST_F(LoginHandlersTest, LoginWithoutUserKeyIsRefusedAndChangesNothing)
{
    server->resetPlayerData(true);
    const rapidjson::Document answer = ask("/login/login");
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 10009);
    EXPECT_FALSE(answer.HasMember("playerId"));
    // An id made before the missing key was noticed would be left in the record, so the empty id
    // shows that the refusal comes first.
    EXPECT_TRUE(db().commonPlayerAuth->playerId.empty());
}

TEST_F(LoginHandlersTest, ServerUrlAnswersTheSettings)
{
    const rapidjson::Document answer = ask("/login/getServerUrl");
    EXPECT_STREQ(answer["serverUrl"].GetString(), "http://127.0.0.1:8080");
    EXPECT_STREQ(answer["resourceUrl"].GetString(), "");
    EXPECT_STREQ(answer["tapjoyPlacement"].GetString(), "Vfwkkxxjhopq GjztxgLrocu");
    EXPECT_TRUE(answer["productIdList"].IsArray());
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
}

TEST_F(LoginHandlersTest, RefreshTokenBeforeAnyPlayerAnswersNoMission)
{
    server->resetPlayerData(true);
    const rapidjson::Document answer = ask("/login/refreshToken");
    EXPECT_EQ(memberNames(answer),
        (std::vector<std::string> { "token", "playerId", "longProviderToken", "otomoQuroMissionEndDate",
            "otomoQuroMissionId", "currentCount", "systemResultCode", "commResult" }));
    // Without a player the members are still sent, with empty strings and zeros in place of
    // values.
    EXPECT_STREQ(answer["playerId"].GetString(), "");
    EXPECT_STREQ(answer["longProviderToken"].GetString(), "");
    EXPECT_EQ(answer["otomoQuroMissionId"].GetInt(), 0);
}

TEST_F(LoginHandlersTest, RefreshTokenReportsTheCompanionMissionOnWeekdaysOnline)
{
    loadTables(R"("MastOtomoQuroMission":[{"otomoQuroMissionId":3,"targetMapIdMin":10,"targetMapIdMax":20,)"
               R"("targetCount":50}])");
    // Has to run before the two records below are added, because it resets the player data.
    makePlayer();
    // The week of Monday 2024-03-04: its seq is the Monday's year since 1900 and day of the year.
    constexpr std::int64_t kWeekSeq = 124 * 1000 + 63;
    // The start area and the progress carry the same week number, 124063: 2024 is 124 years after
    // 1900, and March 4 is day 63 counted from 0 in a leap year (31 + 29 + 3). Map 12 lies within
    // the mission's range of 10 to 20.
    auto start = std::make_unique<ServerPlayerOtomoQuroMissionStartAreaEntity>();
    start->otomoQuroMissionSeq = kWeekSeq;
    start->mapId = 12;
    db().playerOtomoQuroMissionStartAreaList.push_back(std::move(start));
    auto progress = std::make_unique<ServerPlayerOtomoQuroMissionProgressEntity>();
    progress->otomoQuroMissionSeq = kWeekSeq;
    progress->otomoQuroMissionId = 3;
    progress->currentCount = 7;
    db().playerOtomoQuroMissionProgressList.push_back(std::move(progress));

    // Columns: request time, "isOnline", mission id, count, end date (ms).
    const std::tuple<std::int64_t, int, int, int, std::int64_t> cases[] = {
        { kWednesdayNoon, 1, 3, 7, (kWednesdayNoon + 86400 + 43199) * 1000 }, { kWednesdayNoon, 0, 0, 0, 0 },
        { kWednesdayNoon + 3 * 86400, 1, 0, 0, 0 }, // Saturday
    };
    // The expected end is Thursday 23:59:59 in UTC+9: Wednesday noon plus one day is Thursday
    // noon, and 43199 seconds more is one second short of midnight. Offline and on Saturday all
    // three mission values are 0, although the records are still there.
    for (const auto& [time, online, missionId, count, endDate] : cases) {
        // The body is written by hand because the fixture's body always sends "isOnline" as 1 and
        // the time in _now. The init captures copy time and online, since lambdas could not
        // capture structured bindings before C++20.
        const rapidjson::Document answer = [&, time = time, online = online] {
            rapidjson::Document parsed;
            parsed.Parse(server
                             ->answerRequest("/login/refreshToken",
                                 R"({"clientDate":)" + std::to_string(time * 1000) + R"(,"isOnline":)"
                                     + std::to_string(online) + "}")
                             .c_str());
            return parsed;
        }();
        EXPECT_STREQ(answer["playerId"].GetString(), "PL_1");
        EXPECT_EQ(answer["otomoQuroMissionId"].GetInt(), missionId) << time << "/" << online;
        EXPECT_EQ(answer["currentCount"].GetInt(), count) << time << "/" << online;
        EXPECT_EQ(answer["otomoQuroMissionEndDate"].GetInt64(), endDate) << time << "/" << online;
    }
}

} // namespace
