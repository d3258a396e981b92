// Map pouch events over small tables: the shown and running periods, the router's lists, the
// pouch a cleared stage opens, its rewards, and a stage play and result that hand one out.
#include "game/master/EventMapPouchMast.h"
#include "game/master/EventMapPouchPositionMast.h"
#include "game/master/EventMapPouchRewardMast.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "tests/game/server/LogicFixtures.h"

#include <rapidjson/document.h>

using serverfixtures::kWednesdayNoon;

namespace {

// Builds small master tables around one fixed moment, plants pouches straight into the player's
// records, and checks the event logic first by direct calls and then through whole requests.
// Direct calls take their time either from an argument or from the last request, which makePlayer
// sends at that same moment. Tables are loaded before the player is made, and pouches are added
// after it, because making the player resets the player data. Times here are in milliseconds,
// while the fixture's _now is in seconds.
constexpr std::int64_t kPouchNowMs = kWednesdayNoon * 1000;
constexpr std::int64_t kPouchHour = 3600000;

// Writes one event row as JSON. The start and end are in milliseconds but the limit is in hours,
// counted on from the end: an end 23 hours ago with a limit of 24 keeps the event going for one
// more hour. Target 1 puts the event in the normal list and 2 in the dinner list.
std::string pouchEvent(std::int64_t seq, std::int64_t start, std::int64_t end, int limitHours, int target)
{
    return R"({"mapPouchEventSeq":)" + std::to_string(seq) + R"(,"eventType":)" + std::to_string(seq % 3)
        + R"(,"startDate":)" + std::to_string(start) + R"(,"endDate":)" + std::to_string(end) + R"(,"limitTime":)"
        + std::to_string(limitHours) + R"(,"targetMapType":)" + std::to_string(target) + "}";
}

class MapPouchEventTest : public serverfixtures::ServerLogicTest {
protected:
    MapPouchEventLogic& logic() { return server->getMapPouchEventLogic(); }

    // Event 7 runs on normal maps now; its pouch reward 70 holds an unlimited clover three times,
    // activity tickets, a skipped row and free ruby.
    void usePouchTables()
    {
        // Maps 1 to 3 lead to reward 70, while maps 5 to 6 name reward 71, which has no rows.
        // Reward 72 has a row but no position, so only a pouch planted with that id reaches it.
        // Commodity 2101 is the ticket spent in the clear ticket test.
        loadTables(R"("MastMap":[{"mapId":1,"mapType":0}],
            "MastStage":[{"stageId":1,"mapId":1},{"stageId":2,"mapId":1},{"stageId":3,"mapId":1}],
            "MastCommodity":[{"commodityId":2101,"type":4,"number":1}],
            "MastEventMapPouch":[)"
            + pouchEvent(7, kPouchNowMs - kPouchHour, kPouchNowMs + kPouchHour, 0, 1) + R"(],
            "MastEventMapPouchPosition":[{"mapPouchEventSeq":7,"fromMapId":1,"toMapId":3,"pouchPosition":2,"mapPouchRewardId":70},
                {"mapPouchEventSeq":7,"fromMapId":5,"toMapId":6,"pouchPosition":1,"mapPouchRewardId":71}],
            "MastEventMapPouchReward":[{"mapPouchRewardId":70,"rewardIndex":1,"commodityId":110,"paramId":0,"amount":3},
                {"mapPouchRewardId":70,"rewardIndex":2,"commodityId":920,"paramId":0,"amount":2},
                {"mapPouchRewardId":70,"rewardIndex":3,"commodityId":1101,"paramId":0,"amount":1},
                {"mapPouchRewardId":70,"rewardIndex":4,"commodityId":512,"paramId":9,"amount":5},
                {"mapPouchRewardId":72,"rewardIndex":1,"commodityId":920,"paramId":0,"amount":6}])");
        makePlayer();
    }

    // The list owns the pouch. The returned reference is to the entity itself, not to the pointer
    // in the list, so adding more pouches does not disturb it; clearing the list ends it.
    ServerPlayerEventMapPouchEntity& addPouch(std::int32_t stageId, std::int64_t seq, std::int32_t rewardId,
        std::int64_t limitDate, std::int16_t received = 0)
    {
        auto pouch = std::make_unique<ServerPlayerEventMapPouchEntity>();
        pouch->playerId = "PL_1";
        pouch->stageId = stageId;
        pouch->mapPouchEventSeq = seq;
        pouch->rewardId = rewardId;
        pouch->limitDate = static_cast<std::uint64_t>(limitDate);
        pouch->isReceived = received;
        db().playerEventMapPouchList.push_back(std::move(pouch));
        // The local pointer is empty after the move, so the entity has to be reached through the
        // list.
        return *db().playerEventMapPouchList.back();
    }

    // Keeps the order of the events, so the comparisons check the order as well as the choice.
    static std::vector<std::int64_t> seqs(const std::vector<const EventMapPouchMast*>& events)
    {
        std::vector<std::int64_t> out;
        for (const EventMapPouchMast* event : events)
            out.push_back(event->mapPouchEventSeq);
        return out;
    }
};

TEST_F(MapPouchEventTest, EventsAreShownTwoDaysAheadAndRunUntilTheirLimit)
{
    // Each pair sits on either side of an edge. Event 1 starts in 47 hours and is shown, event 2
    // in 49 hours and is not. Event 3 ended 23 hours ago and has one of its 24 limit hours left,
    // while event 4 ended 24 hours ago, so its limit is exactly now and it is out. Event 5 is a
    // dinner event, and event 6 ends now without any limit hours, so it is out too.
    loadTables(R"("MastEventMapPouch":[)"
        + pouchEvent(1, kPouchNowMs + 47 * kPouchHour, kPouchNowMs + 90 * kPouchHour, 0, 1) + ","
        + pouchEvent(2, kPouchNowMs + 49 * kPouchHour, kPouchNowMs + 90 * kPouchHour, 0, 1) + ","
        + pouchEvent(3, kPouchNowMs - 90 * kPouchHour, kPouchNowMs - 23 * kPouchHour, 24, 1) + ","
        + pouchEvent(4, kPouchNowMs - 90 * kPouchHour, kPouchNowMs - 24 * kPouchHour, 24, 1) + ","
        + pouchEvent(5, kPouchNowMs - kPouchHour, kPouchNowMs + kPouchHour, 0, 2) + ","
        + pouchEvent(6, kPouchNowMs - kPouchHour, kPouchNowMs, 0, 1) + "]");
    makePlayer();
    EXPECT_EQ(seqs(logic().getAllMapPouchEvents()), (std::vector<std::int64_t> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(seqs(logic().getOpenMapPouchEvents(kPouchNowMs)), (std::vector<std::int64_t> { 1, 3 }));
    EXPECT_EQ(seqs(logic().getOpenDinnerMapPouchEvents(kPouchNowMs)), (std::vector<std::int64_t> { 5 }));
    ASSERT_NE(logic().findCurrentMapPouchEvent(kPouchNowMs), nullptr);
    // Event 1 comes earlier in the shown list but has not started, so the current event is 3,
    // which is past its own end and within its limit.
    EXPECT_EQ(logic().findCurrentMapPouchEvent(kPouchNowMs)->mapPouchEventSeq, 3);
    EXPECT_EQ(logic().findCurrentDinnerMapPouchEvent(kPouchNowMs)->mapPouchEventSeq, 5);
    // The limit itself is outside the period: event 5 ends at exactly this time with no limit
    // hours.
    EXPECT_EQ(logic().findCurrentDinnerMapPouchEvent(kPouchNowMs + kPouchHour), nullptr);
    // Only event 5 lies strictly inside its own start and end.
    EXPECT_TRUE(logic().isMapPouchEventRunning(kPouchNowMs));
    EXPECT_FALSE(logic().isMapPouchEventRunning(kPouchNowMs + kPouchHour));

    // Every answer lists the shown events with their end moved to the limit, before "eventList".
    rapidjson::Document answer = ask("/handshake/handshake");
    std::vector<std::string> names = serverfixtures::memberNames(answer);
    // Gives a member's place in the answer, so that neighbouring places prove the order in which
    // the lists are written.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_EQ(at("mapPouchEventList"), at("badgeCountList") + 1);
    EXPECT_EQ(at("mapDinnerPouchEventList"), at("mapPouchEventList") + 1);
    EXPECT_EQ(at("eventList"), at("mapDinnerPouchEventList") + 1);
    const rapidjson::Value& list = answer["mapPouchEventList"];
    // Stops the test here on a wrong size, as indexing past the end of a rapidjson array is not
    // allowed.
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(serverfixtures::memberNames(list[1]),
        (std::vector<std::string> { "mapPouchEventSeq", "eventType", "startDate", "endDate", "limitDate" }));
    EXPECT_EQ(list[1]["mapPouchEventSeq"].GetInt64(), 3);
    // The stored end was 23 hours ago; with the 24 limit hours it becomes one hour from now, and
    // both members carry that moved time.
    EXPECT_EQ(list[1]["endDate"].GetInt64(), kPouchNowMs + kPouchHour);
    EXPECT_EQ(list[1]["limitDate"].GetInt64(), kPouchNowMs + kPouchHour);
    EXPECT_EQ(answer["mapDinnerPouchEventList"].Size(), 1u);
}

TEST_F(MapPouchEventTest, ClearingAStageFindsThePouchOnTheNextStage)
{
    usePouchTables();
    // Columns: stage cleared; pouch stage; event of the pouch; limit; received; open found; found.
    struct Case {
        std::int32_t cleared, pouchStage;
        std::int64_t seq, limit;
        std::int16_t received;
        bool open, found;
    };
    // With stage 12 cleared, the pouch has to be on stage 13. A limit one millisecond ahead is
    // open; a limit equal to the request time is closed, yet findPouch still returns the pouch
    // because it does not look at the limit. A received pouch is found by neither, and nor is a
    // pouch of event 8 when the player holds none of event 7.
    const Case cases[] = {
        { 12, 13, 7, kPouchNowMs + 1, 0, true, true },
        { 12, 12, 7, kPouchNowMs + 1, 0, false, false },
        { 12, 13, 7, kPouchNowMs, 0, false, true },
        { 12, 13, 7, kPouchNowMs + 1, 1, false, false },
        { 12, 13, 8, kPouchNowMs + 1, 0, false, false },
    };
    for (const Case& c : cases) {
        // Leaves each case with its own pouch only, since a pouch left over from an earlier case
        // could change what is found.
        db().playerEventMapPouchList.clear();
        ServerPlayerEventMapPouchEntity& pouch = addPouch(c.pouchStage, c.seq, 70, c.limit, c.received);
        // Compares addresses, so the very pouch just added must come back; a null result counts as
        // not found.
        EXPECT_EQ(logic().findOpenPouch(c.cleared, 7) == &pouch, c.open) << c.pouchStage << " " << c.limit;
        EXPECT_EQ(logic().findPouch(c.cleared, 7) == &pouch, c.found) << c.pouchStage << " " << c.limit;
    }
    // A pouch of another event is found once the player has any pouch of the asked event.
    db().playerEventMapPouchList.clear();
    ServerPlayerEventMapPouchEntity& other = addPouch(13, 8, 70, kPouchNowMs + 1);
    addPouch(30, 7, 70, kPouchNowMs + 1);
    EXPECT_EQ(logic().findOpenPouch(12, 7), &other);
    // The player holds no pouch of event 9, so nothing is found even though stage 13 has an open
    // one.
    EXPECT_EQ(logic().findOpenPouch(12, 9), nullptr);

    const EventMapPouchMast* event = logic().findMapPouchEvent(7);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(logic().getPouchPositions(*event).size(), 2u);
    // Both ends of a map range count: map 3 is the last of 1 to 3, while map 4 falls between the
    // two ranges.
    ASSERT_EQ(logic().getPouchPositionsOfMap(3, *event).size(), 1u);
    EXPECT_EQ(logic().getPouchPositionsOfMap(3, *event)[0]->mapPouchRewardId, 70);
    EXPECT_TRUE(logic().getPouchPositionsOfMap(4, *event).empty());
    // Counts the raw rows, including the one for commodity 1101 that is dropped only when the
    // rewards are handed out.
    EXPECT_EQ(logic().getPouchRewards(70).size(), 4u);
}

TEST_F(MapPouchEventTest, RewardsGoToTheGiftBoxAndMarkThePouchReceived)
{
    usePouchTables();
    // A rapidjson value keeps no allocator of its own, so the document is passed in and must
    // outlive the values returned below.
    rapidjson::Document doc(rapidjson::kObjectType);
    EXPECT_TRUE(logic().receivePouchRewards(doc, nullptr).Empty());

    // No reward rows: nothing handed out, and the pouch stays for later.
    ServerPlayerEventMapPouchEntity& bare = addPouch(2, 7, 99, kPouchNowMs + kPouchHour);
    EXPECT_TRUE(logic().receivePouchRewards(doc, &bare).Empty());
    EXPECT_EQ(bare.isReceived, 0);

    ServerPlayerEventMapPouchEntity& tickets = addPouch(3, 7, 72, kPouchNowMs + kPouchHour);
    const rapidjson::Value onlyTickets = logic().receivePouchRewards(doc, &tickets);
    EXPECT_EQ(onlyTickets.Size(), 1u);
    EXPECT_EQ(tickets.isReceived, 1);
    // Commodity 920 is listed in the answer but does not pass through the gift box. The box being
    // empty here also means the full comparison further down sees only the gifts of the last
    // pouch.
    EXPECT_TRUE(db().playerGiftboxList.empty());

    ServerPlayerEventMapPouchEntity& pouch = addPouch(2, 7, 70, kPouchNowMs + kPouchHour);
    const rapidjson::Value info = logic().receivePouchRewards(doc, &pouch);
    ASSERT_EQ(info.Size(), 1u);
    EXPECT_EQ(info[0]["stageId"].GetInt(), 2);
    EXPECT_EQ(info[0]["mapPouchEventSeq"].GetInt64(), 7);
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> listed;
    for (const auto& entry : info[0]["rewardList"].GetArray())
        listed.emplace_back(entry["commodityId"].GetInt(), entry["paramId"].GetInt(), entry["rewardCount"].GetInt());
    // The answer keeps one entry per reward row with its full amount, so the clover shows 3 here
    // although it becomes three gifts of 1 below. The row for commodity 1101 is left out.
    EXPECT_EQ(listed,
        (std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> {
            { 110, 0, 3 }, { 920, 0, 2 }, { 512, 9, 5 } }));
    EXPECT_EQ(pouch.isReceived, 1);
    // Three single unlimited clovers, then the ruby: all of gift type 7 without a map.
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> gifts;
    for (const auto& gift : db().playerGiftboxList)
        gifts.emplace_back(gift->commodityId, gift->number, gift->type, gift->mapId);
    EXPECT_EQ(gifts,
        (std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> {
            { 110, 1, 7, -1 }, { 110, 1, 7, -1 }, { 110, 1, 7, -1 }, { 512, 5, 7, -1 } }));
}

TEST_F(MapPouchEventTest, FirstClearOfTheStageBeforeAPouchHandsItOut)
{
    usePouchTables();
    // The pouch is on stage 2, so it is the clear of stage 1 that must hand it out.
    addPouch(2, 7, 70, kPouchNowMs + kPouchHour);
    server->savePlayerData(_now);

    rapidjson::Document started = ask("/stagePlay/stagePlay", R"(,"stageId":1)");
    ASSERT_EQ(started["systemResultCode"].GetInt(), 0);
    ASSERT_NE(db().playerMapPouchPlayStartCache, nullptr);
    EXPECT_EQ(db().playerMapPouchPlayStartCache->mapPouchEventSeq, 7);
    // The cache holds the stage being played, not stage 2 where the pouch lies, and its start date
    // is the request time in milliseconds.
    EXPECT_EQ(db().playerMapPouchPlayStartCache->stageId, 1);
    EXPECT_EQ(db().playerMapPouchPlayStartCache->startDate, kPouchNowMs);

    // The sequence number comes from the answer to the start, which ties this result to that play.
    rapidjson::Document cleared = ask("/stagePlay/setPlayStageResult",
        R"(,"stageId":1,"stagePlaySeq":)" + std::to_string(started["stagePlaySeq"].GetInt64())
            + R"(,"score":10,"mnpInfo":0,"star":1,"playResultType":1,"residualMove":0,"tutorialId":10033,)"
              R"("continueCount":0,"gimmickCoin":0,"activeSkillPoint":0,"eventPoint":0,"matchString":"m","skillCoin":0)");
    ASSERT_EQ(cleared["systemResultCode"].GetInt(), 0);
    ASSERT_EQ(cleared["mapPouchEventInfoList"].Size(), 1u);
    // The answer names the stage of the pouch, not the stage just cleared.
    EXPECT_EQ(cleared["mapPouchEventInfoList"][0]["stageId"].GetInt(), 2);
    EXPECT_EQ(db().playerEventMapPouchList[0]->isReceived, 1);
    // The result uses up the cache, so the null check after the next play starts from an empty
    // state.
    EXPECT_EQ(db().playerMapPouchPlayStartCache, nullptr);

    // A play of a stage without a pouch after it opens no cache.
    ASSERT_EQ(ask("/stagePlay/stagePlay", R"(,"stageId":3)")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().playerMapPouchPlayStartCache, nullptr);
}

TEST_F(MapPouchEventTest, ClearTicketOpensThePouchOfTheRunningEvent)
{
    usePouchTables();
    player().progressStageId = 1;
    player().lastUnlockedNormalMapId = 2;
    auto ticket = std::make_unique<ServerPlayerItemEntity>();
    ticket->playerId = "PL_1";
    ticket->commodityId = 2101;
    ticket->number = 1;
    db().playerItemList.push_back(std::move(ticket));
    addPouch(2, 7, 70, kPouchNowMs + kPouchHour);
    // Planted by hand as if a play had been started, so that the last check can show the ticket
    // clears it.
    db().playerMapPouchPlayStartCache = std::make_unique<MapPouchPlayStartCache>(MapPouchPlayStartCache { 7, 1, 5 });
    rapidjson::Document answer = ask("/commodity/useClearTicket", R"(,"stageId":1)");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    ASSERT_EQ(answer["mapPouchEventInfoList"].Size(), 1u);
    // Reward 70 has four rows and the one for commodity 1101 is skipped, which leaves three, the
    // same list as after a played clear.
    EXPECT_EQ(answer["mapPouchEventInfoList"][0]["rewardList"].Size(), 3u);
    EXPECT_EQ(db().playerEventMapPouchList[0]->isReceived, 1);
    EXPECT_EQ(db().playerMapPouchPlayStartCache, nullptr);
}

} // namespace
