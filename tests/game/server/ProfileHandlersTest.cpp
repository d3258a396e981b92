// The login bonus (month records, growing and cycling bonuses, a bonus opened during the day, the
// second call of a day, type 3, offline) and the profile setters as case tables.
#include "game/server/logic/LoginBonusLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>

using serverfixtures::kWednesdayNoon;
using serverfixtures::memberNames;

namespace {

constexpr std::int64_t kDaySeconds = 86400;

// Fixture that sends requests to the server and compares the answer with the stored player data.
// The static helpers build master rows as JSON text and flatten answer lists into pairs that are
// easy to compare.
class ProfileHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    // Moves the server clock before asking, and the clock stays there for later calls. The client
    // date is sent in milliseconds and always agrees with the server's time.
    rapidjson::Document loginBonusAt(std::int64_t seconds, bool online = true)
    {
        _now = seconds;
        rapidjson::Document answer;
        answer.Parse(server
                         ->answerRequest("/player/loginBonus",
                             R"({"clientDate":)" + std::to_string(seconds * 1000) + R"(,"isOnline":)"
                                 + (online ? "1" : "0") + "}")
                         .c_str());
        return answer;
    }

    // (loginBonusId, loginCount) of the answer's entries.
    static std::vector<std::pair<int, int>> entries(const rapidjson::Document& answer)
    {
        std::vector<std::pair<int, int>> list;
        for (const auto& entry : answer["loginBonus"].GetArray())
            list.emplace_back(entry["loginBonusId"].GetInt(), entry["loginCount"].GetInt());
        return list;
    }

    std::vector<std::pair<int, int>> gifts()
    {
        std::vector<std::pair<int, int>> list;
        for (const auto& gift : db().playerGiftboxList)
            list.emplace_back(gift->commodityId, gift->number);
        return list;
    }

    // The resource id is ten times the bonus id, so a mixed-up row shows in the answer: bonus 2
    // must report 20.
    static std::string bonus(int id, int type, std::int64_t begin, std::int64_t end)
    {
        return R"({"loginBonusId":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type)
            + R"(,"name":"b","beginDate":)" + std::to_string(begin) + R"(,"endDate":)" + std::to_string(end)
            + R"(,"resourceId":)" + std::to_string(id * 10) + "}";
    }

    // paramId is fixed at 7, the value expected later as the map of a gardening gift.
    static std::string reward(int id, int day, int commodity, int amount)
    {
        return R"({"loginBonusId":)" + std::to_string(id) + R"(,"day":)" + std::to_string(day) + R"(,"commodityId":)"
            + std::to_string(commodity) + R"(,"paramId":7,"amount":)" + std::to_string(amount) + "}";
    }
};

// Master dates are in milliseconds. The window reaches 60 days ahead, so the bonuses remain open
// for the jump of 26 days at the end of the test.
constexpr std::int64_t kOpenFrom = (kWednesdayNoon - 30 * kDaySeconds) * 1000;
constexpr std::int64_t kOpenTo = (kWednesdayNoon + 60 * kDaySeconds) * 1000;

TEST_F(ProfileHandlersTest, LoginBonusGrowsCyclesAndMarksEachDayOnce)
{
    // 1 grows past its last reward day, 2 cycles over days 1 and 2, 3 is not handled here, 4 has
    // no reward rows, 5 opens later today.
    loadTables(R"("MastLoginBonus":[)" + bonus(1, 1, kOpenFrom, kOpenTo) + "," + bonus(2, 2, kOpenFrom, kOpenTo) + ","
        + bonus(3, 3, kOpenFrom, kOpenTo) + "," + bonus(4, 2, kOpenFrom, kOpenTo) + ","
        + bonus(5, 2, (kWednesdayNoon + 3600) * 1000, kOpenTo) + R"(],"MastLoginBonusReward":[)" + reward(1, 1, 101, 1)
        + "," + reward(1, 2, 101, 2) + "," + reward(2, 1, 1101, 3) + "," + reward(2, 2, 501, 4) + ","
        + reward(3, 1, 101, 99) + "," + reward(5, 1, 512, 5) + "," + reward(5, 2, 512, 6) + "]");
    makePlayer();
    // Baselines taken after creation, so the checks below count just what the login bonus adds.
    const std::int32_t loginDays = player().totalLoginDays;
    const std::size_t startGifts = db().playerGiftboxList.size();

    rapidjson::Document answer = loginBonusAt(kWednesdayNoon);
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    const std::vector<std::string> names = memberNames(answer);
    // Member order is part of the check. Just the first five names are compared, so members after
    // them do not matter here.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string> {
            "loginBonusGetFlag", "loginBonusCount", "loginBonus", "beginnerMissionProgress", "systemResultCode" }));
    EXPECT_EQ(answer["loginBonusGetFlag"].GetInt(), 1);
    // Bonus 4 is listed although it has no rewards, while 3 is missing for its type and 5 is not
    // open yet.
    EXPECT_EQ(entries(answer), (std::vector<std::pair<int, int>> { { 1, 1 }, { 2, 1 }, { 4, 1 } }));
    EXPECT_EQ(answer["loginBonusCount"].GetInt(), 3);
    EXPECT_EQ(answer["loginBonus"][1]["loginBonusType"].GetInt(), 2);
    EXPECT_EQ(answer["loginBonus"][1]["resourceId"].GetInt(), 20);
    // Two gifts for three entries, because bonus 4 has no reward row to send.
    EXPECT_EQ(gifts().size(), startGifts + 2);
    // The last gift is the day 1 reward of bonus 2, commodity 1101.
    EXPECT_EQ(db().playerGiftboxList.back()->mapId, 7) << "gardening material carries the row's map";
    EXPECT_EQ(player().totalLoginDays, loginDays + 1);
    ASSERT_EQ(db().playerLoginList.size(), 1u);
    EXPECT_EQ(db().playerLoginList[0]->day06, 1);
    EXPECT_EQ(db().playerLoginList[0]->totalCount, 1);

    // Later the same day: nothing moves, bonus 5 opened meanwhile starts at day 1 without a gift.
    answer = loginBonusAt(kWednesdayNoon + 7200);
    EXPECT_EQ(answer["loginBonusGetFlag"].GetInt(), 0);
    // The late bonus is recorded at count 1 on a day already marked, so its day 1 reward is passed
    // over.
    EXPECT_EQ(entries(answer), (std::vector<std::pair<int, int>> { { 1, 1 }, { 2, 1 }, { 4, 1 }, { 5, 1 } }));
    EXPECT_EQ(gifts().size(), startGifts + 2);
    EXPECT_EQ(player().totalLoginDays, loginDays + 1);

    answer = loginBonusAt(kWednesdayNoon + kDaySeconds);
    // Bonuses 1, 2 and 5 move to day 2 and send one gift each, 2 + 3 = 5 so far. Bonus 4 has no
    // reward days to advance through and stays at 1.
    EXPECT_EQ(entries(answer), (std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 2 }, { 4, 1 }, { 5, 2 } }));
    EXPECT_EQ(gifts().back(), (std::pair<int, int> { 512, 6 })) << "day 2 of the late bonus, never day 1";
    EXPECT_EQ(gifts().size(), startGifts + 5);

    answer = loginBonusAt(kWednesdayNoon + 2 * kDaySeconds);
    // Bonuses 2 and 5 have two reward days, so after 2 they wrap to 1. Bonus 1 counts on to 3,
    // where it has no reward row.
    EXPECT_EQ(entries(answer), (std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 1 }, { 4, 1 }, { 5, 1 } }));
    EXPECT_EQ(gifts().size(), startGifts + 7) << "bonus 1 past its rewards sends nothing; 2 and 5 start again";
    EXPECT_EQ(db().playerLoginList[0]->totalCount, 3);
    EXPECT_EQ(player().totalLoginDays, loginDays + 3);

    // A new month gets its own record.
    answer = loginBonusAt(kWednesdayNoon + 26 * kDaySeconds);
    // The first call fell on day 6 of a 31-day month, and 26 days later is the first day of the
    // next one.
    ASSERT_EQ(db().playerLoginList.size(), 2u);
    EXPECT_EQ(db().playerLoginList[1]->month, 4);
    EXPECT_EQ(db().playerLoginList[1]->day01, 1);
}

TEST_F(ProfileHandlersTest, LoginBonusOfflineChangesNothing)
{
    loadTables(R"("MastLoginBonus":[)" + bonus(1, 1, kOpenFrom, kOpenTo) + R"(],"MastLoginBonusReward":[)"
        + reward(1, 1, 101, 1) + "]");
    makePlayer();
    // Saving first gives a file that matches the state in memory, so the byte comparison at the
    // end shows whether the request wrote anything.
    server->savePlayerData(_now);
    const std::string saved = saveFileBytes();
    const std::int32_t loginDays = player().totalLoginDays;
    // An offline call still succeeds with code 0, but the flag is 0 and the list is empty. It
    // creates no login or bonus record and leaves the day count alone.
    const rapidjson::Document answer = loginBonusAt(kWednesdayNoon, false);
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(answer["loginBonusGetFlag"].GetInt(), 0);
    EXPECT_EQ(answer["loginBonus"].Size(), 0u);
    EXPECT_TRUE(db().playerLoginList.empty());
    EXPECT_TRUE(db().playerLoginBonusList.empty());
    EXPECT_EQ(player().totalLoginDays, loginDays);
    EXPECT_EQ(saveFileBytes(), saved);
}

TEST_F(ProfileHandlersTest, LoginDayAccessorsKeepTheTotal)
{
    ServerPlayerLoginEntity record;
    LoginBonusLogic::markLoginDay(record, 1);
    LoginBonusLogic::markLoginDay(record, 31);
    // Day 32 does not exist and is ignored, so the total stays at 2 and matches the marked days.
    LoginBonusLogic::markLoginDay(record, 32);
    EXPECT_EQ(record.totalCount, 2);
    LoginBonusLogic::clearLoginDay(record, 1);
    EXPECT_EQ(record.totalCount, 1);
    EXPECT_EQ(LoginBonusLogic::getLoginDay(&record, 31), 1);
    // A day outside the month and a null record both read as 0, so callers need no check of their
    // own.
    EXPECT_EQ(LoginBonusLogic::getLoginDay(&record, 0), 0);
    EXPECT_EQ(LoginBonusLogic::getLoginDay(nullptr, 31), 0);
}

TEST_F(ProfileHandlersTest, UserNameLengthInBytesAndClean)
{
    makePlayer();
    player().userName = "before";
    // Columns: the "userName" member as JSON, accepted.
    const std::pair<std::string, bool> cases[] = {
        { R"("a")", true }, { R"("abcdefghijklmnop")", true }, // 16 bytes
        { R"("abcdefghijklmnopq")", false }, // 17 bytes
        { "\"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\"", true }, // five 3-byte: 15
        { "\"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\"", false }, // 18
        { R"("")", false }, { R"(17)", false }, { R"("a\u0000b")", false }, { "\"ab\xFF\"", false },
        { "\"\xC0\xAF\"", false }, // overlong
    };
    // The limit is 16 bytes and not characters: five three-byte letters make 15 and fit, six make
    // 18 and do not. Empty names, numbers, embedded zero characters and malformed UTF-8 are
    // refused as well.
    for (const auto& [name, accepted] : cases) {
        // The file is refreshed before every case, because an accepted name changes the state that
        // the next refusal is compared with.
        server->savePlayerData(_now);
        const std::string saved = saveFileBytes();
        const std::string before = player().userName;
        const rapidjson::Document answer = ask("/player/setUserName", R"(,"userName":)" + name);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), accepted ? 0 : 10009) << name;
        if (accepted) {
            // Comparing with the raw JSON text works because the accepted names contain nothing
            // that needs escaping.
            EXPECT_EQ("\"" + player().userName + "\"", name);
            EXPECT_EQ(answer["userName"].GetString(), player().userName);
            EXPECT_TRUE(answer["inviteDataList"].IsArray());
        } else {
            EXPECT_EQ(player().userName, before) << name;
            EXPECT_EQ(saveFileBytes(), saved) << name;
        }
    }
    // A request without the member is refused in the same way as a bad name.
    EXPECT_EQ(ask("/player/setUserName")["systemResultCode"].GetInt(), 10009);
}

TEST_F(ProfileHandlersTest, PictureBuiltInOwnedOrFallback)
{
    makePlayer();
    auto owned = std::make_unique<ServerPlayerProfilePictureEntity>();
    owned->pictureId = 2001;
    db().playerProfilePictureList.push_back(std::move(owned));
    // Columns: sent id, sent flag, stored id, stored flag.
    const std::tuple<int, int, int, int> cases[] = {
        { 10, 0, 10, 0 },
        { 11, 0, 1, 0 },
        { 3, 0, 3, 0 },
        { 0, 0, 1, 0 },
        { -4, 0, 1, 0 },
        { 2001, 1, 2001, 1 },
        { 2001, 5, 2001, 5 },
        { 2002, 1, 1, 0 },
        { 7, 1, 1, 0 },
    };
    // With flag 0 the id must be a built-in one: 10 is kept, while 11, 0 and -4 fall back to
    // picture 1. With another flag the picture must be owned, and the flag is stored as sent, even
    // 5. A fallback also resets the flag to 0, and the answer is still a success.
    for (const auto& [id, flag, storedId, storedFlag] : cases) {
        const rapidjson::Document answer = ask("/player/setPictureId",
            R"(,"pictureId":)" + std::to_string(id) + R"(,"pictureIdFlg":)" + std::to_string(flag));
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
        EXPECT_EQ(player().pictureId, storedId) << id << "/" << flag;
        EXPECT_EQ(player().pictureIdFlg, storedFlag) << id << "/" << flag;
    }
    player().pictureId = 5;
    // A missing flag or an id sent as a string is refused with an error and changes nothing,
    // unlike a well-formed id that is not owned.
    EXPECT_EQ(ask("/player/setPictureId", R"(,"pictureId":3)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(ask("/player/setPictureId", R"(,"pictureId":"3","pictureIdFlg":0)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(player().pictureId, 5);
}

TEST_F(ProfileHandlersTest, TitleOwnedOrNone)
{
    makePlayer();
    auto owned = std::make_unique<ServerPlayerTitleEntity>();
    owned->titleId = 501;
    db().playerTitleList.push_back(std::move(owned));
    // Columns: sent title, stored title.
    const std::pair<int, int> cases[] = { { 501, 501 }, { 502, 0 }, { 501, 501 }, { 0, 0 } };
    // A title that is not owned is stored as 0, meaning none, without an error. 501 is set again
    // in between, so that the final 0 is a visible change.
    for (const auto& [sent, stored] : cases) {
        EXPECT_EQ(ask("/player/setTitleId", R"(,"titleId":)" + std::to_string(sent))["systemResultCode"].GetInt(), 0);
        EXPECT_EQ(player().titleId, stored) << sent;
    }
    player().titleId = 501;
    // Leaving out the member is an error and keeps the title; it does not count as choosing none.
    EXPECT_EQ(ask("/player/setTitleId")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(player().titleId, 501);
}

TEST_F(ProfileHandlersTest, EventQueriesAnswerTheirLists)
{
    makePlayer();
    const rapidjson::Document info = ask("/player/getPlayerEventInfo");
    const std::vector<std::string> names = memberNames(info);
    // The lists are expected in this order and before the result code, also for a new player
    // without event progress.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string> { "eventStageList", "eventAreaMissionProgress", "eventFriendList",
            "eventAllAreaMissionProgress", "systemResultCode" }));
    const rapidjson::Document all = ask("/player/getEventAllAreaMissionProgress");
    EXPECT_EQ(memberNames(all)[0], "eventAllAreaMissionProgress");
    EXPECT_EQ(all["systemResultCode"].GetInt(), 0);
}

} // namespace
