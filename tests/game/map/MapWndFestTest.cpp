// The fest board: its term state by the terms, rankings and aggregation time; the look by state;
// the event's days left capped at 99, the end overlay made once; a change of state leaving with
// 404; the fest point shown from before the stage after a return.
#include "tests/game/map/MapTestSupport.h"

#include "game/api/EventInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapWndFest.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/EventRewardMast.h"
#include "tests/game/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace maptest {
namespace {

// Exercises the fest map board against a hand-built event whose terms, rankings and rewards live
// in the shared client state. A typical test fills that state, pins the clock to an instant,
// creates the board under the root node, runs frames and reads back texts, states or the dialogs
// the doubles recorded. The order matters: event data and clock have to stand before the board is
// created, because creation already works out the state. The last test needs no board and asks the
// static reward check directly.
constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kFestDayMs = 24 * kHourMs;
// Base instant in milliseconds. The cases are offsets from it, so kStart + 3 * kFestDayMs reads as
// day 3, in the middle of term 2.
constexpr int64_t kStart = 1'800'000'000'000;

class MapWndFestTest : public MapTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns only from that call, so it is asked
        // for again before the scene is entered.
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        enterScene();
    }
    // Fest "fe1": terms 1-3 starting at day 0, 2 and 4 of an event of `days` days, 60 minutes of
    // aggregation before each term's end.
    void makeFest(int64_t days)
    {
        // Mode and event id are set along with the tables, since the board is created with a
        // create code only and has to learn its event from the game data.
        game().setPlayMode(GameData::kFestMode);
        game().setEventId("fe1");
        for (int term = 1; term <= 3; ++term) {
            auto* row = new EventFesDetailMast();
            // Starts fall on (term - 1) * 2 days: 0, 2 and 4. No end is stored in the row: a term
            // lasts until the next start, and term 3 until the event ends.
            row->setData("fe1", term, "", kStart + (term - 1) * 2 * kFestDayMs, 900 + term, "");
            state->getEventInfo()->eventFesDetailMastMap.add(row);
        }
        // The third argument is the event type; 11 marks a fest, as the reward cases at the end of
        // this file also use it.
        state->getEventInfo()->addEventData(
            std::make_unique<EventData>("fe1", 3, 11, kStart, kStart + days * kFestDayMs));
        state->getEventInfo()->festAggregateMinutes = 60;
    }
};

TEST_F(MapWndFestTest, TermStateAndItsLook)
{
    makeFest(6);
    struct Case {
        const char* label;
        int64_t at;
        bool rankings;
        int state;
        int term;
        const char* look;
    };
    // With 60 minutes of aggregation, 30 minutes before day 4 is still term 2 but state 3. Exactly
    // day 2 belongs to term 1, not term 2. Term 4 is the answer when the terms are over, and it
    // already applies 500 ms before the event's end.
    const Case cases[] = {
        { "first term, no ranking yet", kStart + kHourMs, false, 1, 1, "map_fes/map_fes_1_before" },
        { "second term with rankings", kStart + 2 * kFestDayMs + kHourMs, true, 2, 2, "map_fes/map_fes_2_play" },
        { "last hour of the second term", kStart + 4 * kFestDayMs - 30 * 60'000, true, 3, 2,
            "map_fes/map_fes_3_aggregate" },
        { "last hour of the third term", kStart + 6 * kFestDayMs - 30 * 60'000, true, 3, 3,
            "map_fes/map_fes_3_aggregate_c" },
        { "the boundary instant stays in the earlier term, at its end", kStart + 2 * kFestDayMs, true, 3, 1,
            "map_fes/map_fes_3_aggregate" },
        { "the last second: no term runs", kStart + 6 * kFestDayMs - 500, true, 4, 4, "map_fes/map_fes_4_end" },
        { "after the event", kStart + 7 * kFestDayMs, true, 4, 4, "map_fes/map_fes_4_end" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one state, so rankings are emptied before each. A single entry for term
        // 1 stands for "rankings exist", even where term 2 or 3 is running.
        state->getEventInfo()->festDataList.clear();
        if (c.rankings)
            state->getEventInfo()->getOrAddFestData(1);
        const int festState = MapWndFest::getFestTermState("fe1", c.at);
        EXPECT_EQ(festState, c.state);
        EXPECT_EQ(state->getEventInfo()->getCurrentFestTermId("fe1", c.at), c.term);
        EXPECT_EQ(MapWndFest::menuAnimeFor(festState, c.term), c.look);
    }
    // An event id without any rows gives the separate "none" state rather than "end".
    EXPECT_EQ(MapWndFest::getFestTermState("nofest", kStart), MapWndFest::FEST_NONE);
}

TEST_F(MapWndFestTest, DaysLeftCappedAndAStateChangeLeavesWith404)
{
    uitest::Texts texts;
    texts.texts["LS_TEXT_FORMAT_REMAINING_DAY"] = "%d days";
    // 150 days less the hour already gone leaves 149 whole days, which the text caps at 99.
    makeFest(150);
    uitest::FixedClock clock(kStart + kHourMs);
    MapWndFest* map = MapWndFest::create(CREATE_FEST_MAP);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    map->update(0);
    EXPECT_EQ(map->getEventTimeText(), "99 days") << "149 days left";
    EXPECT_FALSE(map->isClosing());

    // A day later the state holds: one day left shows 1.
    freshState();
    // The fresh state holds no event, so the fest is made again. Two days less one hour is 47
    // hours, shown as 1 because only whole days count.
    makeFest(2);
    clock.now = kStart + kHourMs;
    map = MapWndFest::create(CREATE_FEST_MAP);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    map->update(0);
    EXPECT_EQ(map->getEventTimeText(), "1 days");
    EXPECT_EQ(map->getFestState(), MapWndFest::FEST_BEFORE);

    // Into the last hour of the term: the board leaves so that the fest is loaded again.
    clock.now = kStart + 2 * kFestDayMs - 30 * 60'000;
    // The board was created in the "before" state; this update finds the clock inside the
    // 60-minute window, takes over the new state and starts closing.
    map->update(0);
    EXPECT_TRUE(map->isClosing());
    EXPECT_EQ(map->getFestState(), MapWndFest::FEST_AGGREGATE);
}

TEST_F(MapWndFestTest, EndOverlayIsMadeOnceInTheLastSecond)
{
    makeFest(6);
    uitest::FixedClock clock(kStart + 6 * kFestDayMs - 500);
    MapWndFest* map = MapWndFest::create(CREATE_FEST_MAP);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    // Checked ahead of the first update: the state comes from creation, while the overlay is
    // looked for only after a tick.
    EXPECT_EQ(map->getFestState(), MapWndFest::FEST_END);
    map->update(0);
    EXPECT_TRUE(map->hasEventEndOverlay());
    // The child count is taken after the overlay exists, so a second overlay on the next tick
    // would show up as a larger number.
    const size_t children = map->menuPlayer->getChildrenCount();
    map->update(0);
    EXPECT_EQ(map->menuPlayer->getChildrenCount(), children) << "made once";
    EXPECT_TRUE(map->getEventTimeText().empty());
}

TEST_F(MapWndFestTest, TermResultsLeadThroughTheirRewardsToThePointRewards)
{
    struct Case {
        const char* label;
        std::vector<int> kinds; // reward kinds of term 1's list
        bool pointRewards;
        std::vector<std::string> dialogs;
    };
    const std::string result = "FestRankResultDialog fe1";
    const std::string list = "FestRewardGetListDialog fe1";
    // Kinds are given as 2 then 1 to show that the chain does not depend on list order. A kind 5
    // reward opens no list of its own, yet the result dialog still appears because the term's list
    // is not empty.
    const std::vector<Case> cases = {
        { "both kinds, then the points", { 2, 1 }, true, { result, list, list, list } },
        { "the second kind alone", { 2 }, false, { result, list } },
        { "neither kind: the result alone", { 5 }, true, { result, list } },
        { "no term rewards: the points at once", {}, true, { list } },
        { "nothing at all", {}, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        dialogs.others.clear();
        makeFest(6);
        // Day 3 lies in term 2 (days 2 to 4), so term 1 is finished and its rewards can be handed
        // out.
        uitest::FixedClock clock(kStart + 3 * kFestDayMs);
        FestData& term = state->getEventInfo()->getOrAddFestData(1);
        term.myRank = 7;
        for (int kind : c.kinds)
            term.addGetRewardData({ 1, 0, 10, kind });
        if (c.pointRewards)
            state->getEventInfo()->festPointRankingGetRewardList.push_back(RewardData());
        MapWndFest* map = MapWndFest::create(CREATE_FEST_MAP);
        ASSERT_NE(map, nullptr);
        root->addChild(map);
        // Long enough for the longest chain, four dialogs in a row, to play through.
        runFor(1.5f);
        EXPECT_EQ(dialogs.others, c.dialogs);
        EXPECT_TRUE(state->getEventInfo()->getOrAddFestData(1).getRewardList.empty()) << "the chain ends emptied";
        EXPECT_TRUE(state->getEventInfo()->festPointRankingGetRewardList.empty());
        root->removeAllChildren();
    }

    // Back from a stage: no reward dialogs.
    freshState();
    dialogs.others.clear();
    makeFest(6);
    uitest::FixedClock clock(kStart + 3 * kFestDayMs);
    // A reward that would open the result dialog under CREATE_FEST_MAP is waiting here, so the
    // empty dialog list is down to the create code.
    state->getEventInfo()->getOrAddFestData(1).addGetRewardData({ 1, 0, 10, 1 });
    MapWndFest* map = MapWndFest::create(CREATE_CLEARED_AGAIN);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    runFor(0.5f);
    EXPECT_TRUE(dialogs.others.empty());
}

TEST_F(MapWndFestTest, FestDialogsGetTheirTermRankAndKind)
{
    struct Case {
        const char* label;
        int term;
        int rank;
        std::vector<int> kinds;
        // The own point-ranking row's rank; 0: only another player's row.
        int pointRank;
        std::vector<std::string> fest;
    };
    // The recorded numbers are term/rank/kind. "1/7/2" is term 1, rank 7, second kind; "4/5/3" is
    // the point list, which uses term 4, the rank from the point ranking and kind 3. The result
    // dialog gets the term alone.
    const std::vector<Case> cases = {
        { "term 1, both kinds, own point row", 1, 7, { 2, 1 }, 5,
            { "FestRankResultDialog 1/0/0", "FestRewardGetListDialog 1/7/1", "FestRewardGetListDialog 1/7/2",
                "FestRewardGetListDialog 4/5/3" } },
        { "term 2, second kind, no own point row", 2, 12, { 2 }, 0,
            { "FestRankResultDialog 2/0/0", "FestRewardGetListDialog 2/12/2", "FestRewardGetListDialog 4/0/3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        dialogs.fest.clear();
        makeFest(6);
        uitest::FixedClock clock(kStart + 3 * kFestDayMs);
        state->getPlayerData()->setPlayerId("me");
        FestData& term = state->getEventInfo()->getOrAddFestData(c.term);
        term.myRank = c.rank;
        for (int kind : c.kinds)
            term.addGetRewardData({ 1, 0, 10, kind });
        EventInfo* events = state->getEventInfo();
        // Another player's row at rank 1 goes in first. Without an own row the point dialog must
        // get rank 0, not this 1.
        events->setFestPointRankingData({ "other", 1, 900 });
        if (c.pointRank > 0)
            events->setFestPointRankingData({ "me", c.pointRank, 300 });
        events->festPointRankingGetRewardList.push_back(RewardData());
        MapWndFest* map = MapWndFest::create(CREATE_FEST_MAP);
        ASSERT_NE(map, nullptr);
        root->addChild(map);
        runFor(1.5f);
        EXPECT_EQ(dialogs.fest, c.fest);
        root->removeAllChildren();
    }

    // The ranking opens on the running term, on 4 once no term runs.
    for (const auto& [at, expected] :
        { std::pair<int64_t, const char*> { kStart + 3 * kFestDayMs, "FestRankingDialog 2/0/0" },
            std::pair<int64_t, const char*> { kStart + 7 * kFestDayMs, "FestRankingDialog 4/0/0" } }) {
        SCOPED_TRACE(expected);
        freshState();
        dialogs.fest.clear();
        makeFest(6);
        uitest::FixedClock clock(at);
        MapWndFest* map = MapWndFest::create(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        root->addChild(map);
        // Opened by hand, as no rewards are set up here. Day 3 gives term 2; day 7 is past the
        // six-day event and gives 4.
        map->openFestRankingDialog();
        runFor(0.5f);
        EXPECT_EQ(dialogs.fest, std::vector<std::string> { expected });
        root->removeAllChildren();
    }
}

TEST_F(MapWndFestTest, RankOfTheRunningTermOrTheLastOnceTermsAreOver)
{
    struct Case {
        const char* label;
        int64_t at;
        int rank;
    };
    // Term 2 runs from day 2 to day 4; before the first term no term runs and term 3's rank shows.
    for (const Case& c :
        { Case { "term 2", kStart + 3 * kFestDayMs, 22 }, Case { "no term running", kStart - kFestDayMs, 33 } }) {
        SCOPED_TRACE(c.label);
        freshState();
        makeFest(6);
        uitest::FixedClock clock(c.at);
        // Ranks 11, 22 and 33 differ per term, so the shown number tells which term was read.
        for (int term = 1; term <= 3; ++term)
            state->getEventInfo()->getOrAddFestData(term).myRank = term * 11;
        MapWndFest* map = MapWndFest::create(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        root->addChild(map);
        EXPECT_EQ(map->getShownRank(), c.rank);
        root->removeAllChildren();
    }
}

TEST(MapWndFestRewards, ARewardIsDueByPointAndIndexOnCountedEntriesOnly)
{
    struct Case {
        const char* label;
        int type;
        int point;
        int maxPoint;
        std::vector<std::pair<int, int>> received;
        bool due;
    };
    // Rows of sub 5: index 1 needs 100 points, index 2 needs 300.
    const std::vector<Case> cases = {
        { "below the first", 12, 50, 0, {}, false },
        { "first reached", 12, 100, 0, {}, true },
        { "first received", 12, 100, 0, { { 0, 1 } }, false },
        { "received under another box still counts by index", 12, 300, 0, { { 7, 1 } }, true },
        { "both indexes received", 12, 300, 0, { { 7, 1 }, { 9, 2 } }, false },
        { "type 3 counts its best", 3, 0, 300, {}, true },
        { "a fest entry is not a point entry", 11, 1000, 0, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ClientState state;
        // The local state replaces the global instance for one case. The previous one is kept
        // because this test has no fixture to restore it.
        ClientState* previous = ClientState::setInstance(&state);
        for (const auto& [index, need] : { std::pair { 1, 100 }, std::pair { 2, 300 } }) {
            auto* row = new EventRewardMast();
            row->setData("fe1", 5, 0, index, "", need, 1, 0, 10);
            state.getEventInfo()->eventRewardMastMap.add(row);
        }
        // Sub 5 matches the reward rows above, which ties the entry to them.
        auto entry = std::make_unique<EventData>("fe1", 5, c.type, 0, 1);
        entry->setPoint(c.point);
        EventData::Details details;
        details.maxPoint = c.maxPoint;
        details.alreadyGetRewards = c.received;
        entry->setDetails(details);
        state.getEventInfo()->addEventData(std::move(entry));
        EXPECT_EQ(MapWndFest::hasReceivableReward("fe1"), c.due);
        EXPECT_FALSE(MapWndFest::hasReceivableReward("")) << "no event";
        // Has to run before the local state goes out of scope, or the global instance would point
        // at a destroyed object. The checks above are EXPECTs, which do not return early and skip
        // this line.
        ClientState::setInstance(previous);
    }
}

} // namespace
} // namespace maptest
