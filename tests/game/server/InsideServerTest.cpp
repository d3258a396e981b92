// The server's request queue, request processing, path router and answer envelope.
#include "game/server/InsideServer.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/server/ServerFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

using serverfixtures::memberNames;

namespace {

// In seconds, as getNow reports time; the manual clock below is set in microseconds and request
// dates come in milliseconds.
constexpr std::int64_t kDeviceSeconds = 1'700'000'000; // 2023-11-14 22:13:20 UTC

// A server on a temporary folder with a fixed clock and a fixed time zone. Most tests call
// answerRequest directly and so pass by the queue; the queue tests push requests and run the
// updates themselves.
class InsideServerTest : public ::testing::Test {
protected:
    InsideServerTest()
        : _clock(kDeviceSeconds * 1'000'000)
        , _useClock(&_clock)
        , _zone("JST-9")
    {
        InsideServer::Settings settings;
        settings.saveFolder = _folder.str();
        // Without a scheduled update the queue moves only when a test calls update.
        settings.scheduleUpdate = false;
        settings.masterLanguage = 0;
        server = InsideServer::create(settings);
    }

    // For answers that are JSON objects. It skips the queue and returns the parsed answer at once;
    // tests that care about the exact text call answerRequest instead.
    rapidjson::Document ask(const std::string& url, const std::string& body)
    {
        rapidjson::Document answer;
        answer.Parse(server->answerRequest(url, body).c_str());
        EXPECT_TRUE(answer.IsObject());
        return answer;
    }

    // A player whose account and player records agree.
    void makePlayer(const char* id = "PL_1")
    {
        ServerPlayerDatabase& database = server->getPlayerDatabase();
        // Both ids must be set and equal, or paths that need a player are turned away before they
        // reach a handler.
        database.commonPlayerAuth->playerId = id;
        database.player->playerId = id;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // server goes while its clock, zone and folder still exist, and _useClock, which points to
    // _clock, is made after it and ends before it.
    testsupport::TempDir _folder;
    engine::ManualClock _clock;
    engine::ScopedClock _useClock;
    serverfixtures::ScopedTimeZone _zone;
    std::unique_ptr<InsideServer> server;
};

TEST_F(InsideServerTest, BodyThatIsNotAJsonObjectAnswersBadRequestAndKeepsNow)
{
    // Sets now to a time other than the device clock's, so a bad body that reset it would be
    // noticed.
    ask("/handshake/handshake", R"({"clientDate":1600000000000})");
    // Parsing is strict: trailing commas, comments and text after the object are refused, and so
    // is valid JSON whose root is not an object.
    const char* bodies[] = {
        "{", "", " ", "{} {}", "{\"a\":1,}", "// note\n{}", "{\"a\":1} x", "[1,2]", "\"text\"", "17",
    };
    for (const char* body : bodies) {
        EXPECT_EQ(server->answerRequest("/handshake/handshake", body), R"({"systemResultCode":10009,"commResult":0})")
            << "body: " << body;
        EXPECT_EQ(server->getNow(), 1'600'000'000) << "body: " << body;
    }
}

TEST_F(InsideServerTest, DeeplyNestedBodiesAreAnsweredWithoutExhaustingTheStack)
{
    // A parser that called itself for each level would need a million nested calls here. The
    // closed body must still be read to its end, and the unclosed one refused like other bad JSON.
    const std::string open(1'000'000, '['), close(1'000'000, ']');
    rapidjson::Document answer = ask("/handshake/handshake", R"({"commSeq":3,"deep":)" + open + close + "}");
    EXPECT_EQ(answer["commSeq"].GetInt(), 3);
    EXPECT_EQ(server->answerRequest("/handshake/handshake", open), R"({"systemResultCode":10009,"commResult":0})");
}

// Milliseconds are cut toward zero: 1700000000999 gives 1700000000, and -1999 gives -1, not -2. A
// date of 0 counts as given. Text and numbers written as floating point are not taken as dates, so
// the device clock is used.
TEST_F(InsideServerTest, NowIsTheClientDateInWholeSecondsOrTheDeviceClock)
{
    // Columns: body, now afterwards.
    const std::pair<const char*, std::int64_t> cases[] = {
        { R"({"clientDate":1700000000999})", 1'700'000'000 },
        { R"({"clientDate":1700000001000})", 1'700'000'001 },
        { R"({"clientDate":-1999})", -1 },
        { R"({"clientDate":0})", 0 },
        { R"({})", kDeviceSeconds },
        { R"({"clientDate":"1700000000999"})", kDeviceSeconds },
        { R"({"clientDate":1.7e12})", kDeviceSeconds },
    };
    for (const auto& [body, now] : cases) {
        // This login is refused because it has no userKey, yet now has already followed the body
        // by then.
        server->answerRequest("/login/login", body);
        EXPECT_EQ(server->getNow(), now) << body;
    }
}

TEST_F(InsideServerTest, EnvelopeFollowsTheAnswerInItsOrder)
{
    rapidjson::Document answer = ask("/master/getMasterVersion", R"({"commSeq":17,"clientDate":1700000000999})");
    // The handler's own member comes first, then the envelope, with commResult at the very end.
    EXPECT_EQ(memberNames(answer),
        (std::vector<std::string> {
            "masterVersion", "systemResultCode", "commSeq", "systemStatus", "configList", "commResult" }));
    EXPECT_EQ(answer["commSeq"].GetInt(), 17);
    EXPECT_EQ(answer["commResult"].GetInt(), 0);

    const rapidjson::Value& status = answer["systemStatus"];
    EXPECT_EQ(memberNames(status),
        (std::vector<std::string> { "serverStatus", "statusMessage", "clientUpdate", "stopInviteFlg", "connectCode",
            "masterDataUpdate", "serverDate" }));
    EXPECT_EQ(status["serverStatus"].GetInt(), 0);
    EXPECT_STREQ(status["statusMessage"].GetString(), "");
    EXPECT_EQ(status["clientUpdate"].GetInt(), 0);
    EXPECT_EQ(status["stopInviteFlg"].GetInt(), 1);
    EXPECT_EQ(status["connectCode"].GetInt(), 0);
    EXPECT_EQ(status["masterDataUpdate"].GetInt(), 0);
    // Built from now, which holds whole seconds, so the 999 ms of the client date are gone.
    EXPECT_EQ(status["serverDate"].GetInt64(), 1'700'000'000'000);
}

TEST_F(InsideServerTest, ConfigListHoldsTheThirtyTwoFlagsInOrder)
{
    // The order is part of the check and is not purely alphabetical: QURO_KATU stands after
    // SUGOROKU_MAINTENANCE, so sorting this table would break the test. Numbers are sent as text
    // too.
    const std::pair<const char*, const char*> flags[] = {
        { "BEGINNER_MISSION_COMPENSATION", "ON" },
        { "CLEAR_TICKET", "ON" },
        { "DELETE_ACCOUNT", "ON" },
        { "DELETE_CACHE_PLAYER_AJUST_INFO", "ON" },
        { "DINNER_MAP", "ON" },
        { "EVENT_MAP_FIRST_TUTORIAL", "ON" },
        { "FACEBOOK", "ON" },
        { "FORTUNE_COOKIE_HIT_PROB", "400" },
        { "FREE_BRIDGE_MATERIAL", "ON" },
        { "FREE_ITEM", "ON" },
        { "FRIEND_RANK_WITHOUT_CACHE", "ON" },
        { "GACHA_RATE_ADMIN_CHANGE", "ON" },
        { "GARDEN", "ON" },
        { "GIFTBOX_SEQ_OVERFLOW_COMPENSATION", "ON" },
        { "GREE_ADS_BUTTON", "ON" },
        { "GREE_ADS_SANDBOX", "ON" },
        { "GREE_ADS_SW", "ON" },
        { "MISSION_OLD_DISPLAY_FORMAT", "OFF" },
        { "MONTHLY_BEST", "ON" },
        { "NOTICE_TITLE", "OFF" },
        { "QR_CODE_BUTTON", "ON" },
        { "RECOVERY", "ON" },
        { "RECOVERY_GIFTBOX", "ON" },
        { "RESOURCE_MASTER_NEW_TYPE", "ON" },
        { "SERVER_RESEARCH", "ON" },
        { "SERVER_TYPE", "2" },
        { "SUGOROKU_AREA_MISSION_REWARD_COLLECT", "ON" },
        { "SUGOROKU_MAINTENANCE", "OFF" },
        { "QURO_KATU", "ON" },
        { "TUTORIAL_TITLE", "ON" },
        { "VALID_REVISION", "1205" },
        { "ZENDESK_WEB", "OFF" },
    };
    rapidjson::Document answer = ask("/login/login", R"({"commSeq":1})");
    const rapidjson::Value& list = answer["configList"];
    // An assertion that stops the test, because the loop would otherwise read past the end of
    // flags if the list were longer.
    ASSERT_EQ(list.Size(), std::size(flags));
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        EXPECT_EQ(memberNames(list[i]), (std::vector<std::string> { "configName", "configString" }));
        EXPECT_STREQ(list[i]["configName"].GetString(), flags[i].first);
        EXPECT_STREQ(list[i]["configString"].GetString(), flags[i].second);
    }
}

TEST_F(InsideServerTest, WithoutCommSeqTheEnvelopeIsOnlyTheResult)
{
    // A login without "userKey" is refused before anything else is written.
    EXPECT_EQ(server->answerRequest("/login/login", "{}"), R"({"systemResultCode":10009,"commResult":0})");
    // A commSeq given as text counts as missing.
    EXPECT_EQ(server->answerRequest("/login/login", R"({"commSeq":"17"})"),
        R"({"systemResultCode":10009,"commResult":0})");
}

// A plain comparison of the url's end: a query string after the path prevents the match, a url
// shorter than the path is no match, and an empty path fits every url. No server is needed for it.
TEST(InsideServerPaths, PathMatchesTheEndOfTheUrl)
{
    // Columns: url, path, match.
    const std::tuple<const char*, const char*, bool> cases[] = {
        { "https://api.example/v1/news/getInfoBannerList", "/news/getInfoBannerList", true },
        { "/news/getInfoBannerList", "/news/getInfoBannerList", true },
        { "/news/getInfoBannerListX", "/news/getInfoBannerList", false },
        { "/news/getInfoBannerList?x=1", "/news/getInfoBannerList", false },
        { "List", "/news/getInfoBannerList", false },
        { "", "/login/login", false },
        { "/login/login", "", true },
    };
    for (const auto& [url, path, match] : cases)
        EXPECT_EQ(InsideServer::isPath(url, path), match) << url << " / " << path;
}

TEST_F(InsideServerTest, PathsOfAPlayerNeedAConsistentPlayer)
{
    ServerPlayerDatabase& database = server->getPlayerDatabase();
    // The unknown path is here on purpose. It gets the same bare answer as the others, so the
    // player is checked before a handler is looked up.
    const char* paths[] = { "/news/getInfoBannerList", "/handshake/handshake", "/unknown/path" };
    // Columns: account id, player id.
    const std::pair<const char*, const char*> inconsistent[] = { { "", "" }, { "PL_1", "" }, { "", "PL_1" },
        { "PL_1", "PL_2" } };
    for (const auto& [accountId, playerId] : inconsistent) {
        database.commonPlayerAuth->playerId = accountId;
        database.player->playerId = playerId;
        for (const char* path : paths)
            EXPECT_EQ(server->answerRequest(path, R"({"isOnline":1})"), R"({"commResult":0})") << path;
        // The requests say isOnline, which for a consistent player leads to a ticket record; a
        // rejected one must leave none.
        EXPECT_TRUE(database.playerQuroActivityTicketList.empty());
    }
    // Open paths never look at the player: the account's id not yet made is made.
    EXPECT_EQ(server->answerRequest("/player/makePlayerData", "{}"), R"({"systemResultCode":0,"commResult":0})");
    // The last pair of the loop left the account at PL_1 and the player at PL_2. The request is
    // answered all the same and brings the player's id in line with the account's.
    EXPECT_EQ(database.player->playerId, "PL_1");
}

TEST_F(InsideServerTest, PathWithoutHandlerAnswersNoHandlerAndKeepsTheTicketRecord)
{
    makePlayer();
    ServerPlayerDatabase& database = server->getPlayerDatabase();
    // One letter after a known path is enough to lose its handler.
    for (const char* url : { "http://x/news/getInfoBannerListY", "/news/getInfoBannerListX", "/friend/getFriendList" }) {
        rapidjson::Document answer = ask(url, R"({"isOnline":1,"commSeq":3})");
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 980001) << url;
    }
    // Three requests leave one record: the first makes it although its path has no handler, and
    // the later ones find it there.
    ASSERT_EQ(database.playerQuroActivityTicketList.size(), 1u);
    EXPECT_EQ(database.playerQuroActivityTicketList[0]->playerId, "PL_1");
    EXPECT_EQ(database.playerQuroActivityTicketList[0]->quroActivityId, 999999);
    EXPECT_EQ(database.playerQuroActivityTicketList[0]->ticketCount, 0);
}

TEST_F(InsideServerTest, FirstRequestOfADayMovesTheLoginDates)
{
    makePlayer();
    ServerPlayerEntity& player = *server->getPlayerDatabase().player;
    // 2024-03-05 in UTC+9: 09:00, 23:59:59, then 00:00:00 of the next day.
    const std::int64_t morning = 1'709'596'800'000;
    const std::int64_t lastSecond = 1'709'650'799'000;
    const std::int64_t nextDay = 1'709'650'800'000;
    // An earlier day, so the first request below counts as the first of its day.
    player.todayFirstLoginDate = 1'709'000'000'000;

    ask("/handshake/handshake", "{\"isOnline\":1,\"clientDate\":" + std::to_string(morning) + "}");
    EXPECT_EQ(player.todayFirstLoginDate, static_cast<std::uint64_t>(morning));
    // The former first login date is moved here before today's replaces it.
    EXPECT_EQ(player.loginDateYesterdayBefore, 1'709'000'000'000u);

    // With 999 added this is the last millisecond of the day in UTC+9, and a second request on the
    // same day moves nothing.
    ask("/handshake/handshake", "{\"isOnline\":1,\"clientDate\":" + std::to_string(lastSecond + 999) + "}");
    EXPECT_EQ(player.todayFirstLoginDate, static_cast<std::uint64_t>(morning));

    ask("/handshake/handshake", "{\"isOnline\":1,\"clientDate\":" + std::to_string(nextDay) + "}");
    // One millisecond later the day has changed. In UTC it is still 15:00 of March 5, so days
    // counted in UTC would fail here.
    EXPECT_EQ(player.todayFirstLoginDate, static_cast<std::uint64_t>(nextDay));
    EXPECT_EQ(player.loginDateYesterdayBefore, static_cast<std::uint64_t>(morning));
}

TEST_F(InsideServerTest, QueueAnswersOneRequestPerUpdateInOrder)
{
    std::vector<std::string> answers;
    auto keep = [&](const ServerResponse& response) {
        // A refused body also counts as succeeded; the refusal is only in the code inside the
        // data.
        EXPECT_TRUE(response.succeeded);
        answers.push_back(response.data);
    };
    // An update with an empty queue must do nothing.
    server->update(0.016f);
    server->pushRequest({ "/login/login", R"({"commSeq":1})", keep });
    server->pushRequest({ "/login/login", "{", keep });
    // A request may come without a callback. It is still worked off and takes an update of its
    // own.
    server->pushRequest({ "/login/login", "{}", nullptr });
    // Pushing only queues: no callback runs before the next update.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server->getQueuedRequestCount(), 3u);

    server->update(0.016f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find(R"("commSeq":1)"), std::string::npos);
    server->update(0.016f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], R"({"systemResultCode":10009,"commResult":0})");
    // The first of these two updates takes the request without a callback, the second finds the
    // queue empty; neither adds an answer.
    server->update(0.016f);
    server->update(0.016f);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(server->getQueuedRequestCount(), 0u);
}

TEST_F(InsideServerTest, SchedulerWorksTheQueueOneRequestPerFrame)
{
    // Reference counted and held by this test, which gives it up with release at the end, after
    // the server that uses it is gone.
    engine::Scheduler* scheduler = new engine::Scheduler();
    InsideServer::Settings settings;
    settings.saveFolder = _folder.str();
    settings.scheduler = scheduler;
    settings.masterLanguage = 0;
    auto scheduled = InsideServer::create(settings);
    int answered = 0;
    scheduled->pushRequest({ "/login/login", "{}", [&](const ServerResponse&) { ++answered; } });
    scheduled->pushRequest({ "/login/login", "{}", [&](const ServerResponse&) { ++answered; } });
    scheduler->update(0.016f);
    EXPECT_EQ(answered, 1);
    scheduler->update(0.016f);
    EXPECT_EQ(answered, 2);
    // The server is destroyed while the scheduler lives on. The update after it would call into a
    // dead object if the server had not taken itself off the scheduler.
    scheduled.reset();
    scheduler->update(0.016f);
    scheduler->release();
}

TEST(InsideServerRandom, DrawsCoverThirtyOneBitsAndRepeatWithTheSeed)
{
    engine::setRandomSeed(42);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 64; ++i)
        first.push_back(InsideServer::drawRandom());
    // Setting the same seed again has to replay the same 64 numbers from the start.
    engine::setRandomSeed(42);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(InsideServer::drawRandom(), first[i]);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](std::int32_t n) { return n >= 0; }));
    // Numbers above 2^30 need the top one of the 31 bits, which a generator with a smaller range
    // could not reach. With the seed fixed, the result is the same in every run.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](std::int32_t n) { return n > (1 << 30); }));
}

// Adds a small mission table and a consistent player to the server, then follows the daily mission
// records through handshake requests sent on and around 2024-03-05.
class PowerDailyRouteTest : public InsideServerTest {
protected:
    PowerDailyRouteTest()
    {
        // 2024-03-05 is a Tuesday (weekday 3). Columns: id, weekday, target count, start, end.
        const char* master = R"({"masterVersion":"t","masterData":{"MastPowerDailyMission":[)"
                             R"({"missionId":2,"dayOfWeek":3,"missionType":100,"targetCount":5,"startDate":0,"endDate":4102444800000},)"
                             R"({"missionId":1,"dayOfWeek":3,"missionType":101,"targetCount":2,"startDate":0,"endDate":4102444800000},)"
                             R"({"missionId":3,"dayOfWeek":4,"missionType":100,"targetCount":1,"startDate":0,"endDate":4102444800000},)"
                             R"({"missionId":4,"dayOfWeek":3,"missionType":100,"targetCount":1,"startDate":0,"endDate":1709596800000})"
                             R"(]}})";
        EXPECT_TRUE(server->loadMasterDataFromString(master));
        makePlayer();
    }

    // The extra members follow the date directly, so they have to begin with a comma.
    static std::string body(const char* extra)
    {
        // 2024-03-05 09:00:00 in UTC+9.
        return std::string(R"({"clientDate":1709596800000)") + extra + "}";
    }

    // Day and mission of each record in list order, so a comparison also checks the order in which
    // they were made.
    std::vector<std::pair<std::int32_t, std::int32_t>> records()
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (const auto& record : server->getPlayerDatabase().playerPowerDailyMissionProgressList)
            out.emplace_back(record->yyyymmdd, record->missionId);
        return out;
    }
};

TEST_F(PowerDailyRouteTest, InactiveRequestsNeitherCountNorReport)
{
    // Both flags have to be 1. Each row has one of them missing or 0, and then nothing is reported
    // and no record is made.
    for (const char* extra : { R"(,"isOnline":1)", R"(,"isOnline":0,"dailyMissionIsValid":1)",
             R"(,"dailyMissionIsValid":1)", R"(,"isOnline":1,"dailyMissionIsValid":0)" }) {
        rapidjson::Document answer = ask("/handshake/handshake", body(extra));
        EXPECT_FALSE(answer.HasMember("powerDailyMissionProgress")) << extra;
        EXPECT_FALSE(answer.HasMember("powerDailyMissionOpen")) << extra;
    }
    EXPECT_TRUE(records().empty());
}

TEST_F(PowerDailyRouteTest, FirstRequestOfTheDayReplacesStaleRecordsWithTodays)
{
    auto stale = std::make_unique<ServerPlayerPowerDailyMissionProgressEntity>();
    // The day before the request, for a mission the table does not have.
    stale->yyyymmdd = 20240304;
    stale->missionId = 9;
    server->getPlayerDatabase().playerPowerDailyMissionProgressList.push_back(std::move(stale));

    rapidjson::Document answer = ask("/handshake/handshake", body(R"(,"isOnline":1,"dailyMissionIsValid":1)"));
    // The old record is gone and today's two are in its place.
    EXPECT_EQ(records(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 20240305, 1 }, { 20240305, 2 } }));
    EXPECT_EQ(memberNames(answer),
        (std::vector<std::string> { "systemResultCode", "powerDailyMissionProgress", "powerDailyMissionOpen",
            "badgeCountList", "mapPouchEventList", "mapDinnerPouchEventList", "eventList", "freeItemInfo",
            "commResult" }));
    const rapidjson::Value& progress = answer["powerDailyMissionProgress"];
    ASSERT_EQ(progress.Size(), 2u);
    EXPECT_EQ(memberNames(progress[0]), (std::vector<std::string> { "missionId", "currentCount", "isJustAchieved" }));
    EXPECT_EQ(progress[0]["missionId"].GetInt(), 1);
    EXPECT_EQ(progress[1]["missionId"].GetInt(), 2);
    EXPECT_EQ(progress[1]["isJustAchieved"].GetInt(), 0);
    EXPECT_EQ(answer["powerDailyMissionOpen"].GetInt(), 1);
    const auto& first = server->getPlayerDatabase().playerPowerDailyMissionProgressList[0];
    EXPECT_EQ(first->playerId, "PL_1");
    // New records start at zero; the date below is now in milliseconds.
    EXPECT_EQ(first->currentCount, 0);
    EXPECT_EQ(first->updateDate, 1'709'596'800'000u);

    // Later the same day nothing is created again, and counts are reported as they stand.
    server->getPlayerDatabase().playerPowerDailyMissionProgressList[0]->currentCount = 2;
    // With the record of mission 2 removed, the next request shows whether records are made one by
    // one or once a day: as long as one of today's exists, the missing one is not added.
    server->getPlayerDatabase().playerPowerDailyMissionProgressList.pop_back();
    // This is 23:46:40 of the same day in UTC+9.
    answer = ask("/handshake/handshake", R"({"clientDate":1709650000000,"isOnline":1,"dailyMissionIsValid":1})");
    EXPECT_EQ(records(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 20240305, 1 } }));
    ASSERT_EQ(answer["powerDailyMissionProgress"].Size(), 1u);
    EXPECT_EQ(answer["powerDailyMissionProgress"][0]["currentCount"].GetInt(), 2);
    // The count of 2 is the target of mission 1, but it was reached before this request, so it is
    // not reported as just achieved.
    EXPECT_EQ(answer["powerDailyMissionProgress"][0]["isJustAchieved"].GetInt(), 0);
}

TEST_F(PowerDailyRouteTest, StoredPowerDailyDayMovesToTodayOnceItHasPassed)
{
    ServerPlayerEntity& player = *server->getPlayerDatabase().player;
    player.powerDailyMissionYyyymmdd = 20240304;
    // dailyMissionIsValid is left out: the stored day moves on without it, unlike the mission
    // records.
    ask("/handshake/handshake", body(R"(,"isOnline":1)"));
    // Midnight of March 5 in UTC+9, nine hours before the request.
    EXPECT_EQ(server->getPowerDailyMissionDayTime(), 1'709'564'400'000);
    EXPECT_EQ(player.powerDailyMissionYyyymmdd, 20240305);
    // Exactly one day later. The stored day is read next without a call to
    // getPowerDailyMissionDayTime in between, so the request itself moves it.
    ask("/handshake/handshake", R"({"clientDate":1709683200000,"isOnline":1})");
    EXPECT_EQ(player.powerDailyMissionYyyymmdd, 20240306);
    // 0 stands for no stored day. The time returned is then now itself, 09:00 and not midnight,
    // and the field stays 0.
    player.powerDailyMissionYyyymmdd = 0;
    EXPECT_EQ(server->getPowerDailyMissionDayTime(), 1'709'683'200'000);
    EXPECT_EQ(player.powerDailyMissionYyyymmdd, 0);
}

} // namespace
