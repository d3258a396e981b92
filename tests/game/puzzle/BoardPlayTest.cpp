/*
 * Plays whole stages of the board headlessly and checks what a player would notice: states, moves,
 * sounds, scores and end codes. The usual path is play(stage, seed), then a tap through the
 * harness or a state set by hand with a direct call on the board, then stepped frames, then
 * reading back from board, harness and game(). Tests that need known groups repaint the board
 * first and rebuild its group list, since taps work from that list. Factories, listeners, tutorial
 * steps and mission switches that a test sets are put back at its end, because they live outside
 * the single play.
 */
#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/StageInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/api/TutorialInfo.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/master/StageSetMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/puzzle/DeleteQuroGroupInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroGroup.h"

#include <algorithm>
#include <set>

namespace {

// Every cell of stage 1's board set to one character pattern, then groups rebuilt.
void paint(QuroMatrix* board, const std::function<int(int, int)>& quroOf)
{
    for (QuroCell* cell : board->getCellList()) {
        // A cell may be empty or closed, so the old piece is looked up first. It has to leave the
        // board before the new one comes, or the cell would be given a second piece.
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        board->addQuro(cell, 1, quroOf(cell->getLeftIndex(), cell->getRightIndex()));
    }
    // The rebuild comes after the loop, when the last piece is in place. Earlier the groups would
    // mix old and new characters, and findQuroGroup would answer for pieces that are gone.
    board->scanQuroGroupList();
}

// A board without any group: characters 1-3 by (l + r) mod 3 differ between all six neighbours
// ((l, r) +- (1, 0), (0, 1), (1, 1)).
int noGroup(int l, int r)
{
    // Going to a neighbour changes l + r by 1 or 2, never by a multiple of 3, so the remainder
    // always differs. Example: (1,1) gives 3, (1,2) and (2,1) give 1, (2,2) gives 2, (0,1) and
    // (1,0) give 2, and (0,0) gives 1.
    return 1 + (l + r) % 3;
}

} // namespace

TEST_F(BoardPlayTest, StartLaysAFullBoardWithAPairAndWaits)
{
    for (int stage : { 1, 5, 6, 7, 8 }) {
        play(stage, 11);
        EXPECT_TRUE(harness.isWaitingForTap()) << stage;
        EXPECT_FALSE(board->getGroupList().empty()) << stage;
        // A closed cell counts as laid although it holds no piece; an open one must have its piece
        // by the time the board waits for a tap.
        for (QuroCell* cell : board->getCellList())
            EXPECT_TRUE(cell->isClosed() || cell->getQuro())
                << stage << " " << cell->getLeftIndex() << "," << cell->getRightIndex();
    }
}

TEST_F(BoardPlayTest, OneSeedGivesOneBoardAnotherSeedAnother)
{
    // The equal dumps come first for a reason: only when one seed is known to repeat itself does a
    // different dump for seed 6 say anything about the seed. The first dump is copied, because the
    // next play builds a new board.
    play(1, 5);
    const std::string first = harness.dump();
    play(1, 5);
    EXPECT_EQ(harness.dump(), first);
    play(1, 6);
    EXPECT_NE(harness.dump(), first);
}

TEST_F(BoardPlayTest, TapStateTable)
{
    struct Case {
        int state;
        int tutorialType; // 0: none
        bool accepted;
    };
    // Columns: board state, tutorial step type, whether the tap spends the turn.
    const Case cases[] = { { QuroMatrix::WaitTap, 0, true }, { QuroMatrix::Prepare, 0, false },
        { QuroMatrix::Turn, 0, false }, { QuroMatrix::Leave, 0, false }, { QuroMatrix::Dialog, 0, false },
        { QuroMatrix::GameEnd, 0, false }, { QuroMatrix::SkillTurn, 0, false },
        { QuroMatrix::TutorialWaitTap, 0, false }, { QuroMatrix::TutorialWaitTap, 4, false } };
    // Each row starts its own play, so the moves used are 0 before the tap and the check after it
    // can compare with 1 or 0 directly.
    for (const Case& c : cases) {
        play(1, 3);
        harness.setTutorialStep(c.tutorialType);
        QuroCell* cell = harness.findLargestGroupCell();
        ASSERT_TRUE(cell);
        // The state is forced last, once the cell is chosen, and the tap goes straight to
        // quroOnTapped. That way nothing but the state and the tutorial step decides whether the
        // tap is taken.
        board->setMatrixState(c.state);
        board->quroOnTapped(cell->getQuro());
        EXPECT_EQ(game().getMovesUsed(), c.accepted ? 1 : 0) << c.state << " " << c.tutorialType;
        // Only a refused tap leaves the state alone. An accepted one moves the board on into its
        // turn, so there is no fixed state to compare with in that row.
        if (!c.accepted) {
            EXPECT_EQ(board->getMatrixState(), c.state);
        }
        harness.setTutorialStep(0);
    }
}

TEST_F(BoardPlayTest, TargetStatesHandThePieceOverOrDropIt)
{
    play(1, 3);
    QuroCell* cell = harness.findLargestGroupCell();
    std::vector<QuroBase*> items;
    // The callback writes to a local vector by reference, so it may only fire while this test
    // runs. Recording the pieces, and not just a flag, shows both that the tap was handed over
    // once and which piece it was.
    board->setItemTargetCallback([&items](QuroBase* p) { items.push_back(p); });
    board->setMatrixState(QuroMatrix::ItemTarget);
    board->quroOnTapped(cell->getQuro());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], cell->getQuro());
    // Without a callback the tap is dropped and nothing else happens.
    board->setMatrixState(QuroMatrix::SkillTarget);
    board->quroOnTapped(cell->getQuro());
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::SkillTarget);
    // Neither of the two taps may cost a move: choosing a target is not a turn.
    EXPECT_EQ(game().getMovesUsed(), 0);
}

TEST_F(BoardPlayTest, TutorialTapsSpendNoMoveAndFollowTheStepType)
{
    play(1, 3);
    QuroCell* cell = harness.findLargestGroupCell();
    QuroCell* other = nullptr;
    // Looks for a cell that has a group, but a different one from the first cell's. With a cell of
    // the same group the refusal below would prove nothing about the tap list. Cells without a
    // group are skipped before their group is compared; the last match wins.
    for (QuroCell* c : board->getCellList())
        if (board->findQuroGroup(c) && !board->findQuroGroup(cell)->containsCell(c))
            other = c;
    ASSERT_TRUE(other);
    // The third value of an entry decides: 1 lets the tap through, 0 refuses it. Both cells are
    // listed, so the refusal comes from that value and not from a missing entry.
    board->setTutorialTapList(
        { { cell->getLeftIndex(), cell->getRightIndex(), 1 }, { other->getLeftIndex(), other->getRightIndex(), 0 } });
    harness.setTutorialStep(1);
    board->setMatrixState(QuroMatrix::TutorialWaitTap);
    // The refused tap has to come first. After the accepted one the board is in Turn and would no
    // longer be waiting for a tutorial tap.
    board->quroOnTapped(other->getQuro()); // refused by the tap list
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::TutorialWaitTap);
    board->quroOnTapped(cell->getQuro());
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::Turn);
    EXPECT_EQ(game().getMovesUsed(), 0);
    harness.setTutorialStep(0);
}

TEST_F(BoardPlayTest, MovesWarningStartsAtFiveWithOneSound)
{
    play(1, 3);
    // Leaves six moves, one above the warning range. The first tap brings the shown number to 5
    // and gives warning 1 with sound 23; the second brings it to 4 and gives warning 2, while the
    // count of sound 23 stays at 1.
    game().setMovesUsed(game().getMoveLimit() - 6);
    ASSERT_TRUE(
        harness.tap(harness.findLargestGroupCell()->getLeftIndex(), harness.findLargestGroupCell()->getRightIndex()));
    EXPECT_EQ(harness.getShownMoves(), 5);
    EXPECT_EQ(harness.getWarnings(), 1);
    EXPECT_EQ(std::count(harness.getSounds().begin(), harness.getSounds().end(), 23), 1);
    // The first tap cleared and refilled cells, so the largest group is looked up again; the
    // earlier cell may no longer belong to one.
    QuroCell* next = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(next->getLeftIndex(), next->getRightIndex()));
    EXPECT_EQ(harness.getShownMoves(), 4);
    EXPECT_EQ(harness.getWarnings(), 2);
    EXPECT_EQ(std::count(harness.getSounds().begin(), harness.getSounds().end(), 23), 1);
}

TEST_F(BoardPlayTest, PairsPlayTwoTenthsApartAndCompleteAfterTheLast)
{
    play(1, 3);
    // Four single pieces: three pairs in wave 0, one in wave 1.
    std::vector<QuroCell*> cells { at(0, 0), at(0, 2), at(0, 4), at(4, 4) };
    DeleteQuroGroupInfo info;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QuroGroup* group = QuroGroup::create();
        group->scan(cells[i]);
        // The first three cells share wave 0 and the fourth is alone in wave 1. The spacing check
        // further down runs over all four, so the step from one wave to the next has to keep the
        // same distance as the pairs inside a wave.
        info.add(cells[i], group, i < 3 ? 0 : 1);
    }
    // A counter and not a flag, so that a second completion would show up as 2.
    int completed = 0;
    board->deleteQuroGroup(&info, [&completed] { ++completed; });
    // Each piece leaves when its own delete animation ends; the starts are what the pairs space.
    std::vector<int> goneAt(cells.size(), -1);
    int completedAt = -1;
    // Stops at the completion or after 300 frames. Should the completion never come, completedAt
    // stays -1 and the comparisons below fail instead of the test hanging.
    for (int frame = 0; frame < 300 && completedAt < 0; ++frame) {
        // The cells are looked at before the completion and before the frame is stepped. A piece
        // that goes in the same frame as the completion therefore still gets its frame number
        // before the loop ends.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (goneAt[i] < 0 && !cells[i]->getQuro())
                goneAt[i] = frame;
        if (completed > 0)
            completedAt = frame;
        harness.stepFrames(1);
    }
    EXPECT_EQ(completed, 1);
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_NEAR(goneAt[i] - goneAt[i - 1], 12, 1) << i; // 0.2 s at 60 frames a second
    EXPECT_GE(completedAt, goneAt.back());
    // One more second of frames gives a late second completion the chance to appear.
    harness.stepFrames(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(BoardPlayTest, MoreThanAHundredWavesCompleteWithoutDeleting)
{
    play(1, 3);
    DeleteQuroGroupInfo info;
    // Waves 0 to 100 make 101, the first count above a hundred. They all name the same cell, so a
    // single piece is enough to show whether anything was deleted.
    for (int w = 0; w < 101; ++w) {
        QuroGroup* group = QuroGroup::create();
        group->addCell(at(0, 0));
        info.add(at(0, 0), group, w);
    }
    int completed = 0;
    board->deleteQuroGroup(&info, [&completed] { ++completed; });
    // Five frames are far fewer than 101 waves would take when played, so the completion has to
    // come from skipping them, and the piece must still be in its cell.
    harness.stepFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(at(0, 0)->getQuro());
}

TEST_F(BoardPlayTest, ALineMeetingACircleChainsItIntoTheNextWave)
{
    play(1, 3);
    paint(board, noGroup);
    // A first line at (1,1) runs upper left to lower right (turn direction 0): (1,0), (1,2) ...
    at(1, 1)->getQuro()->replaceGimmickId(10002);
    at(1, 3)->getQuro()->replaceGimmickId(10001);
    // A reference into the board's own plan, so it shows what the following call fills in. It is
    // read before any frame is stepped, while both waves are still there.
    DeleteQuroGroupInfo& plan = board->getDeleteGroupInfoManager().mainInfo;
    board->deleteQuroGroup(std::vector<QuroBase*> { at(1, 1)->getQuro() }, nullptr, false);
    // Has to be an ASSERT: the lines below dereference wave 1, which does not exist if the circle
    // was not chained.
    ASSERT_EQ(plan.getWaveCount(), 2);
    EXPECT_EQ(plan.getWave(1)->front().first, at(1, 3));
    // The line runs on past the circle, so (1,4) behind it still goes in wave 0. The circle's own
    // cell is left out of the line's group, because it is the source of wave 1.
    EXPECT_TRUE(plan.getWave(0)->front().second->containsCell(at(1, 4)));
    EXPECT_FALSE(plan.getWave(0)->front().second->containsCell(at(1, 3)));
    // The circle's wave takes its linked cells (below, and two columns right).
    EXPECT_TRUE(plan.getWave(1)->front().second->containsCell(at(2, 4)));
    EXPECT_TRUE(plan.getWave(1)->front().second->containsCell(at(0, 4)));
    harness.runUntilIdle();
}

TEST_F(BoardPlayTest, SuperPieceBySizeOfTheTappedGroup)
{
    struct Case {
        int size;
        int kind; // what the tapped cell holds afterwards; 0: a fresh piece
    };
    const Case cases[] = { { 6, 0 }, { 7, 10002 }, { 8, 10003 }, { 9, 10001 }, { 10, 20000 } };
    for (const Case& c : cases) {
        play(1, 3);
        // The first c.size cells in board order take character 1, the rest a checker of 2 and 3.
        int n = 0;
        std::set<QuroCell*> members;
        // Taking only right indices 0 and 1 keeps the members in two neighbouring columns, so they
        // hang together as one group. The ASSERT further down confirms that the group has exactly
        // the wanted size.
        for (QuroCell* cell : board->getCellList())
            if (n < c.size && cell->getRightIndex() <= 1) {
                members.insert(cell);
                ++n;
            }
        // The rest alternates by l + r: (2,2) gives 2, (2,3) gives 3. Diagonal neighbours such as
        // (3,3) share a character and may form groups of their own, but none holds character 1, so
        // the tapped group's size is not touched.
        paint(board, [&](int l, int r) { return members.count(at(l, r)) ? 1 : 2 + (l + r) % 2; });
        QuroCell* tapped = board->getCellList().front();
        ASSERT_EQ(board->findQuroGroup(tapped)->getMemberCells().size(), static_cast<std::size_t>(c.size));
        ASSERT_TRUE(harness.tap(tapped->getLeftIndex(), tapped->getRightIndex()));
        // The refill may slide the new piece along its line: look for it on the whole board.
        std::vector<int> supers;
        for (QuroCell* cell : board->getCellList())
            if (cell->getQuro() && cell->getQuro()->getGimmickId() != 1)
                supers.push_back(cell->getQuro()->getGimmickId());
        // Comparing whole lists checks two things at once: the right kind appeared, and nothing
        // else did. For size 6 the list has to be empty, since groups make a super piece from 7
        // on.
        EXPECT_EQ(supers, c.kind ? std::vector<int> { c.kind } : std::vector<int> {}) << c.size;
    }
}

TEST_F(BoardPlayTest, RefillFillsEveryCellAndMarksTheTurn)
{
    play(1, 3);
    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    for (QuroCell* c : board->getCellList())
        EXPECT_TRUE(c->getQuro());
    EXPECT_EQ(std::count(harness.getSounds().begin(), harness.getSounds().end(), 20) >= 1, true);
    EXPECT_TRUE(harness.isWaitingForTap());
}

TEST_F(BoardPlayTest, RefillOfAFullBoardEndsAfterOneFrameWithoutSound)
{
    play(1, 3);
    int done = 0;
    const std::size_t sounds = harness.getSounds().size();
    board->quroFill([&done] { ++done; });
    // The callback must not run inside quroFill, even when there is nothing to fill. A caller can
    // therefore finish its own step first, whether or not pieces have to fall.
    EXPECT_EQ(done, 0); // one frame later, never at once
    harness.stepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(harness.getSounds().size(), sounds);
}

TEST_F(BoardPlayTest, FillQueueRowsLimitsEventPieceAndFillFix)
{
    play(1, 3);
    // The queue gets one entry for each cell that needs a piece. Emptying the board first makes
    // its length equal to the number of cells.
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro())
            p->removeFromBoard();
    // The board is given a pointer to this local row, so the row has to stay alive until the rows
    // are replaced by an empty list further down.
    StageAddGimmickMast always;
    always.gimmickId = 401;
    // Weights count in hundredths of the new pieces, so 100 would make every entry a 401. Only the
    // limit of 2 holds it back, which is what the count below shows.
    always.addWeight = 100;
    always.limitCount = 2;
    board->setAddGimmickRows({ &always });
    board->buildFillQueue();
    // The lambda reads the board's queue anew at each call, so it stays right after each rebuild.
    const auto count = [&](int id) {
        return std::count_if(board->getFillQueue().begin(), board->getFillQueue().end(),
            [id](const QuroMatrix::FillEntry& e) { return e.gimmickId == id; });
    };
    EXPECT_EQ(board->getFillQueue().size(), board->getCellList().size());
    EXPECT_EQ(count(401), 2); // the limit counts the queued ones
    // Once the game is ending, a rebuilt queue no longer draws from the added rows: the count
    // drops from 2 to 0 with the same row still set.
    board->setMatrixState(QuroMatrix::GameEnd);
    board->buildFillQueue();
    EXPECT_EQ(count(401), 0);
    board->setMatrixState(QuroMatrix::WaitTap);
    board->setAddGimmickRows({});
    board->setEventPiecePending(true);
    board->buildFillQueue();
    // The event piece takes the head of the queue, and building the queue uses up the pending
    // mark, so the next build would not queue another.
    EXPECT_EQ(board->getFillQueue().front().gimmickId, 900);
    EXPECT_FALSE(board->isEventPiecePending());
    // Asks for character 4 on the next two entries. Taking the event piece leaves the count at 2,
    // looking with false shows 4 and still leaves 2, and the two takes after that bring it to 0.
    board->setFillFix(4, 2);
    (void)board->getNextFillEntry(true); // the event piece: no fix
    EXPECT_EQ(board->getFillFixCount(), 2);
    EXPECT_EQ(board->getNextFillEntry(false)->quroId, 4);
    EXPECT_EQ(board->getFillFixCount(), 2); // looking uses nothing
    (void)board->getNextFillEntry(true);
    (void)board->getNextFillEntry(true);
    EXPECT_EQ(board->getFillFixCount(), 0);
    EXPECT_NE(board->getNextFillEntry(true)->quroId, 4 * 1000);
}

TEST_F(BoardPlayTest, LastMoveWithoutTheMissionsEndsWith112Once)
{
    play(1, 3);
    // Leaves a single move while the missions are still open, so the tap below is bound to end the
    // play for lack of moves.
    game().setMovesUsed(game().getMoveLimit() - 1);
    int continued = 0;
    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    EXPECT_EQ(harness.getEndCode(), 112);
    EXPECT_TRUE(board->isGameEndNotified());
    const int calls = harness.getEndCalls();
    // A later end is logged, not reported again; continuations still run.
    board->checkGameEnd([&continued] { ++continued; });
    harness.runUntilIdle(200);
    // Code 113 comes after 112 was reported. Neither the code nor the number of end calls may
    // change: the first end stands until a bought continue reopens the play.
    board->notifyGameEnd(113);
    EXPECT_EQ(harness.getEndCode(), 112);
    EXPECT_EQ(harness.getEndCalls(), calls);
    EXPECT_EQ(continued, 1);
}

TEST_F(BoardPlayTest, EachBoughtContinueLetsThePlayEndAndBeReportedAgain)
{
    struct Case {
        int continues;
        int movesAdded;
    };
    // The rows cover one continue, two in a row, and one continue with several moves. In { 1, 3 }
    // the limit grows by 3, so two taps return to waiting and the third ends the play.
    const Case cases[] = { { 1, 1 }, { 2, 1 }, { 1, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.continues << " continues of " << c.movesAdded);
        play(1, 3);
        game().setMovesUsed(game().getMoveLimit() - 1);
        QuroCell* first = harness.findLargestGroupCell();
        ASSERT_TRUE(harness.tap(first->getLeftIndex(), first->getRightIndex()));
        ASSERT_EQ(harness.getEndCalls(), 1);
        for (int round = 0; round < c.continues; ++round) {
            // The limit is raised before the play resumes, so the board finds moves left when it
            // goes back to waiting.
            game().addMoveLimit(c.movesAdded);
            board->resumeAfterContinue();
            EXPECT_FALSE(board->isGameEndNotified());
            ASSERT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
            for (int move = 0; move < c.movesAdded; ++move) {
                QuroCell* cell = harness.findLargestGroupCell();
                ASSERT_NE(cell, nullptr);
                ASSERT_EQ(board->getMatrixState(), QuroMatrix::WaitTap) << "move " << move;
                board->quroOnTapped(cell->getQuro());
                ASSERT_NE(board->getMatrixState(), QuroMatrix::WaitTap) << "the tap was taken";
                // The play was already reported round + 1 times when this round began, so a higher
                // number means that this round's end has arrived. In round 0 that is 1 before and
                // 2 after. The loop also stops when the board waits for the next tap, and after
                // 3000 frames in any case.
                for (int f = 0; f < 3000 && harness.getEndCalls() == round + 1
                     && board->getMatrixState() != QuroMatrix::WaitTap;
                     ++f)
                    harness.stepFrames(1);
            }
            EXPECT_EQ(harness.getEndCalls(), round + 2) << "the continued play ends and says so";
            EXPECT_EQ(harness.getEndCode(), 112);
            EXPECT_EQ(game().getMovesUsed(), game().getMoveLimit());
        }
    }
}

TEST_F(BoardPlayTest, TwoGameEndChecksRunBothContinuationsInOrder)
{
    play(1, 3);
    std::vector<int> order;
    board->setMatrixState(QuroMatrix::Turn);
    board->checkGameEnd([&order] { order.push_back(1); });
    // The second check starts while the first is still under way. If it replaced the first
    // continuation, the list would hold only 2; if it ran at once, the order would be reversed.
    board->checkGameEnd([&order] { order.push_back(2); });
    harness.runUntilIdle(500);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST_F(BoardPlayTest, ClearCodes)
{
    struct Case {
        int movesLeftAtClear;
        bool superOnBoard;
        int code;
    };
    // Columns: moves left when the missions complete, a super piece on the board, end code.
    const Case cases[] = { { 0, false, 110 }, { 3, false, 111 }, { 0, true, 111 } };
    for (const Case& c : cases) {
        play(1, 3);
        // Starts from plain pieces without groups, so the only super piece is the one placed on
        // purpose and the end code depends on the row alone.
        paint(board, noGroup);
        if (c.superOnBoard)
            at(2, 2)->getQuro()->replaceGimmickId(10001);
        game().setMovesUsed(game().getMoveLimit() - c.movesLeftAtClear);
        // Forty deleted pieces of character 1 are reported to the game without touching the board.
        // That meets stage 1's missions, as the ASSERT below confirms, and leaves the painted
        // board as it is.
        for (int i = 0; i < 40; ++i)
            game().onQuroDeleted(1);
        ASSERT_TRUE(game().isAllMissionComplete());
        board->setMatrixState(QuroMatrix::Turn);
        board->checkGameEnd(nullptr);
        harness.runUntilIdle(2000);
        // Code 110 stands for a clear with nothing left to play off. Either spare moves or a super
        // piece on the board is enough for 111, as the second and third row show separately.
        EXPECT_EQ(harness.getEndCode(), c.code) << c.movesLeftAtClear << " " << c.superOnBoard;
        EXPECT_EQ(board->getMatrixState(), QuroMatrix::GameEnd);
        // After the clear no super piece may be left over. A cell may be empty at this point, so
        // only cells with a piece are checked.
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro()) {
                EXPECT_EQ(p->getGimmickId(), 1);
            }
        }
    }
}

TEST_F(BoardPlayTest, StuckBoardShufflesToAGroupThenASecondStuckBoardEnds113)
{
    play(1, 3);
    paint(board, noGroup);
    ASSERT_TRUE(board->getGroupList().empty());
    // A multiset, because characters repeat: comparing it before and after shows that the shuffle
    // neither loses, adds nor changes a piece, wherever each one ends up.
    std::multiset<int> before;
    for (QuroCell* c : board->getCellList())
        before.insert(c->getQuro()->getQuroId());
    int done = 0;
    board->shuffleIfNoGroup([&done] { ++done; });
    // The deal waits a second, then every piece flies out and pops up again in its cell.
    harness.stepFrames(70);
    EXPECT_EQ(done, 0);
    harness.stepFrames(400);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(board->getGroupList().empty());
    std::multiset<int> after;
    std::set<QuroBase*> objects;
    for (QuroCell* c : board->getCellList()) {
        ASSERT_TRUE(c->getQuro());
        after.insert(c->getQuro()->getQuroId());
        objects.insert(c->getQuro());
        // The pieces were moved about by the animation, so their drawn position has to be back on
        // their cell; otherwise the player would see a piece where the board has none.
        EXPECT_EQ(c->getQuro()->getBodyPosition(), c->getQuro()->getCellPosition());
    }
    EXPECT_EQ(objects.size(), board->getCellList().size()); // every piece in exactly one cell
    EXPECT_EQ(after, before); // the same pieces, dealt anew
    paint(board, noGroup);
    board->shuffleIfNoGroup([&done] { ++done; });
    harness.stepFrames(400);
    // The second stuck board ends the play, and the continuation passed in is not run. The count
    // stays at 1 from the first shuffle, so a caller cannot count on its callback here.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(harness.getEndCode(), 113);
}

TEST_F(BoardPlayTest, ScoresOfATapGoToTheTurnLog)
{
    play(1, 3);
    QuroCell* cell = harness.findLargestGroupCell();
    // Read before the tap, since the tap deletes the group that is measured.
    const std::size_t size = board->findQuroGroup(cell)->getMemberCells().size();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    const auto& records = TurnResultLog::getInstance()->getTurnRecords();
    ASSERT_EQ(records.size(), 1u);
    const TurnScoreData& record = *records[0];
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.pieceCount, static_cast<int>(size));
    // Unowned characters score 50: each piece 50, and the group bonus 50 x 0.5 x (n(n-1) - 2).
    const int n = static_cast<int>(size);
    EXPECT_EQ(record.baseScore, 50 * n);
    // For n = 5 the base is 250, the bonus 25 x (20 - 2) = 450 and the total 700. For n = 2 the
    // bracket is 0, and for n = 1 it would be negative, hence the lower bound of 0.
    EXPECT_EQ(record.sizeBonus, std::max(0, 25 * (n * (n - 1) - 2)));
    EXPECT_EQ(record.total, record.baseScore + record.sizeBonus);
    // This is the first record of the play, so the running total has nothing else in it yet.
    EXPECT_EQ(record.runningTotal, record.total);
}

TEST_F(BoardPlayTest, TouchingSuperPiecesMergeIntoTheTappedOneFirst)
{
    struct Case {
        int tappedKind;
        int otherKind;
        int mergedKind;
        int sound; // 0: none for the kind
    };
    // Columns: tapped piece, the touching one, the merged kind, the merge sound.
    const Case cases[] = { { 10001, 10001, 30002, 71 }, { 10002, 10003, 30001, 69 }, { 10001, 10002, 30003, 70 },
        { 20000, 10001, 30005, 0 }, { 20000, 20000, 30006, 72 } };
    for (const Case& c : cases) {
        play(1, 3);
        paint(board, noGroup);
        at(2, 2)->getQuro()->replaceGimmickId(c.tappedKind);
        at(2, 3)->getQuro()->replaceGimmickId(c.otherKind);
        // paint rebuilt the groups while both cells still held plain pieces. Without another scan
        // the tap would not see the two super pieces as touching.
        board->scanQuroGroupList();
        // Taken before the tap, because the piece is merged away by it. The pieces of this
        // character that are counted below are the ones a rainbow is expected to take, and they
        // too must be counted while the board is untouched.
        const int rainbowQuro = at(2, 2)->getQuro()->getQuroId();
        int sameCharacter = 0;
        for (QuroCell* cell : board->getCellList())
            if (cell->getQuro()->isNormalQuro(rainbowQuro))
                ++sameCharacter;
        ASSERT_TRUE(harness.tap(2, 2));
        const auto& records = TurnResultLog::getInstance()->getTurnRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0]->kind, c.mergedKind) << c.mergedKind;
        if (c.sound) {
            EXPECT_EQ(std::count(harness.getSounds().begin(), harness.getSounds().end(), c.sound), 1) << c.mergedKind;
        }
        // The tap's count lines come along: the two merged super pieces.
        int superLines = 0;
        int rainbowLines = 0;
        // Two kinds of lines are summed up: those of the merged super pieces, and lines of plain
        // pieces with a unit score of 0. The second sum is only compared for 30005, where it must
        // equal the number of pieces sharing the tapped one's character.
        for (const auto& entry : records[0]->entries) {
            if (entry->kind == c.tappedKind || entry->kind == c.otherKind)
                superLines += entry->count;
            if (entry->kind == 1 && entry->unitScore == 0)
                rainbowLines += entry->count;
        }
        EXPECT_GE(superLines, 1) << c.mergedKind;
        if (c.mergedKind == 30005) {
            EXPECT_EQ(rainbowLines, sameCharacter);
        }
        EXPECT_TRUE(harness.isWaitingForTap());
        // The list of rainbow cells belongs to one turn; an entry left in it would carry over into
        // the next tap.
        EXPECT_TRUE(board->getRainbowCellList().empty());
    }
}

TEST_F(BoardPlayTest, IdleHintAfterSixSecondsStoppedByAnyChange)
{
    play(1, 3);
    // At 60 frames a second 350 frames are about 5.8 s, just short of the hint, and the 20 that
    // follow bring it to about 6.2 s.
    harness.stepFrames(350);
    EXPECT_EQ(board->getHintGroup(), nullptr);
    harness.stepFrames(20);
    QuroGroup* hint = board->getHintGroup();
    ASSERT_NE(hint, nullptr);
    // The hint is one of the board's listed groups and not a copy, so it is only valid as long as
    // that list stands.
    EXPECT_NE(std::find(board->getGroupList().begin(), board->getGroupList().end(), hint), board->getGroupList().end());
    // A rebuilt group list releases the hint group: the hint is cleared with it.
    board->scanQuroGroupList();
    EXPECT_EQ(board->getHintGroup(), nullptr);
    // The rebuild also starts the wait again, so the hint needs another full six seconds.
    harness.stepFrames(370);
    ASSERT_NE(board->getHintGroup(), nullptr);
    board->setMatrixState(QuroMatrix::Dialog);
    harness.stepFrames(1);
    EXPECT_EQ(board->getHintGroup(), nullptr);
    // Without any group there is never a hint.
    board->setMatrixState(QuroMatrix::WaitTap);
    paint(board, noGroup);
    harness.stepFrames(500);
    EXPECT_EQ(board->getHintGroup(), nullptr);
}

TEST_F(BoardPlayTest, TutorialBoardPlacesItsRowsAPairAndTheRestAtRandom)
{
    play(1, 3);
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    // Adds one row for tutorial 900: gimmick, left and right index, and type. Type 1 marks the
    // cell as one that may be tapped, as the three checks at the end show.
    auto row = [&](int g, int l, int r, int type) {
        auto* m = new TutorialStageSetMast();
        m->tutorialId = 900;
        m->gimmickId = g;
        m->quroIndex = 1;
        m->leftIndex = l;
        m->rightIndex = r;
        m->type = type;
        tutorials->tutorialStageSetMastMap.add(m);
    };
    row(10001, 2, 2, 1);
    row(0, 0, 0, 0); // no empty mark on a tutorial board
    row(99999, 3, 3, 0); // and no boss
    // Clears everything from the cells and not just the pieces, so whatever is found afterwards
    // was laid by setTutorialStage.
    for (QuroCell* cell : board->getCellList())
        cell->removeAllObjects();
    int done = 0;
    board->setTutorialStage(900, [&done] { ++done; });
    harness.stepFrames(200); // the laid-out pieces pop up first
    EXPECT_EQ(done, 1);
    EXPECT_EQ(at(2, 2)->getQuro()->getGimmickId(), 10001);
    EXPECT_FALSE(at(0, 0)->isClosed());
    EXPECT_EQ(at(3, 3)->getBoss(), nullptr);
    for (QuroCell* cell : board->getCellList())
        EXPECT_TRUE(cell->getQuro());
    // (2,2) has a row of type 1 and may be tapped. (0,0) has a row of type 0, and (4,4) has no row
    // at all; both are refused.
    EXPECT_TRUE(board->isTapAllowedInTutorial(900, at(2, 2)->getQuro()));
    EXPECT_FALSE(board->isTapAllowedInTutorial(900, at(0, 0)->getQuro()));
    EXPECT_FALSE(board->isTapAllowedInTutorial(900, at(4, 4)->getQuro()));
}

TEST_F(BoardPlayTest, PressPreviewsWithGuideArrowsAndLocksTapsUntilRelease)
{
    for (int direction : { 0, 1 }) {
        play(1, 3);
        harness.setFallDirection(direction);
        board->scanQuroGroupList();
        QuroCell* cell = harness.findLargestGroupCell();
        ASSERT_TRUE(cell);
        QuroBase* piece = cell->getQuro();
        // A short press shows nothing and the tap goes through.
        board->quroOnSelected(piece);
        // The preview group is collected at the moment of the press. The arrows and the tap lock
        // come later: not yet after 5 frames, but there after 25.
        EXPECT_GT(board->getPreviewGroupInfo().getPairCount(), 0);
        harness.stepFrames(5);
        EXPECT_TRUE(board->getFillGuideArrows().empty());
        EXPECT_FALSE(board->isTapLocked());
        board->quroOnUnSelected(piece, false);
        EXPECT_EQ(board->getPreviewGroupInfo().getPairCount(), 0);
        harness.stepFrames(2);
        // A long press: the preview locks taps and the arrows run start (1), between (2), end (3).
        board->quroOnSelected(piece);
        harness.stepFrames(25);
        EXPECT_TRUE(board->isTapLocked());
        const std::string letter = direction == 0 ? "r" : "l";
        int starts = 0;
        int ends = 0;
        for (anim::Player* arrow : board->getFillGuideArrows()) {
            const std::string& name = arrow->getName();
            // rfind with position 0 only matches at the start of the name, so this tests the
            // prefix. The letter has to follow the fall direction, r for 0 and l for 1.
            ASSERT_EQ(name.rfind("anm_guide_arrow/arrow_" + letter + "_", 0), 0u) << name;
            starts += name.back() == '1';
            ends += name.back() == '3';
        }
        EXPECT_GT(starts, 0) << direction;
        // A run of arrows has one start and one end, so unequal counts would mean a run that is
        // cut off.
        EXPECT_EQ(starts, ends);
        board->quroOnTapped(piece);
        EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap); // locked
        board->quroOnUnSelected(piece, false);
        EXPECT_TRUE(board->getFillGuideArrows().empty());
        // Releasing removes the arrows at once, but the lock is only checked a few frames later.
        // The tap that belongs to the same touch is thus still swallowed, while a new one goes
        // through.
        harness.stepFrames(3);
        EXPECT_FALSE(board->isTapLocked());
        board->quroOnTapped(piece);
        EXPECT_EQ(board->getMatrixState(), QuroMatrix::Turn);
        harness.runUntilIdle();
    }
}

TEST_F(BoardPlayTest, AStageWithoutBoardGeometryEnds113)
{
    std::string error;
    const std::string master = R"({"masterVersion":"t","masterData":{"MastStage":[{"stageId":1,"stageNumber":1,
        "mapId":1,"boardId":7,"quroGroupId":1,"quroTypeCount":3,"moveCount":5,"turnMode":0,"difficulty":0,
        "starScore1":1,"starScore2":2,"starScore3":3,"starScore4":4,"itemScoreup":0,"itemRainbow":0,
        "itemDrumset":0,"itemMovesup":0,"itemHandbell":0,"itemSnowtamb":0,"itemXylophone":0,"mapPouchFlg":0}]}})";
    ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    ASSERT_TRUE(harness.start({ 1, 1, { 1, 2, 3 }, {}, {} }, error)) << error;
    // The start itself succeeds, and the problem is reported as an end of the play. A caller
    // therefore has to look at the end code and not only at what start returns.
    EXPECT_EQ(harness.getEndCode(), 113);
    EXPECT_TRUE(harness.getBoard()->getCellList().empty());
}

TEST_F(BoardPlayTest, ClearStopsDetonatingSuperPiecesThatNoScanTakes)
{
    play(1, 3);
    // The factory is static and outlives the play, so it is set back to null at the end. It makes
    // the cast to TestPiece below valid, as the added piece comes from it.
    QuroMatrix::setGimmickFactory([](int id, int quroId, int) -> QuroBase* { return TestPiece::create(id, quroId); });
    paint(board, noGroup);
    // A locked doughnut floor holds the circle fast and takes no hit: no pattern clears the cell.
    auto* floor = static_cast<TestPiece*>(board->addGimmickToCell(at(2, 2), 501));
    ASSERT_TRUE(floor);
    floor->locked = true;
    at(2, 2)->getQuro()->replaceGimmickId(10001);
    for (int i = 0; i < 40; ++i)
        game().onQuroDeleted(1);
    board->setMatrixState(QuroMatrix::Turn);
    board->checkGameEnd(nullptr);
    // The clear detonates the super pieces that are left, but this one cannot go. Reaching the end
    // code within the frames shows that the clear gives up on it instead of trying forever.
    harness.runUntilIdle(3000);
    EXPECT_EQ(harness.getEndCode(), 111);
    EXPECT_EQ(at(2, 2)->getQuro()->getGimmickId(), 10001);
    QuroMatrix::setGimmickFactory(nullptr);
}

TEST_F(BoardPlayTest, MergeCompletesOnceWhateverTheMembersHold)
{
    struct Case {
        std::vector<int> kinds; // (2,2) tapped, (2,3), (3,3); 0: the cell is empty
        int merged;
    };
    // A member without a piece completes at once; a tapped piece that is neither rainbow nor
    // line in a rainbow-and-line group takes the drawn kind.
    const Case cases[] = { { { 10001, 10001, 0 }, 30002 }, { { 30001, 20000, 10002 }, 30007 } };
    for (const Case& c : cases) {
        play(1, 3);
        paint(board, noGroup);
        QuroGroup* group = QuroGroup::create();
        // The group is built by hand and is in no board list, so the test holds it itself while
        // the frames run. The release at the end of the loop pairs with this.
        group->retain();
        const QuroCell* cells[] = { at(2, 2), at(2, 3), at(3, 3) };
        for (std::size_t i = 0; i < 3; ++i) {
            QuroCell* cell = const_cast<QuroCell*>(cells[i]);
            // The cell joins the group even though its piece is gone. In the first row two circles
            // and an empty cell give 30002, the same kind as two circles alone.
            if (c.kinds[i] == 0)
                cell->getQuro()->removeFromBoard();
            else
                cell->getQuro()->replaceGimmickId(c.kinds[i]);
            group->addCell(cell);
        }
        int done = 0;
        group->changeSuperQuroCombi([&done](int) { ++done; }, at(2, 2));
        harness.stepFrames(180);
        // Three members finish separately, yet the callback must come once for the whole merge.
        EXPECT_EQ(done, 1) << c.merged;
        EXPECT_EQ(at(2, 2)->getQuro()->getGimmickId(), c.merged);
        EXPECT_EQ(at(2, 3)->getQuro(), nullptr);
        group->release();
    }
}

TEST_F(BoardPlayTest, BossGoalTapsCountTheBossDownOrReportAMissingBoss)
{
    play(1, 3);
    harness.setBossMission(true);
    int errors = 0;
    // The listener counts into a local variable, so it is removed from the shared dispatcher
    // before the test ends.
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_DebugBossMasterError", [&errors](engine::EventCustom*) { ++errors; });
    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    EXPECT_EQ(errors, 1); // no boss piece: reported, and the tap went on
    EXPECT_EQ(game().getMovesUsed(), 1);
    ASSERT_TRUE(at(0, 0)->addBoss(77));
    // Putting the boss on a cell is not enough; the board is also told which cell it is. The
    // groups are then rebuilt, because the cells have changed.
    board->setBossCell(at(0, 0));
    board->scanQuroGroupList();
    cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(harness.getBossMoveCount(), 0); // never below 0
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    harness.setBossMission(false);
}

TEST_F(BoardPlayTest, AddedRowsFollowTheirWeights)
{
    play(1, 3);
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro())
            p->removeFromBoard();
    StageAddGimmickMast a;
    a.gimmickId = 401;
    a.addWeight = 20;
    StageAddGimmickMast b;
    b.gimmickId = 601;
    b.addWeight = 10;
    board->setAddGimmickRows({ &a, &b });
    int gimmicks = 0;
    int total = 0;
    // No entry is taken from the queue, so each round draws a fresh one for the whole empty board.
    // With 25 cells, for instance, that is 1000 samples with a spread of about 0.015, well within
    // the tolerance of 0.05.
    for (int round = 0; round < 40; ++round) {
        board->buildFillQueue();
        for (const QuroMatrix::FillEntry& e : board->getFillQueue()) {
            ++total;
            gimmicks += e.gimmickId != 1;
        }
    }
    // Weights adding up to 30: about 30 in 100 new pieces are the rows' kinds.
    EXPECT_NEAR(static_cast<double>(gimmicks) / total, 0.30, 0.05);
}

TEST_F(BoardPlayTest, TurnAroundAfterEachTapAndOnTheTurnButton)
{
    // The sample stages have turn mode 1 and no turn switch: every tap turns the board.
    play(1, 3);
    ASSERT_EQ(harness.getTurnDirection(), 0);
    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    EXPECT_EQ(harness.getTurnDirection(), 1);
    cell = harness.findLargestGroupCell();
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    EXPECT_EQ(harness.getTurnDirection(), 0);
    for (QuroCell* c : board->getCellList())
        EXPECT_TRUE(c->getQuro());
    // The turn button is a turn of its own: it spends a move, and the last one ends the play.
    const int used = game().getMovesUsed();
    board->quroTurnAroundOnManual();
    harness.runUntilIdle();
    EXPECT_EQ(game().getMovesUsed(), used + 1);
    EXPECT_TRUE(harness.isWaitingForTap());
    // Leaves one move for the button, so that the turn without any tap has to run the end check
    // too.
    game().setMovesUsed(game().getMoveLimit() - 1);
    board->quroTurnAroundOnManual();
    harness.runUntilIdle();
    EXPECT_EQ(harness.getEndCode(), 112);
}

TEST_F(BoardPlayTest, TutorialPressLetsGoByItself)
{
    play(1, 3);
    int selected = 0;
    int released = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* a
        = dispatcher->addCustomEventListener("event_TutorialOnSelectQuro", [&](engine::EventCustom*) { ++selected; });
    auto* b
        = dispatcher->addCustomEventListener("event_TutorialOnSelectedQuro", [&](engine::EventCustom*) { ++released; });
    QuroCell* cell = harness.findLargestGroupCell();
    board->setTutorialTapList({ { cell->getLeftIndex(), cell->getRightIndex(), 1 } });
    harness.setTutorialStep(11);
    board->setMatrixState(QuroMatrix::TutorialWaitTap);
    // Only the press is sent; the test never lets go. The release event and the emptied preview
    // therefore have to come from the board's own timing.
    board->quroOnSelected(cell->getQuro());
    harness.stepFrames(25);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(released, 0);
    EXPECT_GT(board->getPreviewGroupInfo().getPairCount(), 0);
    // Together with the first 25 this makes 115 frames, well past the 80 at which the release is
    // due.
    harness.stepFrames(90); // 20 frames and 1 s later
    EXPECT_EQ(released, 1);
    EXPECT_EQ(board->getPreviewGroupInfo().getPairCount(), 0);
    harness.setTutorialStep(0);
    dispatcher->removeEventListener(a);
    dispatcher->removeEventListener(b);
}

TEST_F(BoardPlayTest, ACompletedPhaseLaysTheNextPhaseOnceThenTheTurnEnds)
{
    std::string error;
    // With a single character the whole board is one group. Phase 1 needs only 2 pieces, so any
    // tap completes it, while the 999 of phase 2 keep that phase from completing as well. The one
    // stage row belongs to phase 2 and shows that its layout was laid.
    const std::string master = R"({"masterVersion":"t","masterData":{"MastStage":[{"stageId":1,"stageNumber":1,
        "mapId":1,"boardId":1,"quroGroupId":1,"quroTypeCount":1,"moveCount":9,"turnMode":0,"difficulty":0,
        "starScore1":1,"starScore2":2,"starScore3":3,"starScore4":4,"itemScoreup":0,"itemRainbow":0,
        "itemDrumset":0,"itemMovesup":0,"itemHandbell":0,"itemSnowtamb":0,"itemXylophone":0,"mapPouchFlg":0}],
        "MastStageMission":[
          {"stageId":1,"stageMissionId":1,"gimmickId":1,"quroId":0,"bossId":0,"count":2,"phase":1},
          {"stageId":1,"stageMissionId":2,"gimmickId":1,"quroId":0,"bossId":0,"count":999,"phase":2}],
        "MastStageSet":[
          {"stageId":1,"gimmickId":10002,"quroIndex":0,"bossId":0,"value":0,"initialLeftIndex":0,
           "initialRightIndex":0,"phase":2}]}})";
    ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    ASSERT_TRUE(harness.start({ 1, 1, { 1 }, {}, {} }, error)) << error;
    // play() is not used here, so the fixture's pointer has to be moved to the board this start
    // created before at() or any direct call uses it.
    board = harness.getBoard();
    ASSERT_EQ(game().getPhase(), 1);
    ASSERT_TRUE(harness.tap(2, 2)); // one character: the whole board goes
    EXPECT_EQ(game().getPhase(), 2);
    EXPECT_EQ(at(0, 0)->getQuro()->getGimmickId(), 10002);
    EXPECT_TRUE(harness.isWaitingForTap());
    harness.stepFrames(60);
    EXPECT_EQ(game().getPhase(), 2);
    int children = 0;
    // The board has other child nodes too, and the cast picks out the pieces. Laying the phase
    // twice, or keeping old pieces, would give more pieces than cells.
    for (engine::Node* child : board->getChildren())
        children += dynamic_cast<QuroBase*>(child) != nullptr;
    EXPECT_EQ(children, static_cast<int>(board->getCellList().size())); // nothing left behind
}

TEST_F(BoardPlayTest, TheClearWaitsForTheHeaderOnceAndEndsOnce)
{
    play(1, 3);
    harness.setMissionSlotsOk(false);
    for (int i = 0; i < 40; ++i)
        game().onQuroDeleted(1);
    // With no moves and no super piece left, the clear has nothing to play off, which is why 110
    // is expected below and not 111.
    game().setMovesUsed(game().getMoveLimit());
    board->setMatrixState(QuroMatrix::Turn);
    board->checkGameEnd(nullptr);
    harness.stepFrames(30);
    EXPECT_EQ(harness.getEndCode(), 0); // waiting for the header's last mission presentation
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("event_PuzzleHeaderMissionAllOK");
    // The event is sent twice on purpose: the wait has to end with the first, or the end would be
    // reported a second time.
    dispatcher->dispatchCustomEvent("event_PuzzleHeaderMissionAllOK");
    harness.stepFrames(200);
    EXPECT_EQ(harness.getEndCode(), 110);
    EXPECT_EQ(harness.getEndCalls(), 1);
    harness.setMissionSlotsOk(true);
}

TEST_F(BoardPlayTest, AnOffTurnSwitchKeepsTheBoardFromTurning)
{
    play(1, 3);
    QuroMatrix::setGimmickFactory([](int id, int quroId, int) -> QuroBase* { return TestPiece::create(id, quroId); });
    EXPECT_TRUE(board->isTurnAroundDue()); // turn mode 1, no switch
    // The cell is emptied first, so the switch takes the place of the piece there.
    at(4, 4)->getQuro()->removeFromBoard();
    board->addGimmickToCell(at(4, 4), 5131);
    int count = 0;
    // The count tells how many switches were found, so false with a count of 1 means a switch that
    // is off. Without any switch the turn mode alone decides, as the check before it shows.
    EXPECT_FALSE(board->isTurnSwitchOn(&count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(board->isTurnAroundDue());
    QuroMatrix::setGimmickFactory(nullptr);
}

namespace {

// A master document of one stage on the small board (25 cells) with the given stage rows, and
// character rows on every cell of the board but the free ones.
std::string smallStage(const std::set<std::pair<int, int>>& free, const std::string& moreRows = "")
{
    // The extra rows come first, so a comma is needed before a character row unless nothing has
    // been written yet. With no extra rows and no free cells the text starts with the row for
    // (0,0) and gets a comma from (0,1) on.
    std::string rows = moreRows;
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 5; ++r)
            if (!free.count({ l, r }))
                rows += std::string(rows.empty() ? "" : ",") + R"({"stageId":1,"gimmickId":1,"quroIndex":999,"bossId":0,)"
                    + R"("value":0,"initialLeftIndex":)" + std::to_string(l) + R"(,"initialRightIndex":)"
                    + std::to_string(r) + R"(,"phase":1})";
    return R"({"masterVersion":"t","masterData":{"MastStage":[{"stageId":1,"stageNumber":1,
        "mapId":1,"boardId":1,"quroGroupId":1,"quroTypeCount":3,"moveCount":9,"turnMode":0,"difficulty":0,
        "starScore1":1,"starScore2":2,"starScore3":3,"starScore4":4,"itemScoreup":0,"itemRainbow":0,
        "itemDrumset":0,"itemMovesup":0,"itemHandbell":0,"itemSnowtamb":0,"itemXylophone":0,"mapPouchFlg":0}],
        "MastStageSet":[)"
        + rows + "]}}";
}

std::set<std::pair<int, int>> everyCell()
{
    std::set<std::pair<int, int>> cells;
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 5; ++r)
            cells.insert({ l, r });
    return cells;
}

// The super pieces on the board: 0 for either line kind.
std::multiset<int> superPieces(QuroMatrix* board)
{
    std::multiset<int> kinds;
    for (QuroCell* cell : board->getCellList()) {
        // An empty cell is treated like a plain piece and so drops out of the count.
        const int id = cell->getQuro() ? cell->getQuro()->getGimmickId() : 1;
        // The two line kinds are folded into 0, so a test can expect a line without knowing which
        // of the two was drawn.
        if (id == 20000 || (id >= 10001 && id <= 10003))
            kinds.insert(id == 10002 || id == 10003 ? 0 : id);
    }
    return kinds;
}

} // namespace

TEST_F(BoardPlayTest, StartItemsTakeReservedCells)
{
    struct Case {
        bool rowOnEveryCell; // no free cell to reserve
        std::vector<int> items;
        std::multiset<int> kinds; // super pieces on the board after the start; 0: either line
    };
    // Item 303 brings a circle and a line, 302 a rainbow, and 302 with 313 three pieces. In the
    // last row the character rows claim the 25 cells, so the item finds no place and nothing is
    // laid for it.
    const Case cases[] = { { false, { 303 }, { 10001, 0 } }, { false, { 302 }, { 20000 } },
        { false, { 302, 313 }, { 10001, 20000, 0 } }, { false, {}, {} }, { true, { 303 }, {} } };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(smallStage(c.rowOnEveryCell ? std::set<std::pair<int, int>> {} : everyCell()), error))
            << error;
        PlayHarness::Setup setup;
        setup.stageId = 1;
        setup.seed = 8;
        setup.lotted = { 1, 2, 3 };
        setup.items = c.items;
        ASSERT_TRUE(harness.start(setup, error)) << error;
        board = harness.getBoard();
        EXPECT_EQ(superPieces(board), c.kinds) << c.items.size() << " " << c.rowOnEveryCell;
        EXPECT_TRUE(harness.isWaitingForTap());
        // The reserved cells are only needed while the start lays the board; once it waits for a
        // tap, the list has to be empty.
        EXPECT_TRUE(board->getEventPieceCells().empty());
    }
}

// The room the stage dialog counts from a stage's rows before any board exists is the room the
// start finds: with the drum set and the rainbow (three pieces) chosen, the board places as many
// of them as that room holds.
TEST_F(BoardPlayTest, TheRoomCountedFromTheRowsIsTheRoomTheStartFinds)
{
    const std::string closedCell = R"({"stageId":1,"gimmickId":0,"quroIndex":0,"bossId":0,"value":0,)"
                                       R"("initialLeftIndex":4,"initialRightIndex":4,"phase":1})";
    struct Fixture {
        const char* name;
        std::set<std::pair<int, int>> free;
        std::string rows;
        int room;
    };
    // In the fourth fixture (4,4) and (0,0) are free of character rows, but the extra row closes
    // (4,4), so the room is 1 and not 2.
    const Fixture fixtures[] = { { "every cell claimed", {}, "", 0 }, { "one cell free", { { 4, 4 } }, "", 1 },
        { "two cells free", { { 4, 4 }, { 0, 0 } }, "", 2 },
        { "a free cell closed", { { 4, 4 }, { 0, 0 } }, closedCell, 1 }, { "a bare board", everyCell(), "", 25 } };
    auto placed = [this](int stageId, std::string& error) -> int {
        PlayHarness::Setup setup;
        setup.stageId = stageId;
        setup.seed = 8;
        setup.items = { 303, 302 };
        // A failed start gives -1, which no expected number can equal, so it never passes as a
        // board without room.
        if (!harness.start(setup, error))
            return -1;
        // The stage's own rows bring super pieces too.
        int fromRows = 0;
        for (const StageSetMast* row : StageInfo::getInstance()->getStageSetMast(stageId, 1))
            fromRows += row->gimmickId == 20000 || (row->gimmickId >= 10001 && row->gimmickId <= 10004) ? 1 : 0;
        return static_cast<int>(superPieces(harness.getBoard()).size()) - fromRows;
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(smallStage(f.free, f.rows), error)) << error;
        EXPECT_EQ(QuroMatrix::countStartPieceRoom(1), f.room);
        // The two items ask for three pieces: circle, line and rainbow. A room of 2 takes two of
        // them, and a room of 25 still takes only three.
        EXPECT_EQ(placed(1, error), std::min(f.room, 3)) << error;
    }
}

TEST_F(BoardPlayTest, ScorePopUpsOfATapOrNoneOnABossStageWithoutAHit)
{
    for (bool bossGoal : { false, true }) {
        play(1, 3);
        harness.setBossMission(bossGoal);
        // The harness counters are read before the tap and compared as differences, so pop-ups
        // counted earlier do not matter.
        const int popups = harness.getPopups();
        const int normals = harness.getNormalScores();
        const std::size_t deletes = harness.getDeleteScorePieces().size();
        QuroCell* cell = harness.findLargestGroupCell();
        const int size = static_cast<int>(board->findQuroGroup(cell)->getMemberCells().size());
        ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
        if (bossGoal) {
            EXPECT_EQ(harness.getPopups(), popups);
            EXPECT_EQ(harness.getNormalScores(), normals);
            EXPECT_EQ(harness.getDeleteScorePieces().size(), deletes);
        } else {
            EXPECT_EQ(harness.getPopups(), popups + 1);
            // One number per deleted piece.
            EXPECT_EQ(harness.getNormalScores() - normals, size);
            ASSERT_EQ(harness.getDeleteScorePieces().size(), deletes + 1);
            EXPECT_EQ(harness.getDeleteScorePieces().back(), size);
        }
        harness.setBossMission(false);
    }
}

// The turn's refresh can clear the pieces that meet the last missions after the move's own end
// check: on the last move that is a clear, not a play out of moves.
TEST_F(BoardPlayTest, MissionsMetByTheLastTurnsRefreshClearTheStage)
{
    play(6, 3);
    const auto& missions = game().getRule().getMissions();
    // Reports deletions until each mission's remaining count is 0, whatever numbers the stage asks
    // for. The pieces on the board are not touched.
    for (const auto& mission : missions)
        while (game().getMissionRemainCount(mission->gimmickId, mission->quroId) > 0)
            game().onQuroDeleted(mission->quroId);
    ASSERT_TRUE(game().isAllMissionComplete());
    game().setMovesUsed(game().getMoveLimit());
    board->setMatrixState(QuroMatrix::Turn);
    // Enters the turn after the point where the move's own end check would have run, so the clear
    // has to be noticed by the later part of the turn.
    board->playNextPhaseCallback();
    harness.runUntilIdle(2000);
    EXPECT_EQ(harness.getEndCode(), 111) << "a clear, not 112 (no moves)";
}
