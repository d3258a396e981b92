// The fest's ranking missions: the lists' order and banners, what getting all collects, and what
// each answer code records.
#include "game/features/event/fest/FestMissionBoard.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/master/EventRewardMast.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using festmission::Board;
using festmission::Outcome;
using festmission::Target;

// Checks the mission board against a private client state, without scenes or a server. The fixture
// installs its own ClientState as the global instance, and the board finds rewards, points and
// received marks there by event id. Tests lay reward rows and event entries first, rebuild the
// lists at a fixed time, and then pass answer codes to receive. What was received is checked both
// on the board and in the shared event info, because a new board knows only the latter.
constexpr int64_t kNow = 1'800'000'000'000;

// Fest "f": list 0 (kind 13, sub 1) with rewards needing 100, 200 and 300 points; list 1 (kind
// 12, sub 2) with one reward needing 50.
class FestMissionBoardTest : public testing::Test {
protected:
    // The assignment is made in the body, after the members are initialised, so the nullptr
    // initialiser of previous cannot overwrite it. The destructor puts the old instance back
    // before state is destroyed.
    FestMissionBoardTest() { previous = ClientState::setInstance(&state); }
    ~FestMissionBoardTest() override { ClientState::setInstance(previous); }

    // Adds one reward row of fest "f"; the box is fixed at 1, so targets in these tests read {
    // sub, 1, index }.
    void reward(int sub, int index, int need, int commodity, int amount)
    {
        auto* row = new EventRewardMast();
        row->setData("f", sub, 1, index, "", need, commodity, 0, amount);
        events().eventRewardMastMap.add(row);
    }
    // The event starts one second before kNow and by default ends one second after it; pass an end
    // before kNow for an event that is over.
    void entry(int sub, int type, int point, int64_t end = kNow + 1000)
    {
        auto data = std::make_unique<EventData>("f", sub, type, kNow - 1000, end);
        // Points are set before the move, as data is null afterwards.
        data->setPoint(point);
        events().addEventData(std::move(data));
    }
    // The rows of sub 1 go in as index 3, 1, 2, so an ordered list must be the board's own work.
    // Only list 0 takes the given points; list 1 holds 60, enough for its single reward at 50.
    void fill(int points)
    {
        reward(1, 3, 300, 101, 1);
        reward(1, 1, 100, 101, 2);
        reward(1, 2, 200, 1502, 1);
        reward(2, 1, 50, 101, 5);
        entry(1, 13, points);
        entry(2, 12, 60);
    }
    std::vector<int> needs(const Board& board, int list) const
    {
        std::vector<int> out;
        for (const auto& row : board.rows(list))
            out.push_back(row.needPoint);
        return out;
    }
    EventInfo& events() { return *state.getEventInfo(); }

    ClientState state;
    ClientState* previous = nullptr;
};

TEST_F(FestMissionBoardTest, ReceivableRowsFirstThenOpenOnesThenThoseReceivedBefore)
{
    // With 200 points the rewards at 100 and 200 can be received and the one at 300 is still open.
    fill(200);
    Board board("f");
    board.rebuild(0, kNow);
    EXPECT_EQ(needs(board, 0), (std::vector<int> { 100, 200, 300 }));
    EXPECT_EQ(board.pointOf(0), 200);

    // Code 0 is the accepted answer; the target is sub 1, box 1, index 1, the reward at 100.
    ASSERT_EQ(board.receive(0, { { 1, 1, 1 } }, kNow), Outcome::Recorded);
    EXPECT_EQ(needs(board, 0), (std::vector<int> { 100, 200, 300 })) << "received in this visit: stays";
    EXPECT_TRUE(board.rows(0).front().received);

    // A second board has no memory of this visit, so the row at 100 now counts as received before
    // and drops behind the open row at 300.
    Board reopened("f");
    reopened.rebuild(0, kNow);
    EXPECT_EQ(needs(reopened, 0), (std::vector<int> { 200, 300, 100 })) << "received before: last";
    EXPECT_FALSE(reopened.isComplete(0));
}

TEST_F(FestMissionBoardTest, ABannerOnlyOverACompleteListAndAnIndexOfAnotherBoxCounts)
{
    fill(400);
    // The marks are stored under box 9 while the rows are in box 1; the list still counts as
    // complete, so the index decides and not the box.
    for (int index : { 1, 2, 3 })
        events().addAlreadyGotReward("f", 1, 9, index);
    Board board("f");
    board.rebuild(0, kNow);
    EXPECT_TRUE(board.isComplete(0));
    board.rebuild(1, kNow);
    EXPECT_FALSE(board.isComplete(1));

    // An event without rows gives an empty list and 0 points, and an empty list is not complete.
    Board empty("none");
    empty.rebuild(0, kNow);
    EXPECT_TRUE(empty.rows(0).empty());
    EXPECT_FALSE(empty.isComplete(0));
    EXPECT_EQ(empty.pointOf(0), 0);
}

TEST_F(FestMissionBoardTest, GettingAllTakesCountableAchievedRowsListZeroFirstAndSumsThem)
{
    fill(300);
    Board board("f");
    board.rebuild(0, kNow);
    board.rebuild(1, kNow);
    // Commodity 1502 is left out, so index 2 is skipped although 300 points reach its need of 200.
    const auto countable = [](int commodity) { return commodity != 1502; };
    const std::vector<Target> targets = board.collectAll(countable);
    ASSERT_EQ(targets, (std::vector<Target> { { 1, 1, 1 }, { 1, 1, 3 }, { 2, 1, 1 } }));
    // One answer covers targets of both lists; each is recorded under its own sub, as the last
    // check shows for sub 2.
    ASSERT_EQ(board.receive(0, targets, kNow), Outcome::Recorded);
    ASSERT_EQ(board.getAggregatedRewards().size(), 1u);
    EXPECT_EQ(board.getAggregatedRewards()[0].amount, 8) << "2 + 1 + 5 of commodity 101";
    EXPECT_TRUE(board.collectAll(countable).empty());
    EXPECT_TRUE(events().isRewardAlreadyGot("f", 2, 1, 1));
}

TEST_F(FestMissionBoardTest, OnlyAnAcceptedAnswerRecords)
{
    // code, outcome
    const std::pair<int, Outcome> codes[]
        = { { 12004, Outcome::Banned }, { 10902, Outcome::EventEnded }, { 12002, Outcome::EventEnded },
              { 12003, Outcome::EventEnded }, { 12007, Outcome::EventEnded }, { 50003, Outcome::Ignored } };
    fill(300);
    Board board("f");
    board.rebuild(0, kNow);
    // One board serves all the codes. That works only because none of them records anything, so
    // the target is still unreceived at each turn.
    for (const auto& [code, outcome] : codes) {
        EXPECT_EQ(board.receive(code, { { 1, 1, 1 } }, kNow), outcome) << code;
        EXPECT_FALSE(events().isRewardAlreadyGot("f", 1, 1, 1)) << code;
        EXPECT_FALSE(board.isJustReceived({ 1, 1, 1 })) << code;
    }
}

TEST_F(FestMissionBoardTest, EachListKeepsItsOwnEndedFlag)
{
    // List 0's event ended one millisecond before kNow, while list 1's runs for another second.
    reward(1, 1, 100, 101, 1);
    entry(1, 13, 0, kNow - 1);
    entry(2, 12, 0, kNow + 1000);
    Board board("f");
    board.rebuild(0, kNow);
    board.rebuild(1, kNow);
    EXPECT_TRUE(board.isEventEnded(0)) << "rebuilding list 1 does not clear list 0's";
    EXPECT_FALSE(board.isEventEnded(1));
}

// Random reward tables, points, received rows and answers: the lists always hold every row in
// their three groups (receivable or just received, open, received before), a banner only over a
// list with nothing unreceived, and only an accepted answer records.
TEST_F(FestMissionBoardTest, AnyTablesAndAnswersKeepTheGroupsAndRecordOnlyWhenAccepted)
{
    // The fixed seed repeats the same rounds on each run, so a failing round can be found again by
    // its number.
    std::mt19937 random(20261215);
    const int codes[] = { 0, 0, 0, 12003, 12004, 10902, 12007, 1, -1, 980001 };
    for (int round = 0; round < 200; ++round) {
        ClientState fresh;
        // The round's state replaces the fixture's for this round only, and is taken out again
        // before fresh goes out of scope.
        ClientState* outer = ClientState::setInstance(&fresh);
        const int rows = static_cast<int>(random() % 6);
        for (int index = 1; index <= rows; ++index) {
            auto* row = new EventRewardMast();
            // Box 1 or 2, a need of 0 to 399, commodity 1502 in about a third of the rows, and an
            // amount of 1 to 9.
            row->setData("f", 1, 1 + static_cast<int>(random() % 2), index, "", static_cast<int>(random() % 400),
                random() % 3 == 0 ? 1502 : 101, 0, 1 + static_cast<int>(random() % 9));
            fresh.getEventInfo()->eventRewardMastMap.add(row);
        }
        // About half the events are already over at kNow; grouping and banner must hold for them
        // as well.
        auto data = std::make_unique<EventData>("f", 1, 13, kNow - 1000, kNow + (random() % 2 == 0 ? 1000 : -1));
        data->setPoint(static_cast<int>(random() % 400));
        for (int index = 1; index <= rows; ++index)
            if (random() % 3 == 0)
                data->addAlreadyGetIndex(1 + static_cast<int>(random() % 3), index);
        fresh.getEventInfo()->addEventData(std::move(data));

        Board board("f");
        board.rebuild(0, kNow);
        // Three answers go to the same board, so later ones meet rows just received by earlier
        // ones.
        for (int answer = 0; answer < 3; ++answer) {
            const std::vector<Target> targets = board.collectAll([](int commodity) { return commodity != 1502; });
            const int code = codes[random() % std::size(codes)];
            const auto before = fresh.getEventInfo()->getEventDataByType("f", 13)->getAlreadyGetRewardList().size();
            board.receive(code, targets, kNow);
            const auto after = fresh.getEventInfo()->getEventDataByType("f", 13)->getAlreadyGetRewardList().size();
            if (code != 0) {
                EXPECT_EQ(after, before) << "code " << code;
            }
            const auto& list = board.rows(0);
            ASSERT_EQ(static_cast<int>(list.size()), rows);
            int group = 0;
            for (const auto& row : list) {
                // Rows received in this visit are not done yet and stay in group 0 if achieved.
                // Group numbers may only stay or rise down the list: 0, 0, 1, 2 passes, 0, 2, 1
                // fails.
                const int rowGroup = board.isDone(row) ? 2 : row.achieved() ? 0 : 1;
                EXPECT_GE(rowGroup, group) << "round " << round;
                group = rowGroup;
            }
            const bool unreceived
                = std::any_of(list.begin(), list.end(), [](const auto& row) { return !row.received; });
            // A table may have no rows at all, and then no banner is due though nothing is
            // unreceived.
            EXPECT_EQ(board.isComplete(0), !list.empty() && !unreceived);
        }
        ClientState::setInstance(outer);
    }
}

} // namespace
