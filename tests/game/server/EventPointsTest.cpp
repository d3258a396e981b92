// Event points (add, set, spend, caps and the first record) and the receipt of point rewards:
// conditions by kind, gift types, the grace after the end and rewards received before.
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "tests/game/server/LogicFixtures.h"

#include <optional>

using serverfixtures::kWednesdayNoon;

namespace {

// Checks how event points change and how they are turned into rewards, using one event whose
// details differ only in kind. SetUp loads the tables with an end one hour after the Wednesday
// noon and makes the player. Tests then put point records into db(), call the event logic, and
// read back both the answer and the stored records. Those records, the receipts and the gift box
// are shared state within a test, so the table-driven tests clear the lists they depend on before
// each row.
constexpr std::int64_t kPointsNowMs = kWednesdayNoon * 1000;
constexpr std::int64_t kPointsHour = 3600000;
constexpr std::int64_t kPointsEndMs = kPointsNowMs + kPointsHour;

// Event "ev" with one detail per kind: sub id = kind.
const char* const kPointsTables = R"(
    "MastEvent":[{"eventId":"ev","startDate":0,"endDate":%END%}],
    "MastEventDetail":[{"eventId":"ev","eventSubId":2,"type":2},{"eventId":"ev","eventSubId":3,"type":3},
        {"eventId":"ev","eventSubId":4,"type":4},{"eventId":"ev","eventSubId":5,"type":5},
        {"eventId":"ev","eventSubId":8,"type":8},{"eventId":"ev","eventSubId":32,"type":32},
        {"eventId":"ev","eventSubId":33,"type":33}],
    "MastEventReward":[
        {"eventId":"ev","eventSubId":2,"rewardBoxId":1,"index":1,"needPoint":50,"commodityId":503,"amount":5},
        {"eventId":"ev","eventSubId":2,"rewardBoxId":1,"index":2,"needPoint":40,"commodityId":503,"amount":7},
        {"eventId":"ev","eventSubId":2,"rewardBoxId":2,"index":1,"needPoint":0,"commodityId":101,"amount":10},
        {"eventId":"ev","eventSubId":3,"rewardBoxId":1,"index":1,"needPoint":80,"commodityId":512,"amount":3},
        {"eventId":"ev","eventSubId":4,"rewardBoxId":1,"index":1,"needPoint":60,"commodityId":503,"amount":1},
        {"eventId":"ev","eventSubId":4,"rewardBoxId":1,"index":2,"needPoint":60,"commodityId":503,"amount":1},
        {"eventId":"ev","eventSubId":4,"rewardBoxId":1,"index":3,"needPoint":30,"commodityId":503,"amount":1},
        {"eventId":"ev","eventSubId":5,"rewardBoxId":1,"index":1,"needPoint":0,"commodityId":503,"amount":1},
        {"eventId":"ev","eventSubId":8,"rewardBoxId":1,"index":1,"needPoint":0,"commodityId":512,"amount":2},
        {"eventId":"ev","eventSubId":32,"rewardBoxId":0,"index":1,"needPoint":0,"commodityId":512,"amount":4},
        {"eventId":"ev","eventSubId":32,"rewardBoxId":1,"index":1,"needPoint":0,"commodityId":631,"amount":1},
        {"eventId":"ev","eventSubId":33,"rewardBoxId":1,"index":1,"needPoint":0,"commodityId":801,"paramId":9,"amount":1}]
)";

class EventPointsTest : public serverfixtures::ServerLogicTest {
protected:
    // The end date is filled in at run time because the table text is a constant. The placeholder
    // must be present: replace throws when find returns npos. The 5 is the length of the
    // placeholder.
    void SetUp() override
    {
        std::string tables = kPointsTables;
        tables.replace(tables.find("%END%"), 5, std::to_string(kPointsEndMs));
        loadTables(tables);
        makePlayer();
    }

    EventLogic& logic() { return server->getEventLogic(); }

    // Adds a record without looking for an existing one and without applying bounds. Clear the
    // list first when the same sub id is used again; in return, states such as 90 points with a
    // maximum of 79 can be set up.
    void givePoints(std::int32_t subId, std::int32_t point, std::int32_t maxPoint)
    {
        auto record = std::make_unique<ServerPlayerEventPointEntity>();
        record->eventId = "ev";
        record->eventSubId = subId;
        record->point = point;
        record->maxPoint = maxPoint;
        db().playerEventPointList.push_back(std::move(record));
    }

    // Reduces the granted rows to (box, index) pairs, keeping their order, so they compare
    // directly with the requested pairs.
    std::vector<std::pair<std::int32_t, std::int32_t>> granted(const ServerEventRewardResult& result)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (const EventRewardMast* row : result.granted)
            out.emplace_back(row->rewardBoxId, row->index);
        return out;
    }

    // Lists the gift types in the order the gifts were stored, which lets a test match them to its
    // calls.
    std::vector<std::int32_t> giftTypes()
    {
        std::vector<std::int32_t> types;
        for (const auto& gift : db().playerGiftboxList)
            types.push_back(gift->type);
        return types;
    }
};

TEST_F(EventPointsTest, PointsAddSetAndStayWithinTheirBounds)
{
    struct Case {
        std::int32_t subId;
        // Empty means that no record exists before the call, which is a different case from a
        // record with zero points.
        std::optional<std::pair<std::int32_t, std::int32_t>> before; // (point, maxPoint)
        std::int32_t delta;
        bool applies;
        std::int32_t point;
        std::int32_t maxPoint;
    };
    // Columns: detail kind (= sub id), record before, delta, whether a record is answered, after.
    const Case cases[] = {
        { 2, std::pair { 995, 995 }, 10, true, 999, 999 },
        { 2, std::pair { 995, 995 }, -1000, true, 995, 995 },
        { 4, std::pair { 100, 100 }, -30, true, 70, 100 },
        { 4, std::pair { 998, 998 }, 5, true, 999, 999 },
        { 3, std::pair { 50, 80 }, 30, true, 30, 80 },
        { 3, std::pair { 50, 80 }, 90, true, 90, 90 },
        { 3, std::pair { 50, 80 }, -5, true, 50, 80 },
        { 5, std::pair { 10, 10 }, 5, false, 10, 10 },
        { 5, std::nullopt, -7, true, -7, -7 },
        { 2, std::nullopt, 12, true, 12, 12 },
    };
    for (const Case& c : cases) {
        db().playerEventPointList.clear();
        if (c.before)
            givePoints(c.subId, c.before->first, c.before->second);
        const ServerPlayerEventPointEntity* answered = logic().addEventPoint("ev", c.subId, c.delta);
        EXPECT_EQ(answered != nullptr, c.applies) << c.subId << " " << c.delta;
        // Read back from the store and not from the answer, so a refused change is also shown to
        // have left the record untouched.
        const ServerPlayerEventPointEntity* record = logic().findEventPoint("ev", c.subId);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->point, c.point) << c.subId << " " << c.delta;
        EXPECT_EQ(record->maxPoint, c.maxPoint) << c.subId << " " << c.delta;
        // An existing record is changed in place; a second one for the same detail would show up
        // here.
        EXPECT_EQ(db().playerEventPointList.size(), 1u);
    }
    EXPECT_EQ(logic().addEventPoint("none", 2, 5), nullptr);
    EXPECT_EQ(logic().addEventPoint("ev", 99, 5), nullptr);
}

TEST_F(EventPointsTest, ListedPointsAnswerTheListWithTheNewPoints)
{
    givePoints(2, 20, 20);
    std::vector<ServerEventData> list = logic().addEventPointIfListed("ev", 2, 15);
    // Searched by sub id because the event has several listed details. The returned entry must
    // already hold 20 + 15 = 35, the same as the stored record.
    auto entry = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.eventSubId == 2; });
    ASSERT_NE(entry, list.end());
    EXPECT_EQ(entry->point, 35);
    EXPECT_EQ(logic().findEventPoint("ev", 2)->point, 35);
    // A detail that is not listed gets nothing.
    logic().addEventPointIfListed("ev", 99, 15);
    EXPECT_EQ(logic().findEventPoint("ev", 99), nullptr);
}

TEST_F(EventPointsTest, RewardConditionsByKind)
{
    struct Case {
        std::int32_t subId;
        std::int32_t point;
        std::int32_t maxPoint;
        std::vector<std::pair<std::int32_t, std::int32_t>> requested;
        std::vector<std::pair<std::int32_t, std::int32_t>> granted;
        std::int32_t usedPoint;
        std::int32_t pointAfter;
    };
    // Columns: kind, points before, requested (box, index), granted, points spent, points after.
    const Case cases[] = {
        { 2, 40, 40, { { 1, 1 }, { 1, 2 } }, { { 1, 2 } }, 0, 40 },
        { 3, 10, 80, { { 1, 1 } }, { { 1, 1 } }, 0, 10 },
        { 3, 90, 79, { { 1, 1 } }, {}, 0, 90 },
        { 4, 100, 100, { { 1, 1 }, { 1, 2 }, { 1, 3 } }, { { 1, 1 }, { 1, 3 } }, 90, 10 },
        { 5, 100, 100, { { 1, 1 } }, {}, 0, 100 },
        { 2, 100, 100, { { 7, 7 } }, {}, 0, 100 },
    };
    for (const Case& c : cases) {
        db().playerEventPointList.clear();
        db().playerEventPointGetRewardList.clear();
        givePoints(c.subId, c.point, c.maxPoint);
        std::vector<std::int32_t> quros;
        const std::optional<ServerEventRewardResult> result
            = logic().giveEventRewards("ev", c.subId, c.requested, quros);
        // A result with no grants still counts as a result; an empty optional would mean that the
        // whole receipt was refused.
        ASSERT_TRUE(result) << c.subId;
        EXPECT_EQ(granted(*result), c.granted) << c.subId;
        EXPECT_EQ(result->usedPoint, c.usedPoint) << c.subId;
        EXPECT_EQ(logic().findEventPoint("ev", c.subId)->point, c.pointAfter) << c.subId;
        // One receipt record is written per granted row and none for a refused one.
        EXPECT_EQ(db().playerEventPointGetRewardList.size(), c.granted.size()) << c.subId;
    }
}

TEST_F(EventPointsTest, GiftKindsAndTheHoldingLimitSendToTheGiftBox)
{
    std::vector<std::int32_t> quros;
    // The first call yields types 59 and 7, the call for kind 33 yields 60 and the one for kind 8
    // yields 7. None of these kinds needs a point record.
    ASSERT_TRUE(logic().giveEventRewards("ev", 32, { { 0, 1 }, { 1, 1 } }, quros));
    ASSERT_TRUE(logic().giveEventRewards("ev", 33, { { 1, 1 } }, quros));
    ASSERT_TRUE(logic().giveEventRewards("ev", 8, { { 1, 1 } }, quros));
    EXPECT_EQ(giftTypes(), (std::vector<std::int32_t> { 59, 7, 60, 7 }));
    // Gift 2 is the one from kind 33; the 9 is the paramId of its reward row.
    EXPECT_EQ(db().playerGiftboxList[2]->quroId, 9) << "a character gift names the character";
    EXPECT_EQ(db().playerGiftboxList[2]->mapId, -1);
    EXPECT_EQ(player().freeRuby, 0) << "the gift kinds grant nothing directly";

    // Clover beyond the cap goes to the box and still counts as granted.
    player().clover = PlayerLogic::kCloverCap - 5;
    givePoints(2, 0, 0);
    const auto result = logic().giveEventRewards("ev", 2, { { 2, 1 } }, quros);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->granted.size(), 1u);
    EXPECT_EQ(player().clover, PlayerLogic::kCloverCap - 5);
    EXPECT_EQ(giftTypes().back(), 7);
    EXPECT_EQ(db().playerGiftboxList.back()->commodityId, 101);
}

TEST_F(EventPointsTest, AReceivedRewardIsNotPaidAgain)
{
    std::vector<std::int32_t> quros;
    // The same reward appears twice in one request and again in a second call. Both calls succeed,
    // but the repeats add neither a gift nor a receipt.
    ASSERT_TRUE(logic().giveEventRewards("ev", 8, { { 1, 1 }, { 1, 1 } }, quros));
    ASSERT_TRUE(logic().giveEventRewards("ev", 8, { { 1, 1 } }, quros));
    EXPECT_EQ(db().playerGiftboxList.size(), 1u);
    EXPECT_EQ(db().playerEventPointGetRewardList.size(), 1u);
}

TEST_F(EventPointsTest, ReceiptIsRefusedAsAWhole)
{
    std::vector<std::int32_t> quros;
    // Kind 2 needs a point record before anything can be received, even though the event and the
    // reward row exist.
    EXPECT_FALSE(logic().giveEventRewards("ev", 2, { { 1, 2 } }, quros)) << "no point record";
    EXPECT_FALSE(logic().giveEventRewards("ev", 99, { { 1, 1 } }, quros)) << "no detail";
    EXPECT_FALSE(logic().giveEventRewards("none", 8, { { 1, 1 } }, quros)) << "no event";
    // Columns: seconds after the end; whether the receipt is open (a day and ten minutes of grace).
    const std::pair<std::int64_t, bool> times[] = { { 86400, true }, { 87000 - 1, true }, { 87060, false } };
    for (const auto& [after, open] : times) {
        setNow(kPointsEndMs / 1000 + after);
        // With nothing requested, only the time decides between a result and a refusal, and the
        // gift box must stay empty.
        EXPECT_EQ(logic().giveEventRewards("ev", 8, {}, quros).has_value(), open) << after;
    }
    EXPECT_TRUE(db().playerGiftboxList.empty());
}

} // namespace
