// The event state as the answers fill it and the questions the screens ask of it: the event-list
// reader, held events on the server clock, rewards, area-mission chains, completion, the
// rainbow-challenge request per period, the fest's term clock and its administrator overrides.
#include "tests/game/api/ApiClientFixture.h"

#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/EventRewardMast.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace {

using apiclient::ApiClientTest;
using apiclient::FakeSessionHost;

// Durations are in milliseconds, the unit of the event dates and of the server time they are
// compared with.
constexpr int64_t kDay = 86'400'000;
constexpr int64_t kHour = 3'600'000;

// The points follow from the sub id, so sub id 3 has 30. The extra text goes in just before the
// closing brace and has to bring its own leading comma.
std::string eventRow(const std::string& id, int sub, int type, const std::string& extra = "")
{
    return R"({"eventId":")" + id + R"(","eventSubId":)" + std::to_string(sub) + R"(,"type":)" + std::to_string(type)
        + R"(,"startDate":1,"endDate":2,"reOpenFlag":0,"eventButtonFlag":1,"point":)" + std::to_string(sub * 10)
        + R"(,"maxPoint":0)" + extra + "}";
}

bool readEvents(const std::string& rows)
{
    rapidjson::Document document;
    document.Parse(("{\"eventList\":[" + rows + "]}").c_str());
    return HttpInfo::receiveEventList(document);
}

// The reader filters by type, merges rows with the same event id and sub id, and turns the extra
// list of a type 28 row into waiting gifts. Each of these steps has to stand repetition, because
// the same rows come again with later answers.
TEST_F(ApiClientTest, TheEventListKeepsSupportedKindsOneEntryPerSubIdAndQueuesEachNpcGiftOnce)
{
    EventInfo& events = *state.getEventInfo();
    // Both rows share event "a" and sub id 1 and differ in type. One entry of type 2 at the end
    // shows that the second row overwrote the first.
    std::string rows = eventRow("a", 1, 1) + "," + eventRow("a", 1, 2);
    for (int unsupported : { 9, 11, 12, 13, 14, 15, 18, 19, 20, 22, 25, 26, 27 })
        rows += "," + eventRow("u" + std::to_string(unsupported), 1, unsupported);
    const std::string npc = eventRow("n", 3, 28, R"(,"extInfoList":[{"eventStageId":7},{"eventStageId":8}])");
    ASSERT_TRUE(readEvents(rows + "," + npc));

    ASSERT_EQ(events.getEventDataMap().size(), 2u) << "only a and n are held";
    const auto& a = *events.getEventDataList("a");
    ASSERT_EQ(a.size(), 1u) << "a repeated sub id updates its entry";
    EXPECT_EQ(a.front()->getType(), 2);
    EXPECT_EQ(events.getEventDataByType("u11", 11), nullptr);

    // Every answer names the waiting gifts again: the queue does not grow.
    ASSERT_TRUE(readEvents(npc));
    ASSERT_TRUE(readEvents(npc));
    // The gift row has been read three times by now, with two stages each time, and still only
    // stages 7 and 8 wait. They come out in the order of the answer.
    ASSERT_EQ(events.getNpcCloverGiftQueue().size(), 2u);
    EXPECT_EQ(events.popNpcCloverGift().npcId, 7);
    EXPECT_EQ(events.popNpcCloverGift().npcId, 8);
    // Popping an empty queue is allowed and gives a default entry, so a caller tells the end by
    // the empty event id.
    const GiftCloverNpcExtInfo none = events.popNpcCloverGift();
    EXPECT_TRUE(none.eventId.empty());
    EXPECT_EQ(none.npcId, 0);
}

TEST_F(ApiClientTest, AJustAchievedMissionIsAnnouncedOnlyWhenTheTableKnowsIt)
{
    EventInfo& events = *state.getEventInfo();
    auto* mission = new EventAreaMissionMast();
    mission->eventAreaMissionId = 5;
    mission->missionText = "Clear 3 stages";
    events.eventAreaMissionMastMap.add(mission);
    // The values are mission id, count, received and just achieved. Mission 5 with the last value
    // 1 is announced, mission 6 has no table row to take a text from, and the third call has 0
    // there and adds no second notice.
    events.setAreaMissionProgress({ 5, 3, 0, 1 });
    events.setAreaMissionProgress({ 6, 3, 0, 1 });
    events.setAreaMissionProgress({ 5, 3, 0, 0 });
    EXPECT_EQ(state.getNoticeInfo()->getAnnouncements(), std::vector<std::string> { "Clear 3 stages" });
    ASSERT_NE(events.getAreaMissionProgress(6), nullptr) << "the progress is kept all the same";
}

// A client state on a hand-driven clock, with the server time known or not.
class EventClockTest : public testing::Test {
protected:
    EventClockTest()
        : scoped(&clock)
    {
        host.online = true;
        state.setSessionHost(&host);
        previous = ClientState::setInstance(&state);
        // The test's time is read once. It stays equal to what the code under test sees, because
        // the manual clock does not move by itself.
        now = clock.systemMicroseconds() / 1000;
        state.getPlayerData()->setPlayerId("me");
    }
    // The former instance has to go back in place, since the global pointer would otherwise
    // outlive the state object that belongs to this fixture.
    ~EventClockTest() override { ClientState::setInstance(previous); }

    void hold(const std::string& id, int sub, int type, int64_t start, int64_t end)
    {
        events().addEventData(std::make_unique<EventData>(id, sub, type, start, end));
    }
    EventInfo& events() { return *state.getEventInfo(); }

    // The order of these members matters: scoped is built with the address of clock, so clock must
    // be declared first, and it is then also destroyed after it.
    engine::ManualClock clock;
    engine::ScopedClock scoped;
    FakeSessionHost host;
    ClientState state;
    ClientState* previous = nullptr;
    int64_t now = 0;
};

// Start and end both belong to the held time, and the grace flag moves the end by exactly one day.
// With grace, an event that ended kDay ago is still held, and one millisecond more ends it.
TEST_F(EventClockTest, HeldEventsOnTheServerClockWithBothEndsInclusive)
{
    struct Case {
        const char* label;
        int64_t start, end;
        bool grace, held;
    };
    const Case cases[] = {
        { "ends now", now - kHour, now, false, true },
        { "starts now", now, now + kHour, false, true },
        { "ended a day ago, with grace", now - 2 * kDay, now - kDay, true, true },
        { "ended a day and 1 ms ago, with grace", now - 2 * kDay, now - kDay - 1, true, false },
        { "ended 1 ms ago", now - kHour, now - 1, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        events().clearEventData();
        hold("e", 1, 21, c.start, c.end);
        EXPECT_EQ(events().getHeldEventDataByType(21, c.grace) != nullptr, c.held);
    }
    // "b" is added first, so getting "a" shows that the choice between two running events goes by
    // id and not by insertion.
    events().clearEventData();
    hold("b", 1, 21, now - kHour, now + kHour);
    hold("a", 1, 21, now - kHour, now + kHour);
    EXPECT_EQ(events().getHeldEventDataByType(21, false)->getEventId(), "a") << "the smaller event id";
    host.online = false;
    EXPECT_EQ(events().getHeldEventDataByType(21, false), nullptr) << "nothing is held before the server time";
}

// The missions are tied to the event through area map 700 and form one chain because they share a
// mission type. A step is listed once the step before it is done, so the list grows by one entry
// at a time.
TEST_F(EventClockTest, AreaChainsShowTheirDoneStepsThenTheLowestOpenOne)
{
    auto* area = new EventAreaOpenMast();
    area->setData("e", 1, "1", 700);
    events().eventAreaOpenMastMap.add(area);
    for (int id = 1; id <= 3; ++id) {
        auto* m = new EventAreaMissionMast();
        m->eventAreaMissionId = id;
        m->areaMapId = 700;
        m->missionType = 2;
        m->count = id * 10;
        events().eventAreaMissionMastMap.add(m);
    }
    auto ids = [this] {
        std::vector<int> out;
        for (const auto* m : events().getCurrentAreaMissionList("e", 1))
            out.push_back(m->eventAreaMissionId);
        return out;
    };
    EXPECT_EQ(ids(), std::vector<int> { 1 });
    // A count of 10 meets mission 1's goal but the reward is not received yet. The step counts as
    // done for the chain, which opens mission 2, and it is also what makes a reward receivable
    // below.
    events().setAreaMissionProgress({ 1, 10, 0, 0 });
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2 }));

    hold("e", 1, 1, now - kHour, now + kHour);
    EXPECT_TRUE(events().hasReceivableAreaMission("e", 1));
    EXPECT_FALSE(events().isAllAreaMissionCleared("e", 1));
    // Missions 1 and 2 are now reached and received, so nothing waits to be collected. Mission 3
    // stands at 0 of 30 and keeps the area from being complete.
    events().setAreaMissionProgress({ 1, 10, 1, 0 });
    events().setAreaMissionProgress({ 2, 20, 1, 0 });
    events().setAreaMissionProgress({ 3, 0, 0, 0 });
    EXPECT_FALSE(events().hasReceivableAreaMission("e", 1));
    EXPECT_FALSE(events().isAllAreaMissionCleared("e", 1)) << "the last step is open";
    EXPECT_FALSE(events().hasReceivableAreaMission("e", 2)) << "no entry of that kind";
}

// The total is one mission plus the two rewards with a box number. With the mission received and
// reward 1 got, 2 of 3 are done, and 200 / 3 is cut down to 66.
TEST_F(EventClockTest, CompletionCountsAreaOneMissionsAndBoxedRewards)
{
    auto* area = new EventAreaOpenMast();
    area->setData("e", 1, "1", 700);
    events().eventAreaOpenMastMap.add(area);
    auto* m = new EventAreaMissionMast();
    m->eventAreaMissionId = 1;
    m->areaMapId = 700;
    events().eventAreaMissionMastMap.add(m);
    for (int index : { 1, 2, 3 }) {
        auto* row = new EventRewardMast();
        row->setData("e", 1, index == 3 ? 0 : 1, index, "", index * 10, 101, 0, 1);
        events().eventRewardMastMap.add(row);
    }
    hold("e", 1, 2, now - kHour, now + kHour);
    int32_t total = 0, done = 0;
    EXPECT_EQ(events().getEventCompletionRate("e"), 0);
    events().setAreaMissionProgress({ 1, 1, 1, 0 });
    ASSERT_TRUE(events().addAlreadyGotReward("e", 1, 1, 1));
    events().getEventCompletionCounts("e", total, done);
    EXPECT_EQ(total, 3) << "box 0 does not count";
    EXPECT_EQ(done, 2);
    EXPECT_EQ(events().getEventCompletionRate("e"), 66);
    EXPECT_EQ(events().getEventCompletionRate("none"), 0);

    // The point entry (10 points) reached reward 1 (got) only; a received pair of another box
    // with reward 2's index counts as got.
    EXPECT_FALSE(events().hasReceivableReward("e"));
    // The lookup hands out the entry as const, so the cast lets the test change the held entry
    // itself. With 20 points it reaches reward 2, which has not been got yet.
    const_cast<EventData*>(events().getEventDataBySubId("e", 1))->setPoint(20);
    EXPECT_TRUE(events().hasReceivableReward("e"));
    events().addAlreadyGotReward("e", 1, 9, 2);
    EXPECT_FALSE(events().hasReceivableReward("e"));
    // No entry exists for event "x", so there is nothing to record the reward on and the call
    // returns false.
    EXPECT_FALSE(events().addAlreadyGotReward("x", 1, 1, 1));
}

TEST_F(ApiClientTest, TheRainbowStageIsAskedOncePerPeriodAndANewPouchPeriodEmptiesItsStages)
{
    host.online = true;
    givePlayer();
    EventInfo& events = *state.getEventInfo();
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    events.addRainbowFlagEvent({ 5, now - kHour, now + kHour, 1 });
    // Counts the requests by their path in the answered URLs. A request shows up there only after
    // settle(), so the count is taken after that.
    const auto asked = [this] {
        int count = 0;
        for (const std::string& url : answeredUrls)
            count += url.find("/event/rainbowChallengeStageInfo") != std::string::npos;
        return count;
    };
    events.reqRainbowChallengeStageInfo(nullptr);
    settle();
    bool ranAtOnce = false;
    // Within the same period the callback runs before the call returns and no request goes out. A
    // caller must therefore be ready for its callback to run at once.
    events.reqRainbowChallengeStageInfo([&ranAtOnce] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce) << "the period's stage is known (or was asked for) already";
    settle();
    EXPECT_EQ(asked(), 1);
    events.resetRainbowChallengeRequest();
    events.reqRainbowChallengeStageInfo(nullptr);
    settle();
    EXPECT_EQ(asked(), 2) << "the title's reset asks again";

    // This stage entry still has an hour to run, so it disappears because another pouch event has
    // begun and not because of its own date. The map is already empty when the request call
    // returns, with no settle() in between.
    events.mapPouchStages[4] = MapPouchStageEntry { 1, 4, now + kHour, false, {} };
    events.addMapPouchEvent({ 2, 1, now - kHour, now + kHour, 0 });
    events.reqMapPouchStageInfo(nullptr);
    EXPECT_TRUE(events.mapPouchStages.empty());
    EXPECT_EQ(events.findUnexpiredMapPouchStageData(4), nullptr);
    // The answers' feature flags stay for the process: the next test starts without them.
    ConfigInfo::getInstance()->clear();
}

// Fest "f": terms from 10:00, 12:00 and 14:00, the event ending at 16:00.
class FestClockTest : public EventClockTest {
protected:
    FestClockTest()
    {
        // Cutting now down to the start of its day makes the hours in the tests independent of the
        // time at which they run.
        base = now - now % kDay;
        for (int term = 1; term <= 3; ++term) {
            auto* row = new EventFesDetailMast();
            row->setData("f", term, "", base + (8 + 2 * term) * kHour, 900 + term, "");
            events().eventFesDetailMastMap.add(row);
        }
    }
    // The event-list reader drops type 11, so the fest entry is added directly.
    void holdFest() { hold("f", 1, 11, base + 10 * kHour, base + 16 * kHour); }
    void admin(const std::string& members, int type = 11)
    {
        rapidjson::Document row;
        row.Parse((R"({"eventId":"f","type":)" + std::to_string(type) + ",\"adminFesInfo\":[" + members + "]}").c_str());
        events().updateAdminFestInfoFromJson(row);
    }
    int64_t base = 0;
};

// Term id 4, one past the three terms, means that no term is running. A term includes its end:
// 12:00:00.000 still belongs to term 1, and one millisecond later term 2 begins.
TEST_F(FestClockTest, TermsAndStatesAtTheirBounds)
{
    EXPECT_EQ(events().getFestTermState("f", base + 11 * kHour), 0) << "no fest entry";
    EXPECT_EQ(events().getCurrentFestTermId("f", base + 11 * kHour), 4);
    holdFest();
    struct Case {
        const char* label;
        int64_t at;
        int term, state;
    };
    // Within a term, state 1 turns into 3 when 1800 s are left, which matches the default of 30
    // aggregate minutes. For term 2 that is 13:30:00, and at 13:29:59 the state is still 1.
    const Case cases[] = {
        { "before the first term", base + 10 * kHour - 1, 4, 4 },
        { "12:00 exactly: term 1", base + 12 * kHour, 1, 3 },
        { "12:00:00.001: term 2", base + 12 * kHour + 1, 2, 1 },
        { "1800 s before term 2's end", base + 14 * kHour - 1'800'000, 2, 3 },
        { "1801 s before term 2's end", base + 14 * kHour - 1'801'000, 2, 1 },
        { "the event's last second", base + 16 * kHour - 500, 4, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(events().getCurrentFestTermId("f", c.at), c.term);
        EXPECT_EQ(events().getFestTermState("f", c.at), c.state);
    }
    // 11:00 lies in term 1, yet the data added for term 3 is enough to change the state.
    events().getOrAddFestData(3);
    EXPECT_EQ(events().getFestTermState("f", base + 11 * kHour), 2) << "ranking data of any term";
    EXPECT_EQ(events().getCurrentFestTermEndTime("f", base + 11 * kHour), base + 12 * kHour);
}

// The same override is sent three times: without a fest entry, as a row of type 12, and then as a
// proper fest row. The defaults have to survive the first two attempts.
TEST_F(FestClockTest, AdministratorOverridesApplyOnlyToAHeldFestsExistingTerms)
{
    // Term 2 is moved from 12:00 to 13:00. A term ends where the next one starts, so term 1 grows
    // by an hour without being named. Term 9 has no table row, and none is created for it.
    const std::string override = R"({"aggregateTime":45,"rewardTime":120,"adminFesDetailList":[)"
                                 R"({"fesTermId":2,"startDate":)"
        + std::to_string(base + 13 * kHour) + R"(},{"fesTermId":9,"startDate":1}]})";
    admin(override);
    EXPECT_EQ(events().festAggregateMinutes, 30) << "no fest entry held";
    holdFest();
    admin(override, 12);
    EXPECT_EQ(events().festAggregateMinutes, 30) << "not a fest row";
    admin(override);
    EXPECT_EQ(events().festAggregateMinutes, 45);
    EXPECT_EQ(events().festRewardMinutes, 120);
    EXPECT_EQ(events().getCurrentFestTermEndTime("f", base + 11 * kHour), base + 13 * kHour)
        << "term 2's new start ends term 1";
    EXPECT_EQ(events().getFestTermByIndex("f", 9), nullptr);
    // Index 0 gives the first term, while other values are matched as term ids: 3 gives the term
    // that starts at 14:00, and 9 gives null.
    EXPECT_EQ(events().getFestTermByIndex("f", 0)->fesTermId, 1);
    EXPECT_EQ(events().getFestTermByIndex("f", 3)->startDate, base + 14 * kHour) << "term 9 changed nothing";
}

TEST(EventInfoArithmetic, BonusBandsRankBracketsAndMusic)
{
    // points, level, progress
    const int32_t bands[][3] = { { 0, 0, 0 }, { 1, 1, 1 }, { 720, 1, 720 }, { 721, 2, 1 }, { 1320, 2, 600 },
        { 1800, 3, 480 }, { 2160, 4, 360 }, { 2400, 5, 240 } };
    // The progress counts within the level, after the widths of the lower levels are taken off:
    // 1800 - 720 - 600 leaves 480 at level 3. A full band still belongs to its own level, so 720
    // is level 1 and 721 starts level 2.
    for (const auto& b : bands) {
        EXPECT_EQ(EventInfo::getFestScoreBonusLevelOf(b[0]), b[1]) << b[0];
        EXPECT_EQ(EventInfo::getFestScoreBonusProgressOf(b[0]), b[2]) << b[0];
    }
    EXPECT_EQ(EventInfo::getFestScoreBonusBandWidth(5), 240);
    EXPECT_EQ(EventInfo::getFestScoreBonusBandWidth(6), 0);
    // rank, icon type, point tier
    const int32_t ranks[][3] = { { 0, 0, 0 }, { 3, 3, 3 }, { 4, 4, 4 }, { 8, 4, 4 }, { 9, 4, 5 }, { 20, 5, 5 },
        { 21, 5, 0 }, { 99, 7, 0 }, { 100, 0, 0 } };
    // Icons and point tiers divide the ranks differently. Ranks 8 and 9 share icon type 4 but lie
    // in tiers 4 and 5, rank 21 has an icon but no tier, and rank 100 has neither.
    for (const auto& r : ranks) {
        EXPECT_EQ(EventInfo::getRankIconType(r[0]), r[1]) << r[0];
        EXPECT_EQ(EventInfo::getFestPointRankTier(r[0]), r[2]) << r[0];
    }
    EXPECT_EQ(EventInfo::getRankIconTypeRange(9), std::make_pair(51, 99));
    EXPECT_EQ(EventInfo::getRankIconTypeRange(0), std::make_pair(0, 0));
    EXPECT_EQ(EventInfo::getFestPointRankRange(4), std::make_pair(4, 8));
    // Starting from -1 shows that both numbers are really written. For an event without special
    // music the call returns false and sets both to 0, so the 16 and 17 of the call before do not
    // linger.
    int loop = -1, intro = -1;
    EXPECT_TRUE(EventInfo::getSpecialEventBgm(loop, intro, "ev470", false));
    EXPECT_EQ(std::make_pair(loop, intro), std::make_pair(16, 17));
    EXPECT_FALSE(EventInfo::getSpecialEventBgm(loop, intro, "ev3330", true));
    EXPECT_EQ(std::make_pair(loop, intro), std::make_pair(0, 0));
}

} // namespace
