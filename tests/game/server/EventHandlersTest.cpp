// The event paths through answerRequest: a stage's play, skill and result, the clear ticket,
// items and purchases, the tutorial log, and the mission and point rewards; every refusal leaves
// the database and the save file as they were.
#include "game/server/logic/EventLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>
#include <functional>

using serverfixtures::kWednesdayNoon;

namespace {

// The clock is in seconds and the event dates are in milliseconds. Divide by 1000 when a value
// derived from this is passed to setNow.
constexpr std::int64_t kEventNowMs = kWednesdayNoon * 1000;
constexpr std::int64_t kHour = 3600000;
// The event runs from one hour before now to this moment. The tests of the closing time set the
// clock relative to it.
constexpr std::int64_t kEndMs = kEventNowMs + 10 * kHour;

// Event "ev": sub 1 the map event, sub 2 its points (kind 4), its area map 9001 with stages
// 90011-90014 (90012 has a boss, 90013 opens 30 days late); map 9002 belongs to no event.
const char* const kEventTables = R"(
    "MastEvent":[{"eventId":"ev","startDate":%START%,"endDate":%END%}],
    "MastEventDetail":[{"eventId":"ev","eventSubId":1,"type":1},{"eventId":"ev","eventSubId":2,"type":4}],
    "MastEventAreaOpen":[{"eventId":"ev","eventSubId":2,"index":"1","mapId":9001}],
    "MastMap":[{"mapId":9001,"mapType":2},{"mapId":9002,"mapType":2}],
    "MastEventStage":[{"eventStageId":90011,"mapId":9001,"starScore1":1000},
        {"eventStageId":90012,"mapId":9001,"starScore1":2000},
        {"eventStageId":90013,"mapId":9001,"starScore1":3000,"openDelayDay":30},
        {"eventStageId":90014,"mapId":9001,"starScore1":4000},
        {"eventStageId":90021,"mapId":9002,"starScore1":1000}],
    "MastEventStageMission":[{"eventStageId":90012,"eventStageMissionId":1,"gimmickId":99999,"count":1}],
    "MastEventStageReward":[{"eventStageId":90011,"commodityId":511,"rewardType":0,"amount":100},
        {"eventStageId":90011,"commodityId":511,"rewardType":10,"amount":10},
        {"eventStageId":90011,"commodityId":511,"rewardType":20,"amount":1},
        {"eventStageId":90011,"commodityId":511,"rewardType":-1,"amount":2}],
    "MastOtomoQuroMission":[{"otomoQuroMissionId":3,"targetMapIdMin":1,"targetMapIdMax":5,"targetCount":20,
        "rewardCommodityId":30130},
        {"otomoQuroMissionId":5,"targetMapIdMin":1,"targetMapIdMax":5,"targetCount":900,"rewardCommodityId":8000}],
    "MastEventAreaMission":[
        {"eventAreaMissionId":1,"missionType":100,"areaMapId":9001,"count":1,"rewardCommodityId":270001,"rewardAmount":10},
        {"eventAreaMissionId":2,"missionType":100,"areaMapId":9001,"count":1,"rewardCommodityId":270001,"rewardAmount":20},
        {"eventAreaMissionId":3,"missionType":9100,"areaMapId":9001,"count":5,"rewardCommodityId":503,"rewardAmount":1}],
    "MastEventReward":[{"eventId":"ev","eventSubId":2,"rewardBoxId":1,"index":1,"needPoint":20,"commodityId":503,"amount":4}],
    "MastCommodity":[{"commodityId":301,"type":71,"number":1,"priceType":10,"price":100},
        {"commodityId":350,"type":41},{"commodityId":302,"type":71,"priceType":10,"price":100},{"commodityId":2101,"type":71},
        {"commodityId":201,"type":2,"number":5,"priceType":0,"price":10}]
)";

// Each test starts from the tables above and one saved player. The helpers play, result and ticket
// build the request text and send it through ask, and the tests compare the answer with the rows
// in db(). Changes made directly through db() or setItem reach the save folder only with the next
// save.
class EventHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // The marks are replaced in a copy, because the table text is a constant and the dates
        // depend on the clock value.
        std::string tables = kEventTables;
        // The counts 7 and 5 are the lengths of %START% and %END%. If a mark is renamed, its count
        // has to change too, or part of it stays in the JSON.
        tables.replace(tables.find("%START%"), 7, std::to_string(kEventNowMs - kHour));
        tables.replace(tables.find("%END%"), 5, std::to_string(kEndMs));
        loadTables(tables);
        makePlayer();
        // Events are open from map 2 on; with map 1 a play is refused with 10902.
        player().lastUnlockedNormalMapId = 2;
        // Paid and free coins are both 0, so whatever the player does not hold cannot be bought
        // until a test gives money.
        player().coin = 0;
        player().freeCoin = 0;
        // Two pieces of 301 let one or two uses pass and make a third one depend on coins.
        setItem(301, 2);
        // Saving here gives the folder a file that matches the prepared player.
        server->savePlayerData(_now);
    }

    // Sets the count, it does not add to it. An existing row is updated in place, so that a
    // commodity has one row and itemCount, which stops at the first match, reads the right one.
    void setItem(std::int32_t commodityId, std::int32_t number)
    {
        for (auto& item : db().playerItemList)
            if (item->commodityId == commodityId) {
                item->number = number;
                return;
            }
        auto item = std::make_unique<ServerPlayerItemEntity>();
        item->playerId = "PL_1";
        item->commodityId = commodityId;
        item->number = number;
        db().playerItemList.push_back(std::move(item));
    }

    // A missing row and a row with number 0 both give 0, so this cannot tell whether the item was
    // ever held.
    std::int32_t itemCount(std::int32_t commodityId)
    {
        for (const auto& item : db().playerItemList)
            if (item->commodityId == commodityId)
                return item->number;
        return 0;
    }

    // The text in more is appended after the last member and has to start with a comma.
    rapidjson::Document play(std::int32_t stageId, const std::string& more = "")
    {
        return ask("/eventArea/eventStagePlay",
            R"(,"eventId":"ev","eventStageId":)" + std::to_string(stageId) + R"(,"forcePlayFlg":0)" + more);
    }

    // The argument order is type, star, score. Passing more replaces the default matchString, so a
    // caller has to repeat it unless its absence or its value is the point. The fixed coins 5 and
    // 7 appear again in the expected reward sums, and the play sequence is fixed at 1, so a test
    // that depends on the real sequence writes its own request.
    rapidjson::Document result(std::int32_t stageId, int playResultType, int star, int score,
        const std::string& more = R"(,"matchString":"ab")", int eventPoint = 0)
    {
        return ask("/eventArea/setPlayEventStageResult",
            R"(,"eventId":"ev","eventStageId":)" + std::to_string(stageId) + R"(,"score":)" + std::to_string(score)
                + R"(,"star":)" + std::to_string(star) + R"(,"playResultType":)" + std::to_string(playResultType)
                + R"(,"activeSkillPoint":3,"eventPoint":)" + std::to_string(eventPoint)
                + R"(,"gimmickCoin":5,"skillCoin":7,"eventStagePlaySeq":1)" + more);
    }

    // The request names no item. The server itself takes one of commodity 2101.
    rapidjson::Document ticket(std::int32_t stageId)
    {
        return ask(
            "/event/commodity/eventUseClearTicket", R"(,"eventId":"ev","eventStageId":)" + std::to_string(stageId));
    }

    // Null until the stage has a record. The pointer belongs to the database list and is valid as
    // long as that row stays in it.
    const ServerPlayerEventStageEntity* stageRecord(std::int32_t stageId)
    {
        for (const auto& row : db().playerEventStageList)
            if (row->eventStageId == stageId)
                return row.get();
        return nullptr;
    }

    // The database and every file of the save folder.
    std::string state()
    {
        std::string text = encodePlayerData(db(), 0);
        // The file name goes in front of each content, so an added, removed or renamed file
        // changes the text even when no bytes inside a file differ.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.str())) {
            std::ifstream file(entry.path(), std::ios::binary);
            text += entry.path().filename().string() + std::string(std::istreambuf_iterator<char>(file), {});
        }
        return text;
    }

    static std::int32_t code(const rapidjson::Document& answer) { return answer["systemResultCode"].GetInt(); }

    // Returns -1 when the answer lists no points for sub 2, which keeps a missing entry apart from
    // a balance of 0. The answer must contain eventList, so check its code first.
    static std::int32_t pointOf(const rapidjson::Document& answer)
    {
        for (const auto& entry : answer["eventList"].GetArray())
            if (std::string(entry["eventId"].GetString()) == "ev" && entry["eventSubId"].GetInt() == 2)
                return entry["point"].GetInt();
        return -1;
    }
};

// Three plays take three numbers from the shared counter, 42 to 44, but leave two stage records,
// because the second play of 90011 finds the first one's record.
TEST_F(EventHandlersTest, PlaySharesTheSequenceAndKeepsOneRecordPerStage)
{
    player().lastStagePlaySeq = 41;
    // This makes 302 free for a time. Without it the same free use is refused with 10040, as the
    // refusal test shows.
    server->getPlayerLogic().addSpecialStatus(302, 30, 1);
    rapidjson::Document first = play(90011, R"(,"useCommodityIdList":[301],"freeUseCommodityIdList":[302])");
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["eventStagePlaySeq"].GetInt64(), 42);
    EXPECT_TRUE(first["lottedList"].IsArray());
    EXPECT_EQ(std::string(first["keepData"].GetString()).size(), 22u);
    EXPECT_EQ(itemCount(301), 1);
    // The free item is noted under its id with the sequence of the play it belongs to, both kept
    // as text.
    EXPECT_EQ(db().playerFreeItemEventPlaySeqCache.at("302"), "42");
    EXPECT_EQ(db().playerOtomoQuroMissionEventPlaySeqCache, 42) << "a Wednesday play is in the otomo run";
    ASSERT_NE(stageRecord(90011), nullptr);
    EXPECT_EQ(stageRecord(90011)->mapId, 9001);

    ASSERT_EQ(code(play(90011)), 0);
    // Stage 90012 can be played although 90011 has not been cleared: a play does not look at the
    // progress.
    ASSERT_EQ(code(play(90012)), 0);
    EXPECT_EQ(db().playerEventStageList.size(), 2u);
    EXPECT_EQ(player().lastStagePlaySeq, 44);
}

// The base amount depends on the kind of result: 100 for the first clear, 10 for a later one, 1
// for a failure and 2 for type 2. The gimmick coins are added each time, the skill coins on
// clears.
TEST_F(EventHandlersTest, ResultsClearProgressAndPayByRewardType)
{
    ASSERT_EQ(code(play(90011)), 0);
    rapidjson::Document first = result(90011, 1, 3, 500);
    ASSERT_EQ(code(first), 0) << "first clear";
    EXPECT_EQ(stageRecord(90011)->star, 3);
    // This is rewardType 0 with 100, plus 5 gimmick coins and 7 skill coins, 112 in all.
    EXPECT_EQ(first["rewardList"][0]["amount"].GetInt(), 100 + 5 + 7);
    // A first clear sets the score but does not count as beating one, so the flag stays 0.
    EXPECT_EQ(first["hiScoreUpdateFlg"].GetInt(), 0);
    EXPECT_EQ(first["friendList"].Size(), 1u);
    ASSERT_EQ(db().playerEventStageProgressList.size(), 1u);
    EXPECT_EQ(db().playerEventStageProgressList[0]->clearedStageId, 90011);
    // Clearing 90011 moves the progress on to the next stage of the same map.
    EXPECT_EQ(db().playerEventStageProgressList[0]->progressStageId, 90012);
    EXPECT_EQ(player().activeSkillPoint, 3);

    // Columns: playResultType, star, score, reward, hi-score flag, gifts after, star kept.
    struct Case {
        int type;
        int star;
        int score;
        int reward;
        int hiScore;
        std::size_t gifts;
        int starAfter;
    };
    // Counted after the first clear, so gifts from that clear do not disturb the table.
    const std::size_t giftsBefore = db().playerGiftboxList.size();
    const Case cases[] = {
        { 1, 1, 500, 10 + 5 + 7, 0, giftsBefore, 3 },
        { 1, 2, 600, 10 + 5 + 7, 1, giftsBefore + 1, 3 },
        { 0, 0, 900, 1 + 5, 0, giftsBefore + 1, 3 },
        { 2, 0, 900, 2 + 5, 0, giftsBefore + 1, 3 },
    };
    // The rows run on the same record. The score 500 only equals the best, so there is no flag and
    // no gift; 600 beats it and brings one gift. The 900 of the two results that are not clears is
    // ignored. The three stars of the first clear survive the weaker ones.
    for (const Case& c : cases) {
        rapidjson::Document answer = result(90011, c.type, c.star, c.score);
        ASSERT_EQ(code(answer), 0) << c.type;
        // Base amount, gimmick coins and skill coins are merged into one entry, so a second entry
        // would mean they were listed apart.
        ASSERT_EQ(answer["rewardList"].Size(), 1u) << c.type;
        EXPECT_EQ(answer["rewardList"][0]["amount"].GetInt(), c.reward) << c.type;
        EXPECT_EQ(answer["hiScoreUpdateFlg"].GetInt(), c.hiScore) << c.type;
        EXPECT_EQ(db().playerGiftboxList.size(), c.gifts) << c.type;
        EXPECT_EQ(stageRecord(90011)->star, c.starAfter);
    }
    // The last gift is the one for the new best score, since the two rows after it add none.
    const auto& gift = *db().playerGiftboxList.back();
    EXPECT_EQ(gift.commodityId, 511);
    EXPECT_EQ(gift.number, 50);
    EXPECT_EQ(gift.type, 29);
    EXPECT_EQ(stageRecord(90011)->score, 600);

    // Event points reach the kind-4 detail and come back in the answer's list.
    rapidjson::Document points = result(90011, 1, 1, 10, R"(,"matchString":"ab")", 25);
    ASSERT_EQ(code(points), 0);
    // The points are checked twice, in the answer and then in the stored row, because one could be
    // right without the other.
    EXPECT_EQ(pointOf(points), 25);
    EXPECT_EQ(server->getEventLogic().findEventPoint("ev", 2)->point, 25);
}

// The run is tied to one play by its sequence: the play stores it, the result has to send it back,
// and handling the result resets it to -1.
TEST_F(EventHandlersTest, FirstClearOfTheOtomoPlayCountsItsRun)
{
    // The gimmick list names quro 12, so the player is given that quro before the counts are sent.
    auto quro = std::make_unique<ServerPlayerQuroEntity>();
    quro->quroId = 12;
    quro->myQuroIndex = 0;
    db().playerQuroList.push_back(std::move(quro));
    // The player data starts the week's run.
    ASSERT_EQ(code(ask("/player/getPlayerAllData")), 0);
    // A play sequence of 0 never counts for the run.
    player().lastStagePlaySeq = 6;
    // The counter stands at 6, so this play gets sequence 7.
    rapidjson::Document played = play(90011);
    ASSERT_EQ(code(played), 0);
    const std::int64_t seq = played["eventStagePlaySeq"].GetInt64();
    // The request is written out because the result helper sends the fixed sequence 1, which would
    // not match this play. The count of 25 passes the target of 20 of mission 3, while mission 5
    // asks for 900 and stays open.
    rapidjson::Document answer = ask("/eventArea/setPlayEventStageResult",
        R"(,"eventId":"ev","eventStageId":90011,"score":10,"star":1,"playResultType":1,"activeSkillPoint":0,)"
        R"("eventPoint":0,"gimmickCoin":0,"skillCoin":0,"matchString":"ab","eventStagePlaySeq":)"
            + std::to_string(seq) + R"(,"playGimmickList":[{"gimmickId":1,"quroId":12,"count":25}])");
    ASSERT_EQ(code(answer), 0);
    ASSERT_TRUE(answer.HasMember("justAchievedOtomoQuroMissionList"));
    EXPECT_EQ(answer["justAchievedOtomoQuroMissionList"][0]["otomoQuroMissionId"].GetInt(), 3);
    EXPECT_TRUE(answer.HasMember("unlimitedCloverEndTime"));
    EXPECT_EQ(answer["otomoQuroMissionId"].GetInt(), 5) << "the next run of the week";
    EXPECT_EQ(db().playerOtomoQuroMissionEventPlaySeqCache, -1) << "the play is closed";
    // The note about free items of the play is cleared together with the run's sequence.
    EXPECT_TRUE(db().playerFreeItemEventPlaySeqCache.empty());
}

// The grace lets a player finish a stage that was started before the event closed.
TEST_F(EventHandlersTest, SkillUseHasTenMinutesOfGrace)
{
    // The play has to happen before the clock moves, while the event still runs.
    ASSERT_EQ(code(play(90011)), 0);
    const std::int32_t owned = 12;
    auto quro = std::make_unique<ServerPlayerQuroEntity>();
    quro->quroId = owned;
    db().playerQuroList.push_back(std::move(quro));
    // The accepted use spends the whole gauge, so 9 points become 0.
    player().activeSkillPoint = 9;
    // Columns: seconds after the end, quroId, result.
    const std::tuple<std::int64_t, std::int32_t, std::int32_t> cases[]
        = { { 0, 999, 10001 }, { 600, owned, 0 }, { 660, owned, 10902 } };
    // The clock moves forward only. An unknown quro is refused with 10001 at the very end of the
    // event, exactly 600 seconds later the use still passes, and at 660 seconds the closed event
    // gives 10902.
    for (const auto& [after, quroId, expected] : cases) {
        setNow(kEndMs / 1000 + after);
        rapidjson::Document answer
            = ask("/eventArea/eventUseSkill", R"(,"eventId":"ev","quroId":)" + std::to_string(quroId));
        EXPECT_EQ(code(answer), expected) << after;
    }
    EXPECT_EQ(player().activeSkillPoint, 0);
}

// The ticket stores the score that is worth one star, 1000 for stage 90011, and moves the progress
// on as a normal clear does.
TEST_F(EventHandlersTest, ClearTicketClearsOnceAtTheOneStarScore)
{
    EXPECT_EQ(code(ticket(90011)), 10020) << "no ticket";
    // Two tickets are given so that one is left after the clear. The refusals that follow
    // therefore cannot come from an empty stock.
    setItem(2101, 2);
    rapidjson::Document answer = ticket(90011);
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(stageRecord(90011)->score, 1000);
    EXPECT_EQ(stageRecord(90011)->star, 1);
    EXPECT_EQ(itemCount(2101), 1);
    EXPECT_EQ(pointOf(answer), 30);
    EXPECT_TRUE(answer["itemData"]["item"].IsArray());
    // A stage that is already cleared has its own code and takes no ticket.
    EXPECT_EQ(code(ticket(90011)), 12018);
    // Stage 90012 is now the next one, so its refusal below is about the boss and not about the
    // order.
    EXPECT_EQ(db().playerEventStageProgressList[0]->progressStageId, 90012);
    EXPECT_EQ(code(ticket(90012)), 10009) << "the next stage has a boss";
    // This stage also lies past the progress, which by itself gives 10009, as for 90014 in the
    // refusal test. The code 10902 shows that the opening time is checked first.
    EXPECT_EQ(code(ticket(90013)), 10902) << "the stage opens 30 days late";
    EXPECT_EQ(itemCount(2101), 1);
}

TEST_F(EventHandlersTest, RefusalsLeaveTheDatabaseAndSaveAsBefore)
{
    // With a ticket in hand, the refusal for 90014 has to come from the progress and not from the
    // stock.
    setItem(2101, 1);
    auto progress = std::make_unique<ServerPlayerEventStageProgressEntity>();
    progress->eventId = "ev";
    progress->mapId = 9001;
    // The next stage is 90011, so 90014 is several steps ahead.
    progress->progressStageId = 90011;
    db().playerEventStageProgressList.push_back(std::move(progress));
    // The rows added above exist only in memory until now. Saving before the snapshot keeps the
    // folder and the database in step.
    server->savePlayerData(_now);
    const std::string before = state();
    struct Case {
        const char* name;
        // The request is a function, so it is sent when the loop reaches the row and not while the
        // table is being built.
        std::function<rapidjson::Document()> request;
        std::int32_t code;
    };
    // With three pieces of 301 asked and two held, the third would cost 100 coins the player does
    // not have. The whole request is refused and the two held ones stay.
    const std::vector<Case> cases = {
        { "no event id", [&] { return ask("/eventArea/eventStagePlay", R"(,"eventStageId":90011,"forcePlayFlg":0)"); },
            10009 },
        { "stage of no area of the event", [&] { return play(90021); }, 10009 },
        { "unknown stage", [&] { return play(5); }, 10009 },
        { "flag of another type",
            [&] {
                // A text where a number belongs is refused; it is not read as 0.
                return ask("/eventArea/eventStagePlay", R"(,"eventId":"ev","eventStageId":90011,"forcePlayFlg":"x")");
            },
            10009 },
        { "unpaid items", [&] { return play(90011, R"(,"useCommodityIdList":[301,301,301])"); }, 10009 },
        { "free item not free", [&] { return play(90011, R"(,"freeUseCommodityIdList":[302])"); }, 10040 },
        { "clear never played", [&] { return result(90012, 1, 3, 100); }, 10001 },
        { "negative score", [&] { return result(90011, 0, 0, -1); }, 10009 },
        { "result without master row", [&] { return result(5, 0, 0, 1); }, 10009 },
        { "empty match string", [&] { return result(90011, 0, 0, 1, R"(,"matchString":"")"); }, 10123 },
        { "ticket past the progress", [&] { return ticket(90014); }, 10009 },
        { "item not held", [&] { return ask("/eventArea/eventUseCommodity", R"(,"eventId":"ev","commodityId":2101)"); },
            0 },
        { "unpaid purchase",
            [&] { return ask("/eventArea/eventBuyCommodity", R"(,"eventId":"ev","commodityId":201)"); }, 10009 },
        { "claim of nothing", [&] { return ask("/eventArea/eventAreaMissionGetReward", R"(,"eventId":"ev")"); },
            10009 },
        { "claim of an unknown mission",
            [&] {
                return ask("/eventArea/eventAreaMissionGetReward", R"(,"eventId":"ev","eventAreaMissionIdList":[77])");
            },
            10009 },
        { "target without box",
            [&] { return ask("/event/getReward", R"(,"eventId":"ev","targetList":[{"eventSubId":2,"index":1}])"); },
            10009 },
    };
    // All rows are compared with the one snapshot taken before the loop, so they can run in any
    // order and a trace left by one shows in the next.
    for (const Case& c : cases) {
        // The row with code 0 is a request that succeeds and changes the database, so it has to
        // wait until the comparisons are done. It is then called by its index 11, which shifts
        // when a row is put in before it.
        if (c.code == 0)
            continue;
        EXPECT_EQ(code(c.request()), c.code) << c.name;
        // Comparing inside EXPECT_TRUE keeps a failure message down to the case name, where
        // EXPECT_EQ would print both whole states.
        EXPECT_TRUE(state() == before) << c.name;
    }
    // The held ticket is an item of kind 71: using it during play takes it.
    EXPECT_EQ(code(cases[11].request()), 0);
    EXPECT_EQ(itemCount(2101), 0);
    // The ticket is gone, it has no price in the table, and the coins are 0, so a second use has
    // nothing to take.
    EXPECT_EQ(code(cases[11].request()), 10009);

    // This comes last because it closes the events for the player, after which the cases above
    // would fail for another reason.
    player().lastUnlockedNormalMapId = 1;
    EXPECT_EQ(code(play(90011)), 10902) << "events open from map 2";
}

TEST_F(EventHandlersTest, ItemsPurchasesAndTheTutorialLog)
{
    rapidjson::Document used = ask("/eventArea/eventUseCommodity", R"(,"eventId":"ev","commodityId":301)");
    ASSERT_EQ(code(used), 0);
    EXPECT_EQ(itemCount(301), 1);
    // The player holds no 350 at all, and the use still succeeds. Item 301 is checked to show that
    // nothing else was taken in its place.
    ASSERT_EQ(code(ask("/eventArea/eventUseCommodity", R"(,"eventId":"ev","commodityId":350)")), 0);
    EXPECT_EQ(itemCount(301), 1) << "a kind-41 item takes nothing";

    // The price is 100, so 50 coins remain, and the bought piece brings the stock from 1 back to
    // 2.
    player().coin = 150;
    rapidjson::Document bought = ask("/eventArea/eventBuyCommodity", R"(,"eventId":"ev","commodityId":301)");
    ASSERT_EQ(code(bought), 0);
    EXPECT_EQ(bought["coin"].GetInt(), 50);
    EXPECT_EQ(itemCount(301), 2);

    // Columns: recordType, status after (0: no record).
    const std::pair<int, int> steps[] = { { 3, 0 }, { 2, 2 }, { 1, 2 } };
    // The order of the steps matters. Type 3 without a record makes none, type 2 creates it with
    // status 2, and the later type 1 does not bring it back to 1.
    for (const auto& [recordType, status] : steps) {
        ASSERT_EQ(code(ask("/eventArea/setEventTutorialLog",
                      R"(,"eventId":"ev","eventTutorialId":4,"recordType":)" + std::to_string(recordType))),
            0);
        const auto& list = db().playerEventTutorialProgressList;
        // The list is still empty after the first step, so its first row may be read only once one
        // exists.
        EXPECT_EQ(list.empty() ? 0 : list[0]->status, status) << recordType;
        EXPECT_LE(list.size(), 1u);
    }
}

TEST_F(EventHandlersTest, MissionPointsOnlyForRewardsHandedOut)
{
    // Both missions have reached their count of 1, and mission 2 is already marked as received.
    // Only mission 1 has something left to pay.
    for (std::int32_t id : { 1, 2 }) {
        auto progress = std::make_unique<ServerPlayerEventAreaMissionProgressEntity>();
        progress->mapId = 9001;
        progress->eventAreaMissionId = id;
        progress->currentCount = 1;
        progress->isReceivedReward = id == 2 ? 1 : 0;
        db().playerEventAreaMissionProgressList.push_back(std::move(progress));
    }
    // Id 1 is listed twice and id 2 was paid before. The claim still succeeds and pays 10, not 20
    // or 40.
    rapidjson::Document claim
        = ask("/eventArea/eventAreaMissionGetReward", R"(,"eventId":"ev","eventAreaMissionIdList":[1,2,1])");
    ASSERT_EQ(code(claim), 0);
    EXPECT_EQ(pointOf(claim), 10) << "mission 2 was received before, mission 1 counts once";
    EXPECT_EQ(claim["quroActivityId"].GetInt(), 999999);
    // Stays 0 if the claim creates no progress row for mission 3, which would fail the check
    // below.
    std::int32_t receipts = 0;
    for (const auto& progress : db().playerEventAreaMissionProgressList)
        if (progress->eventAreaMissionId == 3)
            receipts = progress->currentCount;
    EXPECT_EQ(receipts, 1) << "condition 9100 counts the one reward handed out";

    // Claiming a paid mission again is answered with success but adds no points, so the stored
    // balance stays at 10.
    rapidjson::Document again
        = ask("/eventArea/eventAreaMissionGetReward", R"(,"eventId":"ev","eventAreaMissionIdList":[1])");
    ASSERT_EQ(code(again), 0);
    EXPECT_EQ(server->getEventLogic().findEventPoint("ev", 2)->point, 10);

    // Point rewards spend the kind-4 points.
    server->getEventLogic().addEventPoint("ev", 2, 15);
    // Read before the claim, because the reward is checked as a gain of 4 and not as a fixed
    // balance.
    const std::int32_t gachaPoint = player().gachaPoint;
    rapidjson::Document reward
        = ask("/event/getReward", R"(,"eventId":"ev","targetList":[{"eventSubId":2,"index":1,"rewardBoxId":1}])");
    ASSERT_EQ(code(reward), 0);
    // The balance was 10 + 15 = 25 and the reward costs 20.
    EXPECT_EQ(pointOf(reward), 5);
    EXPECT_EQ(player().gachaPoint, gachaPoint + 4);
    // 87060 seconds are 24 hours and 11 minutes after the end. The five points left would not pay
    // for the reward either, but the code 10902 shows that the time is what refuses it.
    setNow(kEndMs / 1000 + 87060);
    EXPECT_EQ(
        code(ask("/event/getReward", R"(,"eventId":"ev","targetList":[{"eventSubId":2,"index":1,"rewardBoxId":1}])")),
        10902);
}

// These paths need no event id and no other members. Each must still send its list as an empty
// array, since leaving the member out is not the same answer.
TEST_F(EventHandlersTest, StageInformationPathsAnswerEmptyLists)
{
    // Columns: path, flag member, list member.
    const std::tuple<const char*, const char*, const char*> paths[] = {
        { "/event/rainbowChallengeStageInfo", "lotteryFlag", "rainbowFlagStageList" },
        { "/event/mapPouchStageInfo", "settingFlag", "mapPouchStageList" },
        { "/event/dinnerMapPouchStageInfo", "settingFlag", "mapPouchDinnerStageList" },
    };
    for (const auto& [path, flag, list] : paths) {
        rapidjson::Document answer = ask(path);
        ASSERT_EQ(code(answer), 0) << path;
        EXPECT_EQ(answer[flag].GetInt(), 0) << path;
        // The type is tested first because Empty may be called only on an array.
        EXPECT_TRUE(answer[list].IsArray() && answer[list].Empty()) << path;
    }
}

// The three counts are 0 and the player list is present but empty, so a client can read every
// member without a special case.
TEST_F(EventHandlersTest, TheGogoInformationAnswersARunWithNobodyInIt)
{
    rapidjson::Document answer = ask("/gogoQuro/getGogoQuroInfo");
    ASSERT_EQ(code(answer), 0);
    for (const char* count : { "serialClearCount", "playerNum", "failedPlayerNum" })
        EXPECT_EQ(answer[count].GetInt(), 0) << count;
    EXPECT_TRUE(answer["clearKeepingPlayerList"].IsArray() && answer["clearKeepingPlayerList"].Empty());
}

} // namespace
