// The event calendar: open events with lead and grace, the weekend campaign, the type-24 filter,
// shifted starts, open tests, map events and all-area mission groups.
#include "game/server/logic/EventLogic.h"
#include "game/master/ServerMasterDataManager.h"
#include "tests/game/server/LogicFixtures.h"

#include <algorithm>

using serverfixtures::kWednesdayNoon;

namespace {

// Loads small hand-made event tables as JSON text, moves the clock where a test needs it, and
// checks what the event logic then lists, opens or writes. The usual path is loadTables, then
// makePlayer, then calls through logic(), with player records pushed straight into db() when a
// result depends on them. Table dates are in milliseconds while setNow takes seconds, so the
// factor 1000 recurs. Term edges are set as offsets from Wednesday noon, or from a Friday midnight
// for the weekend campaign. One test goes through a request path to see the written answer.
constexpr std::int64_t kLogicNowMs = kWednesdayNoon * 1000;
constexpr std::int64_t kLogicHour = 3600000;

// Builds one MastEvent row, with both dates in milliseconds. The id is pasted in without escaping,
// so it must not hold quotes or backslashes.
std::string event(const char* id, std::int64_t start, std::int64_t end)
{
    return R"({"eventId":")" + std::string(id) + R"(","startDate":)" + std::to_string(start) + R"(,"endDate":)"
        + std::to_string(end) + "}";
}

// Builds one MastEventDetail row. The term goes in as a JSON string and not as an array, so "[1]"
// arrives as text that the logic has to parse itself.
std::string detail(const char* id, int subId, int type, const char* term = "")
{
    return R"({"eventId":")" + std::string(id) + R"(","eventSubId":)" + std::to_string(subId) + R"(,"type":)"
        + std::to_string(type) + R"(,"termCondition":")" + term + R"("})";
}

class EventLogicTest : public serverfixtures::ServerLogicTest {
protected:
    EventLogic& logic() { return server->getEventLogic(); }

    // Keeps the order and the repeats of the list, so the comparisons fail on a moved or doubled
    // entry as well as on a missing one.
    std::vector<std::string> listedIds(bool extendedGrace)
    {
        std::vector<std::string> ids;
        for (const ServerEventData& data : logic().makeEventDataList(extendedGrace))
            ids.push_back(data.eventId);
        return ids;
    }
};

TEST_F(EventLogicTest, OpenEventsHaveAnHourOfLeadAndADayOfGrace)
{
    // The events sit on both sides of the edges. "a" starts in 59 minutes and is within the hour
    // of lead, "b" starts in 61 and is not. "c" ended 23 hours ago and is within the day of grace;
    // "d" ended 24 hours and 5 minutes ago, so only the extended grace keeps it.
    loadTables(R"("MastEvent":[)" + event("a", kLogicNowMs + 59 * 60000, kLogicNowMs + 10 * kLogicHour) + ","
        + event("b", kLogicNowMs + 61 * 60000, kLogicNowMs + 10 * kLogicHour) + ","
        + event("c", 0, kLogicNowMs - 23 * kLogicHour) + "," + event("d", 0, kLogicNowMs - 24 * kLogicHour - 5 * 60000)
        + "," + event("e", 0, kLogicNowMs + kLogicHour) + "," + event("cp001", 0, kLogicNowMs + kLogicHour)
        + R"(],"MastEventDetail":[)" + detail("a", 1, 2) + "," + detail("b", 1, 2) + "," + detail("c", 1, 2) + ","
        + detail("d", 1, 2) + "," + detail("cp001", 1, 21) + "]");
    makePlayer();
    // "e" has no detail rows; "cp001" from the tables is never listed (and Wednesday has no campaign).
    EXPECT_EQ(listedIds(false), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(listedIds(true), (std::vector<std::string> { "a", "c", "d" }));
}

TEST_F(EventLogicTest, CampaignRunsFromFridayToSundayOfTheWeekend)
{
    // With empty tables the campaign can only come from the clock, not from an event row.
    loadTables("");
    makePlayer();
    EXPECT_EQ(logic().getEasyClearCampaign(), nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so this is 8 March 2024, a Friday. The -1 lets
    // mktime work out daylight saving for the local zone.
    std::tm friday {};
    friday.tm_year = 124;
    friday.tm_mon = 2;
    friday.tm_mday = 8;
    friday.tm_isdst = -1;
    const std::int64_t fridayMidnight = static_cast<std::int64_t>(std::mktime(&friday));
    // Columns: seconds after Friday 00:00 local; whether a campaign runs.
    const std::pair<std::int64_t, bool> times[]
        = { { -1, false }, { 0, true }, { 86400 + 43200, true }, { 3 * 86400 - 1, true }, { 3 * 86400, false } };
    for (const auto& [offset, runs] : times) {
        setNow(fridayMidnight + offset);
        std::unique_ptr<ServerEventDetail> campaign = logic().getEasyClearCampaign();
        // A wrong answer must stop the test here, because the checks below read through the
        // pointer.
        ASSERT_EQ(campaign != nullptr, runs) << offset;
        if (!campaign)
            continue;
        EXPECT_EQ(campaign->eventId, "cp001");
        EXPECT_EQ(campaign->type, 21);
        EXPECT_EQ(campaign->eventSubId, 1);
        EXPECT_EQ(campaign->startDate, fridayMidnight * 1000);
        // The end is the last whole second of Sunday in milliseconds, not the Monday midnight that
        // follows it.
        EXPECT_EQ(campaign->endDate, (fridayMidnight + 3 * 86400 - 1) * 1000);
    }

    // The entry's points come from this weekend's serial-clear record only.
    setNow(fridayMidnight + 100);
    auto record = std::make_unique<ServerPlayerEventSerialClearCountEntity>();
    record->eventId = "cp001";
    record->serialClearCount = 4;
    record->continueBonusStatus = 2;
    record->preSerialClearCount = 3;
    // The record is dated seven days before this Friday, so it belongs to the previous weekend and
    // must not count.
    record->serialEventStartDate = static_cast<std::uint64_t>((fridayMidnight - 7 * 86400) * 1000);
    db().playerEventSerialClearCountList.push_back(std::move(record));
    std::vector<ServerEventData> list = logic().getEventDataList();
    ASSERT_EQ(list.size(), 1u);
    // Without a matching record the entry shows -1 points, not 0, and the pair { 1, 0 } in place
    // of the record's own values.
    EXPECT_EQ(list[0].point, -1);
    EXPECT_EQ(list[0].maxPoint, 99);
    EXPECT_EQ(list[0].extInfoList, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 1, 0 } }));
    // Only the start date changes. The same record now matches, so its count 4 becomes the points
    // and its bonus status 2 and previous count 3 become the pair { 2, 3 }.
    db().playerEventSerialClearCountList[0]->serialEventStartDate = static_cast<std::uint64_t>(fridayMidnight * 1000);
    list = logic().getEventDataList();
    EXPECT_EQ(list[0].point, 4);
    EXPECT_EQ(list[0].extInfoList, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 2, 3 } }));
}

TEST_F(EventLogicTest, TermConditionShiftsTheStartOfType9Only)
{
    // Columns: term condition, hours added.
    const std::pair<const char*, std::int64_t> cases[]
        = { { "[2,6]", 54 }, { "[1]", 24 }, { "[]", 0 }, { "", 0 }, { "[0,5,9]", 5 }, { "[x]", 0 } };
    for (const auto& [term, hours] : cases)
        EXPECT_EQ(EventLogic::shiftStartByTermCondition(term, 1000), 1000 + hours * kLogicHour) << term;

    // Both details carry the term "[1]", so only their type can explain a difference. Type 9
    // starts 24 hours later, at -100 + 24 = -76 hours; type 6 keeps the event's own start.
    loadTables(R"("MastEvent":[)" + event("n", kLogicNowMs - 100 * kLogicHour, kLogicNowMs + 100 * kLogicHour)
        + R"(],"MastEventDetail":[)" + detail("n", 1, 9, "[1]") + "," + detail("n", 2, 6, "[1]") + "]");
    makePlayer();
    std::vector<ServerEventDetail> open = logic().getOpenEventDetails();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].startDate, kLogicNowMs - 76 * kLogicHour);
    EXPECT_EQ(open[1].startDate, kLogicNowMs - 100 * kLogicHour);
}

TEST_F(EventLogicTest, Type24EntriesLeaveTheAnswerOutsideTheirTerm)
{
    // Both events ended one millisecond ago and are within the grace. The type-24 one is dropped
    // all the same, while the type-2 one stays in the answer.
    loadTables(R"("MastEvent":[)" + event("t", 0, kLogicNowMs - 1) + "," + event("p", 0, kLogicNowMs - 1)
        + R"(],"MastEventDetail":[)" + detail("t", 1, 24) + "," + detail("p", 1, 2) + "]");
    makePlayer();
    rapidjson::Document answer = ask("/handshake/handshake");
    std::vector<std::string> ids;
    for (const auto& entry : answer["eventList"].GetArray())
        ids.emplace_back(entry["eventId"].GetString());
    EXPECT_EQ(ids, (std::vector<std::string> { "p" }));
    // The comparison counts order too, so adding, renaming or moving a member of an entry fails
    // here.
    EXPECT_EQ(serverfixtures::memberNames(answer["eventList"][0]),
        (std::vector<std::string> { "eventId", "eventSubId", "type", "reOpenFlag", "eventButtonFlag", "startDate",
            "endDate", "dispOrder", "aggregateTime", "point", "maxPoint", "alreadyGetRewardList",
            "fesRankingRewardNoticeFlag", "extInfoList" }));
}

TEST_F(EventLogicTest, PointEventsCarryThePlayersPointsAndRewards)
{
    loadTables(R"("MastEvent":[)" + event("p", 0, kLogicNowMs + kLogicHour) + R"(],"MastEventDetail":[)"
        + detail("p", 1, 3) + "," + detail("p", 2, 1) + "]");
    makePlayer();
    auto point = std::make_unique<ServerPlayerEventPointEntity>();
    point->eventId = "p";
    point->eventSubId = 1;
    point->point = 40;
    point->maxPoint = 50;
    db().playerEventPointList.push_back(std::move(point));
    // Stored as index 2, then 1, to show that the answer keeps the order of the records and does
    // not sort them. The pairs read (box, index).
    for (int index : { 2, 1 }) {
        auto reward = std::make_unique<ServerPlayerEventPointGetRewardEntity>();
        reward->eventId = "p";
        reward->eventSubId = 1;
        reward->rewardBoxId = 9;
        reward->index = index;
        db().playerEventPointGetRewardList.push_back(std::move(reward));
    }
    std::vector<ServerEventData> list = logic().getEventDataList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].point, 40);
    EXPECT_EQ(list[0].maxPoint, 50);
    EXPECT_EQ(
        list[0].alreadyGetRewardList, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 9, 2 }, { 9, 1 } }));
    // The second detail shares the event id but not the sub id, so the record and the rewards of
    // the first must not leak into it.
    EXPECT_EQ(list[1].point, 0);
    EXPECT_TRUE(list[1].alreadyGetRewardList.empty());
}

TEST_F(EventLogicTest, OpenTestsNeedMapTwoAndHonourTheStageDelay)
{
    // The event began one millisecond less than 30 days ago. A stage delayed by 30 days therefore
    // opens one millisecond from now.
    loadTables(R"("MastEvent":[)" + event("o", kLogicNowMs - 30LL * 24 * kLogicHour + 1, kLogicNowMs + kLogicHour)
        + R"(],"MastEventStage":[{"eventStageId":1,"mapId":1,"openDelayDay":30}])");
    makePlayer();
    const EventStageMast* stage = server->getMasterData().getEventStageMast(1);
    // The term check looks at the dates alone and passes already; isEventOpen also wants the
    // player's last unlocked map to have reached 2.
    EXPECT_TRUE(logic().isEventTermOpen("o", 0, 0));
    EXPECT_FALSE(logic().isEventOpen("o", 0, 0));
    player().lastUnlockedNormalMapId = 2;
    EXPECT_TRUE(logic().isEventOpen("o", 0, 0));
    EXPECT_FALSE(logic().isEventOpen("o", 0, 0, stage));
    // One millisecond of lead, the second argument, is just enough to bridge the rest of the stage
    // delay.
    EXPECT_TRUE(logic().isEventOpen("o", 1, 0, stage));
    EXPECT_FALSE(logic().isEventOpen("missing", 0, 0));
    // One second past the end of the event. It is closed without grace and open with ten minutes
    // of it, the third argument.
    setNow(kWednesdayNoon + 3601);
    EXPECT_FALSE(logic().isEventOpen("o", 0, 0));
    EXPECT_TRUE(logic().isEventOpen("o", 0, 600000));
}

TEST_F(EventLogicTest, MapEventsStagesGroupsAndTheClearedTest)
{
    // Map 50 is opened by two details of "m", and map 60 by none. Group 8 hangs on a sub id of "g"
    // that has no detail row, and group 9 on "f", which starts one millisecond from now.
    loadTables(R"("MastEvent":[)" + event("m", kLogicNowMs - kLogicHour, kLogicNowMs + kLogicHour) + ","
        + event("g", kLogicNowMs - kLogicHour, kLogicNowMs + kLogicHour) + ","
        + event("f", kLogicNowMs + 1, kLogicNowMs + kLogicHour) + R"(],"MastEventDetail":[)" + detail("m", 1, 1) + ","
        + detail("m", 2, 2) + "," + detail("g", 1, 6) + "," + detail("f", 1, 6)
        + R"(],"MastEventAreaOpen":[{"eventId":"m","eventSubId":1,"mapId":50},{"eventId":"m","eventSubId":2,"mapId":50}],
        "MastEventStage":[{"eventStageId":501,"mapId":50},{"eventStageId":502,"mapId":50},{"eventStageId":601,"mapId":60}],
        "MastEventAllAreaMissionGroupOpen":[{"eventId":"g","eventSubId":1,"eventAllAreaMissionGroup":7},
            {"eventId":"g","eventSubId":2,"eventAllAreaMissionGroup":8},{"eventId":"f","eventSubId":1,"eventAllAreaMissionGroup":9}])");
    makePlayer();
    // Only group 7 has both a detail and a running event. The ten minutes passed in do not open
    // "f" early.
    EXPECT_EQ(logic().getOpenAllAreaMissionGroups(600000), (std::vector<std::int32_t> { 7 }));
    EXPECT_EQ(logic().getNextEventStageId(501), 502);
    // The last stage of a map answers itself; an unknown stage answers -1.
    EXPECT_EQ(logic().getNextEventStageId(502), 502);
    EXPECT_EQ(logic().getNextEventStageId(999), -1);
    // The type-1 detail's area is skipped; the point detail's area of the same map is found.
    const EventAreaOpenMast* area = logic().findOpenEventArea(501, kLogicNowMs);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->eventSubId, 2);
    EXPECT_EQ(logic().findOpenEventArea(601, kLogicNowMs), nullptr);

    EXPECT_FALSE(logic().areOpenMapEventStagesCleared());
    // The records are stored in reverse stage order, and 502 has no star yet. A record alone must
    // not count as cleared.
    for (int stageId : { 502, 501 }) {
        auto stage = std::make_unique<ServerPlayerEventStageEntity>();
        stage->eventStageId = stageId;
        stage->mapId = 50;
        stage->star = stageId == 502 ? 0 : 2;
        stage->score = stageId;
        db().playerEventStageList.push_back(std::move(stage));
    }
    EXPECT_FALSE(logic().areOpenMapEventStagesCleared());
    // Element 0 is stage 502, the first one pushed. One star is enough, and now both stages of the
    // map have at least one.
    db().playerEventStageList[0]->star = 1;
    EXPECT_TRUE(logic().areOpenMapEventStagesCleared());

    rapidjson::Document doc(rapidjson::kObjectType);
    rapidjson::Value stages;
    logic().writeEventStageList(doc, logic().getOpenMapEvents(), stages);
    ASSERT_EQ(stages.Size(), 2u);
    // The stages come out as 501, 502 although the records were stored the other way round.
    EXPECT_EQ(stages[0]["eventStageId"].GetInt(), 501);
    EXPECT_EQ(stages[1]["score"].GetInt(), 502);
}

TEST_F(EventLogicTest, CampaignRecordsWriteTheEntryPickRewardsAndKeepThePlay)
{
    // The reward rows differ from the first in one respect each: row 2 in needed points, row 3 in
    // sub id, row 4 in commodity (amounts aside). That shows which columns the pick looks at.
    loadTables(R"("MastEvent":[)" + event("p", 0, kLogicNowMs + kLogicHour) + ","
        + event("cp001", 0, kLogicNowMs + kLogicHour) + "," + event("t", 0, kLogicNowMs + kLogicHour) + ","
        + event("u", 0, kLogicNowMs + kLogicHour) + R"(],"MastEventDetail":[)" + detail("p", 1, 2) + ","
        + detail("cp001", 1, 21) + "," + detail("t", 1, 24) + "," + detail("u", 1, 24) + "," + detail("u", 2, 24)
        + R"(],"MastEventReward":[
            {"eventId":"cp001","eventSubId":1,"rewardBoxId":7,"index":1,"needPoint":7,"commodityId":512,"amount":1},
            {"eventId":"cp001","eventSubId":1,"rewardBoxId":7,"index":2,"needPoint":6,"commodityId":512,"amount":2},
            {"eventId":"cp001","eventSubId":2,"rewardBoxId":7,"index":3,"needPoint":7,"commodityId":512,"amount":3},
            {"eventId":"cp001","eventSubId":1,"rewardBoxId":7,"index":4,"needPoint":7,"commodityId":305,"amount":4}])");
    makePlayer();
    ServerEventDetail campaign;
    campaign.eventId = "cp001";
    campaign.eventSubId = 1;
    campaign.type = 21;
    campaign.eventButtonFlag = 2;
    campaign.startDate = 100;
    campaign.endDate = 200;
    ServerPlayerEventSerialClearCountEntity record;
    record.eventId = "cp001";
    record.serialClearCount = 3;
    record.preSerialClearCount = 2;
    record.continueBonusStatus = 1;
    // Wednesday: the list has no campaign entry, so one is added at its end.
    const std::size_t listed = logic().makeEventDataList(true).size();
    std::vector<ServerEventData> list = logic().makeEventDataListWithCampaign(campaign, record);
    ASSERT_EQ(list.size(), listed + 1);
    EXPECT_EQ(list[0].eventId, "p");
    // This reference points into the list and must not be used once the list is assigned again
    // below.
    const ServerEventData& entry = list.back();
    EXPECT_EQ(entry.eventId, "cp001");
    EXPECT_EQ(entry.point, 3);
    EXPECT_EQ(entry.maxPoint, 99);
    EXPECT_EQ(entry.dispOrder, 0);
    EXPECT_EQ(entry.eventButtonFlag, 2);
    EXPECT_EQ(entry.startDate, 100);
    EXPECT_EQ(entry.extInfoList, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 1, 2 } }));
    // An entry of the record's event is rewritten where it stands.
    record.eventId = "p";
    list = logic().makeEventDataListWithCampaign(campaign, record);
    ASSERT_EQ(list.size(), listed);
    EXPECT_EQ(list[0].eventId, "cp001");
    EXPECT_EQ(list[0].type, 21);

    std::vector<std::int32_t> indexes;
    // The first argument is matched against the needed points: row 2, needing 6, drops out
    // although its box is 7 as well. Row 4 stays, so the commodity does not matter.
    for (const EventRewardMast* row : logic().getCampaignRewards(7, "cp001", 1))
        indexes.push_back(row->index);
    EXPECT_EQ(indexes, (std::vector<std::int32_t> { 1, 4 }));
    // Row 3 carries sub id 2, yet nothing is answered; "cp001" has a detail row for sub id 1 only.
    EXPECT_TRUE(logic().getCampaignRewards(7, "cp001", 2).empty());
    EXPECT_TRUE(logic().getCampaignRewards(7, "none", 1).empty());

    // The logic object holds this number between calls, and -1 stands for none after clearing.
    logic().setCampaignStagePlaySeq(5);
    EXPECT_TRUE(logic().hasCampaignStagePlaySeq());
    EXPECT_EQ(logic().getCampaignStagePlaySeq(), 5);
    logic().clearCampaignStagePlaySeq();
    EXPECT_FALSE(logic().hasCampaignStagePlaySeq());
    EXPECT_EQ(logic().getCampaignStagePlaySeq(), -1);

    // The last open type-24 detail: the later detail row of the later event.
    std::unique_ptr<ServerEventDetail> open = logic().getOpenContinueCampaign(0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->eventId, "u");
    EXPECT_EQ(open->eventSubId, 2);
}

} // namespace
