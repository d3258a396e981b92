/*
 * Checks single steps of the board's turn: gimmick refresh, wall switching, boss drops and moves,
 * post-processing, skills and items. A test deals a seeded board with play, puts chosen pieces or
 * recording gimmicks on cells, calls one board operation with a counting callback, and then drives
 * it by releasing held completions, sending skill steps or stepping frames. The recurring rule is
 * that an operation calls back exactly once, whatever order or repetition of steps it gets. Since
 * the outcome often depends on the matrix state, tests set the state before the call. Marks on
 * pieces tell the old ones from those a refill brings.
 */
#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BossInfo.h"
#include "game/master/BossAddGimmickMast.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/puzzle/screen/SkillDispatch.h"
#include "game/ui/EventManager.h"

#include <memory>
#include <set>

namespace {

// A gimmick of the refresh families: records the operation and holds its completion until the
// test releases it, like an animation still running.
class StepGimmick : public TestPiece {
public:
    // The new gimmick is autoreleased, so it has to be put on a cell before the pool is drained.
    // The character is set to 0, which the portrait test relies on.
    static StepGimmick* make(GimmickId id)
    {
        auto* g = new (std::nothrow) StepGimmick();
        if (!g)
            return nullptr;
        g->setQuroAndGimmickId(0, id);
        g->autorelease();
        return g;
    }
    // Like the overrides below, this only records a name and keeps the completion, so the board's
    // latch stays open until the test releases it.
    void playCountDown(Callback done) override { hold("countDown", std::move(done)); }
    void returnOriginalGimmick(GimmickId id, Callback done, int) override
    {
        // The id changes at the animation's change point, after every step has started.
        hold("return" + std::to_string(id), std::move(done));
    }
    void rotateArrow(Callback done) override { hold("rotate", std::move(done)); }
    void toggleLid(Callback done) override { hold("lid", std::move(done)); }
    void advanceStep(Callback done) override { hold("step", std::move(done)); }
    void changeWallType(Callback done) override { hold("wall", std::move(done)); }
    // The board asks this before acting; a true answer makes the refresh pass the gimmick by.
    bool isChangedThisTurn() const override { return changed; }
    void changePortraitQuro(int quroId, Callback done) override
    {
        hold("portrait" + std::to_string(quroId), std::move(done));
    }

    // The name and the completion are stored together, but only the completions are taken out
    // again by releaseAll. The names stay, so a test can still tell later whether an operation was
    // started a second time.
    void hold(std::string op, Callback done)
    {
        ops.push_back(std::move(op));
        pending.push_back(std::move(done));
    }
    void releaseAll()
    {
        // The list is swapped out before anything runs, because a completion may start the next
        // operation, which would push into the vector being walked. It also means that a second
        // release runs nothing twice.
        std::vector<Callback> now;
        now.swap(pending);
        // A completion may be empty, since a caller can pass no continuation; calling an empty one
        // would throw.
        for (Callback& c : now)
            if (c)
                c();
    }
    std::vector<std::string> ops;
    std::vector<Callback> pending;
    bool changed = false;
};

} // namespace

class BoardTurnTest : public BoardPlayTest {
protected:
    // Clears the cell's piece first, so that the gimmick does not share the cell with it. The
    // returned pointer is only for reading the record; it holds no reference to the gimmick.
    StepGimmick* put(int l, int r, GimmickId id)
    {
        QuroCell* cell = at(l, r);
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        StepGimmick* g = StepGimmick::make(id);
        board->setGimmickToCell(cell, g);
        return g;
    }
};

TEST_F(BoardTurnTest, GimmickRefreshLatchCompletesOnceAfterTheLastAction)
{
    // Six gimmicks of different families start together, and the refresh may call back only when
    // the sixth has finished. Two more are placed that must not act at all.
    play(1, 3);
    // The order here matters: the expected operation names below are matched to these by index.
    std::vector<StepGimmick*> gimmicks
        = { put(0, 0, 221), put(1, 0, 1301), put(2, 0, 3501), put(0, 1, 1791), put(1, 1, 3402), put(2, 1, 5103) };
    StepGimmick* changed = put(0, 2, 1301);
    changed->changed = true;
    StepGimmick* otherBox = put(1, 2, 222);

    // The refresh acts only in the Turn state; in WaitTap it would call back at once, as the end
    // of this test shows.
    board->setMatrixState(QuroMatrix::Turn);
    int calls = 0;
    board->gimmickRefresh([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // For the stage changes the name holds the id asked for: 1301 is told to become 1302, and 3501
    // to become 3502.
    const std::vector<std::string> expected = { "countDown", "return1302", "return3502", "rotate", "lid", "step" };
    for (std::size_t i = 0; i < gimmicks.size(); ++i)
        EXPECT_EQ(gimmicks[i]->ops, std::vector<std::string> { expected[i] }) << i;
    // A gimmick changed this turn keeps its stage; only box 221 counts down.
    EXPECT_TRUE(changed->ops.empty());
    EXPECT_TRUE(otherBox->ops.empty());

    // Five of the six are released here. The count must still be 0 afterwards, which shows that
    // the latch waits for the last one and not for some earlier one.
    for (std::size_t i = 0; i + 1 < gimmicks.size(); ++i)
        gimmicks[i]->releaseAll();
    EXPECT_EQ(calls, 0);
    gimmicks.back()->releaseAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board->getRefreshPendingCount(), 0);

    // Outside a turn nothing acts and the callback runs at once.
    board->setMatrixState(QuroMatrix::WaitTap);
    board->gimmickRefresh([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // Still one recorded name from the first refresh: the second call did not start the countdown
    // again.
    EXPECT_EQ(gimmicks[0]->ops.size(), 1u);
}

TEST_F(BoardTurnTest, PortraitsWalkTheirIndexOrDrawAnotherCharacter)
{
    // Both gimmicks record the character they are told to show. For the walking one only the
    // number of operations is checked, for the random one also that the character differs.
    play(1, 3);
    StepGimmick* walking = put(0, 0, 611);
    StepGimmick* random = put(1, 0, 2401);
    board->setMatrixState(QuroMatrix::Turn);
    int calls = 0;
    board->gimmickRefresh([&] { ++calls; });
    ASSERT_EQ(walking->ops.size(), 1u);
    ASSERT_EQ(random->ops.size(), 1u);
    // Index 999 (the base's) draws a character other than the shown one (0 here).
    EXPECT_NE(random->ops[0], "portrait0");
    walking->releaseAll();
    random->releaseAll();
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardTurnTest, ProtrudingWallsSwitchOncePerWallAndRefill)
{
    // Two kinds of wall are on the board at once: 152 switches in the normal wall refresh, 153
    // only in the white one. Each call must leave the other kind alone.
    play(1, 3);
    // Counts its switches and keeps the completions it is handed, empty ones included, so the test
    // can see which wall was given the continuation.
    struct SwitchWall : TestWall {
        void changeWallType(Callback done) override
        {
            ++switches;
            pending.push_back(std::move(done));
        }
        int switches = 0;
        std::vector<Callback> pending;
    };
    auto make = [](GimmickId id) {
        auto* w = new SwitchWall();
        w->setGimmickId(id);
        w->autorelease();
        return w;
    };
    // One wall object is registered with both cells it stands between, so a walk over the cells
    // meets it twice. It must still switch once, or it would end up back where it began.
    SwitchWall* shared = make(152);
    at(2, 2)->addWall(shared, 2, 3);
    at(2, 3)->addWall(shared, 2, 2);
    SwitchWall* single = make(152);
    at(0, 0)->addWall(single, 0, 1);
    SwitchWall* white = make(153);
    at(1, 1)->addWall(white, 1, 2);

    int calls = 0;
    // The state comes first: in WaitTap the call must finish by itself without touching a wall, so
    // calls goes to 1 before any wall has switched.
    board->setMatrixState(QuroMatrix::WaitTap);
    board->gimmickRefreshWall([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "outside a turn the walls stay";
    EXPECT_EQ(shared->switches + single->switches, 0);

    board->setMatrixState(QuroMatrix::Turn);
    board->gimmickRefreshWall([&] { ++calls; });
    EXPECT_EQ(shared->switches, 1) << "a shared wall switches once";
    EXPECT_EQ(single->switches, 1);
    EXPECT_EQ(white->switches, 0);
    // Only the last wall started carries the continuation: the others' completions are empty.
    int carried = 0;
    // Which wall comes last depends on the board's walk, so both are searched for the one
    // completion that is not empty.
    for (SwitchWall* w : { shared, single })
        for (auto& c : w->pending)
            carried += c ? 1 : 0;
    EXPECT_EQ(carried, 1);
    for (SwitchWall* w : { shared, single })
        for (auto& c : w->pending)
            if (c)
                c();
    // The continuation may go on to a refill that takes frames, so the count is read only after
    // the board has had time to finish.
    harness.stepFrames(300);
    EXPECT_EQ(calls, 2);

    // White walls switch in every state.
    board->setMatrixState(QuroMatrix::WaitTap);
    board->gimmickRefreshWallWhite([&] { ++calls; });
    EXPECT_EQ(white->switches, 1);
    ASSERT_EQ(white->pending.size(), 1u);
    // With a single white wall, that wall is also the last one started, so its completion must be
    // the one carrying the continuation.
    white->pending[0]();
    harness.stepFrames(300);
    EXPECT_EQ(calls, 3);
}

TEST_F(BoardTurnTest, BossDropChoicesByRowKind)
{
    // Replaces the boss's list of added gimmicks for each case and looks at what chooseBossDrops
    // picks from it. The picks are pairs of a cell and the row dropped there.
    play(9, 4);
    QuroCell* anchor = board->getBossCell();
    ASSERT_TRUE(anchor);
    QuroBoss* boss = anchor->getBoss();
    ASSERT_TRUE(boss);
    const std::vector<QuroCell*> covered = boss->getCellList();
    struct Case {
        const char* name;
        // Only the rates 0 and 100 are used, so whether a row drops is certain and just the choice
        // of cells is left to chance.
        std::vector<std::pair<int, int>> rows; // gimmick id, rate
        std::size_t drops;
        bool onAnchorOnly;
    };
    // An ordinary row adds a drop on a cell of its own. A large one or an eclair takes over the
    // result: after two ordinary rows, 10002 leaves a single drop, on the anchor. Six certain
    // ordinary rows still give four drops, because a cell takes one.
    const Case cases[] = {
        { "all miss", { { 1, 0 }, { 10001, 0 } }, 0, false },
        { "two ordinary", { { 1, 100 }, { 10001, 100 } }, 2, false },
        { "ordinary then large", { { 1, 100 }, { 1011, 100 }, { 10002, 100 } }, 1, true },
        { "eclair replaces", { { 1, 100 }, { 1, 100 }, { 2102, 100 } }, 1, true },
        { "more rows than cells", { { 1, 100 }, { 1, 100 }, { 1, 100 }, { 1, 100 }, { 1, 100 }, { 1, 100 } }, 4,
            false },
    };
    BossInfo* bosses = BossInfo::getInstance();
    ASSERT_TRUE(bosses);
    for (const Case& c : cases) {
        // The list is built anew for each case, since it is moved into the boss data below and is
        // empty afterwards.
        MastList<BossAddGimmickMast> rows;
        int seq = 0;
        for (auto [id, rate] : c.rows) {
            auto row = std::make_unique<BossAddGimmickMast>();
            row->setData(boss->getBossId(), ++seq, id, 999, 0, rate);
            rows.push_back(std::move(row));
        }
        bosses->setBossAddGimmickList(boss->getBossId(), std::move(rows));
        const auto drops = board->chooseBossDrops(boss);
        EXPECT_EQ(drops.size(), c.drops) << c.name;
        std::set<QuroCell*> cells;
        for (const auto& [cell, row] : drops) {
            cells.insert(cell);
            EXPECT_NE(std::find(covered.begin(), covered.end(), cell), covered.end()) << c.name;
            if (c.onAnchorOnly) {
                EXPECT_EQ(cell, anchor) << c.name;
            }
        }
        // A set drops duplicates, so equal sizes mean that no cell was chosen twice.
        EXPECT_EQ(cells.size(), drops.size()) << c.name << ": one drop per cell";
        // Board order: the first drop carries the boss's continuation.
        const auto& all = board->getCellList();
        // Compares the positions of neighbouring drops in the cell list, which must rise strictly.
        // With no drop or one drop the loop does not run.
        for (std::size_t i = 1; i < drops.size(); ++i)
            EXPECT_LT(std::find(all.begin(), all.end(), drops[i - 1].first),
                std::find(all.begin(), all.end(), drops[i].first))
                << c.name;
    }
    // A dango head lands on the anchor or the cell its kind names.
    MastList<BossAddGimmickMast> dango;
    dango.push_back(std::make_unique<BossAddGimmickMast>());
    dango.back()->setData(boss->getBossId(), 1, 4803, 999, 0, 100);
    bosses->setBossAddGimmickList(boss->getBossId(), std::move(dango));
    // The landing cell is drawn, so the choice is repeated ten times; either of the two cells is
    // accepted on each draw.
    for (int i = 0; i < 10; ++i) {
        const auto drops = board->chooseBossDrops(boss);
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_TRUE(drops[0].first == anchor
            || drops[0].first == board->findMatrix(anchor->getLeftIndex() + 1, anchor->getRightIndex()));
    }
}

TEST_F(BoardTurnTest, BossMovesInTheCycleAfterItsCountdownRunsOut)
{
    // Follows the countdown over two taps: 2 at the start, 1 after the first tap with the boss in
    // place, and after the second the boss has moved and the countdown is 2 again.
    play(9, 7);
    QuroCell* start = board->getBossCell();
    ASSERT_TRUE(start && start->getBoss());
    QuroBoss* boss = start->getBoss();
    // The numbers below hold only for a move frequency of 2, so a change of the stage data stops
    // the test here.
    ASSERT_EQ(boss->getMoveFreq(), 2);
    EXPECT_EQ(boss->getMoveCountdown(), 2);

    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    harness.runUntilIdle();
    ASSERT_TRUE(harness.isWaitingForTap());
    EXPECT_EQ(board->getBossCell(), start) << "no move before the countdown runs out";
    ASSERT_EQ(start->getBoss(), boss);
    EXPECT_EQ(boss->getMoveCountdown(), 1);

    // The sound list keeps growing through the play. Remembering its length lets the check below
    // look only at what the second tap added.
    const std::size_t soundsBefore = harness.getSounds().size();
    cell = harness.findLargestGroupCell();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
    harness.runUntilIdle();
    // If the tapped group finished the boss or the play, no move could follow; the end code and
    // hit points in the message tell these cases apart.
    ASSERT_TRUE(harness.isWaitingForTap()) << harness.getEndCode() << " hp " << boss->getHitPoint();
    EXPECT_NE(board->getBossCell(), start) << "the boss jumps to another place";
    EXPECT_EQ(board->getBossCell()->getBoss(), boss);
    EXPECT_EQ(boss->getMoveCountdown(), 2);
    EXPECT_EQ(harness.getBossMoveCount(), 2) << "the header shows the restarted countdown";
    EXPECT_FALSE(boss->isLifted()) << "one landing ends the move";
    // After the landing the boss's own cell list and the cells' boss pointers must agree in both
    // directions.
    for (QuroCell* c : boss->getCellList())
        EXPECT_EQ(c->getBoss(), boss);
    for (QuroCell* c : start->getBoss() ? std::vector<QuroCell*> {} : std::vector<QuroCell*> { start })
        EXPECT_EQ(c->getBoss(), nullptr);
    const std::vector<int> sounds(
        harness.getSounds().begin() + static_cast<long>(soundsBefore), harness.getSounds().end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 63), sounds.end()) << "the drop sound";
    // Both refills ran: no open cell outside the boss is left empty.
    for (QuroCell* c : board->getCellList())
        EXPECT_TRUE(c->isClosed() || c->getBoss() || c->getQuro() || c->getGimmickLayer())
            << c->getLeftIndex() << "," << c->getRightIndex();
}

TEST_F(BoardTurnTest, BossStageReplaysTheSameWithTheSameSeed)
{
    // Plays up to six taps and turns the board, the score and the moves used into one string, so a
    // difference in any of them fails the comparison. The taps are chosen from the board itself,
    // so two runs stay alike only while the boards do.
    auto run = [this](unsigned seed) {
        play(9, seed);
        for (int t = 0; t < 6 && harness.isWaitingForTap(); ++t) {
            QuroCell* cell = harness.findLargestGroupCell();
            // A play may end, or offer no group, before the sixth tap. Both runs then stop at the
            // same place, so the comparison still holds.
            if (!cell || !harness.tap(cell->getLeftIndex(), cell->getRightIndex()))
                break;
            harness.runUntilIdle();
        }
        return harness.dump() + std::to_string(harness.getScore()) + "/" + std::to_string(harness.getMovesUsed());
    };
    const std::string first = run(21);
    EXPECT_EQ(run(21), first);
}

namespace {

// A maker or rocket with a pending reaction: takes a target from the board's lists when it pops.
class PopGimmick : public StepGimmick {
public:
    // The board and the log are borrowed, not owned. The log is a local of the test, so it has to
    // outlive any call that can still make this gimmick pop.
    static PopGimmick* make(GimmickId id, QuroMatrix* owner, std::vector<std::string>* log)
    {
        auto* g = new (std::nothrow) PopGimmick();
        if (!g)
            return nullptr;
        g->setQuroAndGimmickId(0, id);
        g->board = owner;
        g->log = log;
        g->autorelease();
        return g;
    }
    // One flag answers both questions, so the same class can serve as a maker, which pops, and as
    // a rocket, which is rearmed.
    bool isPopPending() const override { return pendingPop; }
    bool isRearmPending() const override { return pendingPop; }
    void playPop(Callback done) override
    {
        // Ids from 2501 to 2514 take from the normal cells, the others from the changeable ones.
        // In the test below 2501 therefore goes the first way and 5120 the second. The cell is
        // taken when the pop starts, so the board's lists must be filled before that.
        target
            = getGimmickId() >= 2501 && getGimmickId() <= 2514 ? board->takeNormalCell() : board->takeChangeableCell();
        log->push_back("pop" + std::to_string(getGimmickId()));
        hold("pop", std::move(done));
    }
    void initRocket(Callback done) override
    {
        log->push_back("rocket");
        hold("rocket", std::move(done));
    }
    void removeGimmick(Callback done, int order) override
    {
        log->push_back("remove" + std::to_string(order));
        hold("remove", std::move(done));
    }
    // True from the start, so a gimmick that should stay out of a run has to be switched off by
    // the test.
    bool pendingPop = true;
    QuroMatrix* board = nullptr;
    std::vector<std::string>* log = nullptr;
    QuroCell* target = nullptr;
};

class Cola : public TestPiece {
public:
    static Cola* make()
    {
        auto* c = new (std::nothrow) Cola();
        if (!c)
            return nullptr;
        c->setQuroAndGimmickId(0, 4901);
        c->autorelease();
        return c;
    }
    // Refuses once four are taken, until the count is reset. The board has to ask this before each
    // takeIn, as takeIn itself does not check.
    bool canTakeIn() const override { return taken < 4; }
    void takeIn() override { ++taken; }
    void resetTakeInCount() override { taken = 0; }
    int taken = 0;
};

} // namespace

TEST_F(BoardTurnTest, PostProcessingRunsFamiliesInOrderAndCompletesOnce)
{
    play(1, 3);
    std::vector<std::string> log;
    // Puts a recording gimmick on a cell in place of its piece. They all write into one log, which
    // is what makes the order between different gimmicks visible.
    auto place = [&](int l, int r, GimmickId id) {
        QuroCell* cell = at(l, r);
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        PopGimmick* g = PopGimmick::make(id, board, &log);
        board->setGimmickToCell(cell, g);
        return g;
    };
    // Placed against the walking order: the families decide the order, not the cells.
    PopGimmick* jelly = place(0, 0, 2501);
    PopGimmick* cookie = place(1, 0, 5120);
    PopGimmick* rocket = place(2, 0, 2703);
    PopGimmick* idle = place(0, 1, 4701);
    // This one is switched off, while the 5219 below stays pending: the first is passed over for
    // having nothing to do, the second for its id.
    idle->pendingPop = false;
    PopGimmick* notMaker = place(1, 1, 5219);
    // One super piece: used by the makers only when no other free cell is left.
    QuroCell* superCell = at(3, 3);
    // The piece is changed in place, so its cell stays filled but now holds a super piece, which
    // the makers should leave for last.
    superCell->getQuro()->replaceGimmickId(10001);

    int calls = 0;
    board->postProcessingGimmick([&] { ++calls; });
    // The log is filled while the call runs, before any completion is released. It shows the
    // reverse of the placing order: the rocket, then 5120, then 2501, which was placed first.
    EXPECT_EQ(log, (std::vector<std::string> { "rocket", "pop5120", "pop2501" }));
    EXPECT_TRUE(idle->ops.empty());
    EXPECT_TRUE(notMaker->ops.empty());
    ASSERT_TRUE(cookie->target);
    EXPECT_NE(cookie->target, superCell);
    // The cell's own filter is made to accept everything, so this checks only the cell's general
    // fitness for a change.
    EXPECT_TRUE(cookie->target->isChangeableCell([](QuroCell*) { return true; }));
    ASSERT_TRUE(jelly->target);
    EXPECT_TRUE(jelly->target->isNormalQuroCell());
    // The super piece's cell sits at the front of the changeable list.
    ASSERT_FALSE(board->getGimmickChangeableCells().empty());
    EXPECT_EQ(board->getGimmickChangeableCells().front(), superCell);

    rocket->releaseAll();
    cookie->releaseAll();
    // Two of three reactions have finished here, and the callback must still wait for the third.
    EXPECT_EQ(calls, 0);
    jelly->releaseAll();
    EXPECT_EQ(calls, 1);

    // Nothing pending: at once.
    for (PopGimmick* g : { jelly, cookie, rocket })
        g->pendingPop = false;
    // No frame is stepped and nothing is released before the count is read, so the callback has to
    // come from inside the call.
    board->postProcessingGimmick([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(BoardTurnTest, ColaTakesAtMostFourPiecesBetweenTaps)
{
    play(1, 3);
    Cola* cola = Cola::make();
    board->setGimmickToCell(at(2, 2), cola);
    ASSERT_EQ(at(2, 2)->getFloorGimmick(), cola);
    int calls = 0;
    // Six rounds against a limit of four: the first four pieces are taken in, the last two
    // refused. The callback must come in all six, so a cola that is full does not hold up the
    // turn.
    for (int round = 0; round < 6; ++round) {
        // A swallowed piece leaves the cell empty, so a new one is put there; a refused piece is
        // still in place and is used again.
        if (!at(2, 2)->getQuro())
            board->addQuro(at(2, 2), 1, 1);
        board->gimmickRemove([&] { ++calls; });
        harness.stepFrames(120);
    }
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(cola->taken, 4);
    // The limit holds between taps, so the count is started again by a call of its own and not by
    // gimmickRemove.
    board->resetGulpColaCounts();
    EXPECT_EQ(cola->taken, 0);

    // The boss and the quroppo kinds are never swallowed.
    for (GimmickId kind : { 11, 21 }) {
        // Whatever the earlier rounds left on the cell is removed first, so the special piece is
        // the only thing the cola could take.
        if (QuroBase* p = at(2, 2)->getQuro())
            p->removeFromBoard();
        board->addQuro(at(2, 2), kind, 1);
        board->gimmickRemove([&] { ++calls; });
        // The cola was reset just before and could take a piece, so a count of 0 comes from the
        // kind of piece and not from the limit.
        EXPECT_EQ(cola->taken, 0) << kind;
    }
}

namespace {

// Counts one custom event while it lives.
struct EventCount {
    // The listener captures this object's address, so the counter must stay where it was built: a
    // copy or a move would leave the listener counting in the old place.
    explicit EventCount(const char* name)
    {
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this](engine::EventCustom*) { ++count; });
    }
    // Without this the dispatcher would go on calling a listener that points at a counter that has
    // gone out of scope.
    ~EventCount() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }
    engine::EventListenerCustom* listener = nullptr;
    int count = 0;
};

// Sends one step of a skill's effect to the running skill. In these tests type 1 is the step where
// the skill acts and 999 the one that ends it; the subtype picks a variant.
void step(int type, int subType = 0, int frames = 0)
{
    EventManager::dispatchPlaySkillEffectEvent(type, subType, frames);
}

} // namespace

TEST_F(BoardTurnTest, SkillRunEndsOnceWithOrWithoutStepOne)
{
    // Each case starts the skill on the same board and sends a different run of steps. The skill
    // must report step 1 right after the call, step 3 at the end, and call back once.
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    struct Case {
        const char* name;
        std::vector<int> steps;
    };
    const Case cases[] = {
        { "step 1 then animations", { 1 } },
        { "end step first", { 999 } },
        { "step 1, end step, repeated step 1", { 1, 999, 1, 999 } },
        { "common steps only", { 11, 21, 31, 41, 42, 43, 7, 999 } },
    };
    for (const Case& c : cases) {
        // The board is kept between cases and the skill leaves pieces alone that already carry a
        // mark. Clearing the marks lets each case start from unmarked pieces.
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro())
                p->setScoreUpQuroId(-1);
        int done = 0;
        board->applySkillBaseScoreUp(quroId, [&] { ++done; });
        EXPECT_EQ(board->getSkillStep(), 1) << c.name;
        int marked = 0;
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro(); p && p->getScoreUpQuroId() == quroId)
                ++marked;
        EXPECT_GT(marked, 0) << c.name << ": marked at the call";
        // Variant 3: the pieces' glow, whose end calls back.
        for (int type : c.steps)
            step(type, 3, 2);
        harness.stepFrames(200);
        // In the first case this is the only end step. In the others the skill has already ended,
        // and the extra step must not call back again.
        step(999);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(board->getSkillStep(), 3) << c.name;
    }
    // A second base-score skill leaves marked pieces alone.
    int done = 0;
    // A different character's skill runs over the pieces marked in the last case. If it overwrote
    // marks, the check below would find quroId + 100 on them.
    board->applySkillBaseScoreUp(quroId + 100, [&] { ++done; });
    for (QuroCell* cell : board->getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->isNormalQuro(quroId)) {
            EXPECT_EQ(p->getScoreUpQuroId(), quroId);
        }
    step(999);
    EXPECT_EQ(done, 1);
}

TEST_F(BoardTurnTest, FailureScoreIsAddedExactlyOnce)
{
    // Counts the posted score events and not the score itself, so adding the same amount twice is
    // seen as two events.
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps; // type, subType
        int scores;
    };
    // Variant 99 adds the score at step 1; for another variant, or with no step 1, the end step
    // has to make up for it. In each row the sum is one addition.
    const Case cases[] = {
        { "step 1 with 99", { { 1, 99 }, { 999, 0 } }, 1 },
        { "other variant ignored, end step adds", { { 1, 5 }, { 999, 0 } }, 1 },
        { "step 1 twice", { { 1, 99 }, { 1, 99 }, { 999, 0 } }, 1 },
        { "end step only", { { 999, 0 } }, 1 },
    };
    for (const Case& c : cases) {
        // The counters live for one case only, so each case starts at 0 and no listener is left
        // over for the next.
        EventCount scores("event_AddScore");
        EventCount bubbles("event_AddScoreSkill");
        int done = 0;
        board->applySkillFailureScoreUp(
            quroId, [&] { ++done; }, 300);
        for (auto [type, sub] : c.steps)
            step(type, sub);
        harness.stepFrames(30);
        EXPECT_EQ(scores.count, c.scores) << c.name;
        EXPECT_EQ(done, 1) << c.name;
        // The bubbles belong to step 1 in variant 99; the cases that begin otherwise make no claim
        // about them.
        if (c.steps.front().second == 99) {
            EXPECT_GT(bubbles.count, 0) << c.name;
        }
    }
}

TEST_F(BoardTurnTest, CoinSkillCountsAndOverlappingSkills)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    // Counts the pieces the skill can pay for: ordinary ones of this character that can be
    // selected.
    int eligible = 0;
    for (QuroCell* cell : board->getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->isNormalQuro(quroId) && p->isSelectable(nullptr))
            ++eligible;
    // The first row expects 30 coins for three pieces, which needs at least three of them on the
    // dealt board.
    ASSERT_GE(eligible, 3);
    struct Case {
        int count;
        int coins;
    };
    // Each piece is worth 10 coins. A count of 3 gives 30, a count of 1000 is cut to the eligible
    // pieces, and a negative count gives nothing.
    const Case cases[] = { { 3, 30 }, { 1000, 10 * eligible }, { -4, 0 } };
    for (const Case& c : cases) {
        // The coins add up over the whole play, so the gain is taken as a difference.
        const int before = game().getSkillCoin();
        int done = 0;
        EXPECT_EQ(board->applySkillGetCoin(
                      quroId, [&] { ++done; }, c.count),
            c.coins)
            << c.count;
        EXPECT_EQ(game().getSkillCoin() - before, c.coins) << c.count;
        step(1);
        step(999);
        EXPECT_EQ(done, 1) << c.count;
    }
    // A skill started while another runs: the running one completes once, first.
    std::vector<int> order;
    board->applySkillGetCoin(
        quroId, [&] { order.push_back(1); }, 1);
    board->applySkillBaseScoreUpAll(quroId, [&] { order.push_back(2); });
    EXPECT_EQ(order, std::vector<int> { 1 });
    step(999);
    // The second end step arrives with no skill left to end, and neither callback may run again.
    step(999);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST_F(BoardTurnTest, SortsPiecesLeftToRightOnScreen)
{
    play(1, 3);
    // The screen position grows with the right index and falls with the left one. For the three
    // cells, right minus left is 2, -2 and 0, so the sorted order is (2, 0), (0, 0), (0, 2).
    std::vector<QuroBase*> pieces = { at(0, 2)->getQuro(), at(2, 0)->getQuro(), at(0, 0)->getQuro() };
    QuroMatrix::sortQuroLeftToRight(pieces);
    EXPECT_EQ(pieces, (std::vector<QuroBase*> { at(2, 0)->getQuro(), at(0, 0)->getQuro(), at(0, 2)->getQuro() }));
}

TEST_F(BoardTurnTest, AddedMovesArePostedOnce)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    // The usual run, a run without step 1, and one where step 1 comes twice: the moves may be
    // neither lost nor added again.
    const std::vector<std::vector<int>> runs = { { 1, 999 }, { 999 }, { 1, 1, 999 } };
    for (const auto& steps : runs) {
        EventCount moves("event_AddMoves");
        int done = 0;
        board->applySkillMoveUp(
            quroId, [&] { ++done; }, 3);
        for (int type : steps)
            step(type);
        // The number of steps differs between the runs, so it is enough to name the one that
        // failed.
        EXPECT_EQ(moves.count, 1) << steps.size();
        EXPECT_EQ(done, 1) << steps.size();
    }
}

TEST_F(BoardTurnTest, SpaceDropFillsEmptyCellsOnceAndIgnoresStep99)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    // These cells stay empty through the first skill, so the second one can use them without
    // further setup.
    std::vector<QuroCell*> emptied = { at(0, 0), at(2, 2), at(3, 1) };
    for (QuroCell* c : emptied)
        c->getQuro()->removeFromBoard();
    int done = 0;
    board->applySkillSpaceDropQuro(
        quroId, [&] { ++done; }, 5);
    // Here the 99 is the third argument, the frames, and not the subtype that the failure score
    // test uses.
    step(1, 0, 99);
    for (QuroCell* c : emptied)
        EXPECT_FALSE(c->getQuro()) << "step 99 changes nothing";
    // The end step ends the skill even when marked 99: a skill that never ends would hang the
    // screen. Nothing was dropped.
    step(999, 0, 99);
    EXPECT_EQ(done, 1);
    for (QuroCell* c : emptied)
        EXPECT_FALSE(c->getQuro());

    board->applySkillSpaceDropQuro(
        quroId, [&] { ++done; }, 5);
    step(1);
    for (QuroCell* c : emptied)
        EXPECT_TRUE(c->getQuro() || c->getGimmickLayer());
    // Remembers what the first step 1 dropped. A cell that received a gimmick has no piece and is
    // stored as null, which still compares equal later.
    std::vector<QuroBase*> dropped;
    for (QuroCell* c : emptied)
        dropped.push_back(c->getQuro());
    step(1);
    for (std::size_t i = 0; i < emptied.size(); ++i)
        EXPECT_EQ(emptied[i]->getQuro(), dropped[i]) << "one drop per skill";
    step(999);
    // The dropped pieces need frames to fall, and the callback is read only after that.
    harness.stepFrames(120);
    EXPECT_EQ(done, 2);

    // No empty cell: step 1 ends the skill at once.
    board->applySkillSpaceDropQuro(
        quroId, [&] { ++done; }, 5);
    // The three cells were filled by the skill before, so there is no gap now, and the callback is
    // expected without an end step.
    step(1);
    EXPECT_EQ(done, 3);
}

TEST_F(BoardTurnTest, TheDropIsOfferedOnlyWhereItDrops)
{
    // Stage 8 has holes in its board; a full board with holes offers the drop nothing.
    play(8, 3);
    // A closed cell has no piece either, so a check that only looked for missing pieces would take
    // these for gaps.
    std::vector<QuroCell*> holes;
    for (QuroCell* c : board->getCellList())
        if (c->isClosed())
            holes.push_back(c);
    ASSERT_FALSE(holes.empty());
    const int quroId = at(3, 3)->getQuro()->getQuroId();
    const QuroSkillManager& skills = *QuroSkillManager::getInstance();
    // The manager's check must agree with what the drop would do: with a full board there is
    // nothing to fill.
    EXPECT_FALSE(skills.checkSkillUse(*board, { quroId, 521 }));
    // One real gap: the check allows it and the drop fills exactly that gap, never a hole.
    QuroCell* gap = at(1, 1);
    ASSERT_FALSE(gap->isClosed());
    // Emptying one open cell is the only change between the refused check above and the allowed
    // one below.
    gap->getQuro()->removeFromBoard();
    ASSERT_TRUE(skills.checkSkillUse(*board, { quroId, 521 }));
    int done = 0;
    board->applySkillSpaceDropQuro(
        quroId, [&] { ++done; }, 5);
    step(1);
    step(999);
    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(gap->getQuro() || gap->getGimmickLayer());
    for (QuroCell* c : holes)
        EXPECT_FALSE(c->getQuro() || c->getGimmickLayer()) << c->getLeftIndex() << "," << c->getRightIndex();
}

// The sample characters' skills as a player meets them: a chance skill succeeds at its growth
// row's rate at every level, and each skill, run at its first level, changes the board the way its
// name says.
TEST_F(BoardTurnTest, SampleSkillsSucceedAtTheirRateAndDoWhatTheySay)
{
    // The first half rolls the chance skills' rates without running them; the second half runs
    // each character's skill on a fresh board and compares the board before and after.
    play(4, 5);
    const QuroInfo& quros = *QuroInfo::getInstance();
    const std::set<int> chanceKinds { 11, 114, 211, 401, 402 };
    int chanceRows = 0;
    for (int quroId = 1; quroId <= 6; ++quroId) {
        const QuroMast* mast = quros.quroMastMap.find(quroId);
        ASSERT_NE(mast, nullptr) << quroId;
        if (chanceKinds.count(quros.getSkillType(mast->activeSkillId)) == 0)
            continue;
        // Several point values can lead to the same growth row. The comparison with requiredLevel
        // keeps just the value at which a row begins, so each row is rolled once.
        for (int points = 1; points <= mast->maxSkillLv * 5; ++points) {
            const QuroSkillGrowthMast* growth = quros.getSkillGrowthMast(mast->activeSkillGrowthId, points);
            ASSERT_NE(growth, nullptr) << quroId << " at " << points;
            if (growth->requiredLevel != points)
                continue;
            ++chanceRows;
            // The seed depends on the points alone, so a row sees the same rolls in each run and
            // the test cannot fail by chance from one run to the next.
            std::mt19937 rolls(static_cast<unsigned>(1000 + points));
            int hits = 0;
            const int n = 20000;
            for (int i = 0; i < n; ++i)
                hits += skilldispatch::rollSucceeds(rolls(), growth->probability) ? 1 : 0;
            // With 20000 rolls at a rate of 50 the standard error is about 0.35 percentage points,
            // so 1.5 leaves more than four of them as room.
            EXPECT_NEAR(100.0 * hits / n, growth->probability, 1.5) << quroId << " level " << growth->level;
        }
    }
    EXPECT_GT(chanceRows, 0) << "the sample has a chance skill";

    // Gimmick id 1 is the ordinary piece, so special pieces that show the same character are not
    // counted.
    auto own = [this](int quroId) {
        int n = 0;
        for (QuroCell* c : board->getCellList())
            if (const QuroBase* p = c->getQuro(); p && p->getGimmickId() == 1 && p->getQuroId() == quroId)
                ++n;
        return n;
    };
    // Own pieces that touch another own piece.
    auto touching = [this](int quroId) {
        auto mine = [quroId](const QuroCell* c) {
            const QuroBase* p = c->getQuro();
            return p && p->getGimmickId() == 1 && p->getQuroId() == quroId;
        };
        int n = 0;
        for (QuroCell* c : board->getCellList())
            if (mine(c) && !c->getAroundCellList([&](QuroCell* x) { return mine(x); }, true).empty())
                ++n;
        return n;
    };
    for (int quroId = 1; quroId <= 6; ++quroId) {
        play(4, 5);
        const QuroMast* mast = quros.quroMastMap.find(quroId);
        const int kind = quros.getSkillType(mast->activeSkillId);
        const QuroSkillGrowthMast* growth = quros.getSkillGrowthMast(mast->activeSkillGrowthId, 1);
        ASSERT_NE(growth, nullptr);
        // The count is cut to a whole number, and the checks below compare with this cut value.
        const int count = static_cast<int>(growth->effectVal);
        SCOPED_TRACE(testing::Message() << "character " << quroId << " kind " << kind << " count " << count);
        // Pieces of the owner stand on the board; a target kind takes one of them.
        QuroCell* target = nullptr;
        for (QuroCell* c : board->getCellList()) {
            // Only the first ordinary piece of another character is replaced by one of the
            // owner's. That gives the skill at least one own piece and a known cell to aim at.
            if (QuroBase* p = c->getQuro(); !target && p && p->getGimmickId() == 1 && p->getQuroId() != quroId) {
                p->removeFromBoard();
                board->addQuro(c, 1, quroId);
                target = c;
            }
        }
        ASSERT_NE(target, nullptr);
        const QuroSkillManager::SkillUser user { quroId, kind };
        ASSERT_TRUE(QuroSkillManager::getInstance()->checkSkillUse(*board, user));
        // The target check has a meaning only for kinds that are aimed at a piece; for the others
        // the target cell is passed on but not checked.
        if (QuroSkillManager::isTargetSkillType(kind)) {
            ASSERT_TRUE(QuroSkillManager::getInstance()->checkSkillTarget(*board, *target->getQuro(), user));
        }
        // Marked, as a freed piece's address may come back with a refilled one.
        if (kind == 451 || kind == 303)
            for (QuroCell* c : board->getCellList())
                if (QuroBase* p = c->getQuro())
                    p->setScoreUpQuroId(777);
        // These counts come after the replaced piece above, so it is already part of the state
        // before the skill.
        const int ownBefore = own(quroId);
        const int touchingBefore = touching(quroId);
        EventCount moves("event_AddMoves");
        int done = 0;
        ASSERT_TRUE(harness.useSkill(kind, quroId, target->getLeftIndex(), target->getRightIndex(), count, true,
            { { 31, 0, 0 }, { 1, 0, 2 }, { 999, 0, 0 } }, &done));
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(harness.isWaitingForTap());
        // Starts at the number of cells and takes off the closed ones and those still holding a
        // marked piece. With 20 cells, 2 closed and 15 still marked, 3 are gone. The number is
        // read only for the kinds that set the marks.
        int gone = static_cast<int>(board->getCellList().size());
        for (QuroCell* c : board->getCellList())
            if (const QuroBase* p = c->getQuro(); (p && p->getScoreUpQuroId() == 777) || c->isClosed())
                --gone;
        int marked = 0;
        for (QuroCell* c : board->getCellList())
            if (const QuroBase* p = c->getQuro(); p && p->getScoreUpQuroId() == quroId)
                ++marked;
        switch (kind) {
        case 11:
            EXPECT_EQ(moves.count, 1) << "Move Up adds its moves";
            break;
        case 1:
            // The marks are compared with the count from before the skill, so a piece that was
            // skipped or wrongly included shows up.
            EXPECT_EQ(marked, ownBefore) << "Score Up raises every own piece";
            break;
        case 451:
            EXPECT_EQ(gone, count) << "Random Clear clears its count";
            break;
        case 201:
            EXPECT_EQ(own(quroId), ownBefore + count) << "Change turns its count into the owner's";
            break;
        case 303:
            EXPECT_EQ(gone, count) << "Sweep sends its count off";
            break;
        case 113:
            // Only a rise is asked for, since how many pieces end up side by side depends on the
            // deal.
            EXPECT_GT(touching(quroId), touchingBefore) << "Gather brings own pieces together";
            break;
        // A new skill kind in the sample data fails here until it gets a check of its own, instead
        // of passing unchecked.
        default:
            ADD_FAILURE() << "a sample kind without a row here";
        }
    }

    // Drop, on a board with room: it fills the room.
    play(4, 5);
    QuroCell* gap = at(2, 2);
    // The dealt board is full, and on a full board the check below would refuse the drop.
    gap->getQuro()->removeFromBoard();
    const int owner = at(3, 3)->getQuro()->getQuroId();
    ASSERT_TRUE(QuroSkillManager::getInstance()->checkSkillUse(*board, { owner, 521 }));
    ASSERT_TRUE(harness.useSkill(521, owner, 3, 3, 3, true, { { 1, 0, 2 }, { 999, 0, 0 } }));
    EXPECT_TRUE(gap->getQuro() || gap->getGimmickLayer()) << "Drop drops";
}

TEST_F(BoardTurnTest, DeleteSkillsRemoveTheirTargetsAndEndOnce)
{
    // Runs the random deletion twice, first in variant 99 where it deletes nothing and then for
    // real, and after that two neighbour skills that find no target.
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    QuroBase* tapped = at(2, 2)->getQuro();
    const int movesBefore = game().getMovesUsed();
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 3);
    // The state changes in the call itself, before any step, so the board is already taken while
    // the effect plays.
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::SkillTurn);
    step(1, 99);
    step(999, 99); // the end step ends the skill even in a 99 variant: nothing deleted
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap) << "a skill that deleted nothing gives the board back";

    EventCount tapEnd("event_TapEnd");
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 3);
    step(1);
    step(999); // the deletion runs: the end step waits for it
    // The end step has been sent but the count is still 1: the callback is held back until the
    // deletion and the refill are through.
    EXPECT_EQ(done, 1);
    harness.runUntilIdle();
    EXPECT_EQ(done, 2);
    // The refill may move it, but the tapped cell's piece is never taken.
    bool stillThere = false;
    for (QuroCell* c : board->getCellList())
        stillThere = stillThere || c->getQuro() == tapped;
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
    EXPECT_EQ(tapEnd.count, 0) << "a skill turn ends without the tap's end event";
    // The whole skill turn has run, refill included, and must not have cost a move.
    EXPECT_EQ(game().getMovesUsed(), movesBefore);

    // No gimmick around: no target, nothing changes, the end step ends it.
    const std::string before = harness.dump();
    // No neighbour qualifies, which gives a null result, but the callback is still kept for the
    // end step.
    EXPECT_EQ(board->applySkillDeleteNeighborOne(at(2, 2), [&] { ++done; }), nullptr);
    step(1);
    step(999);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(harness.dump(), before);
    // Unlike the call above, this one returns the tapped cell even though there is no chocolate
    // around it.
    EXPECT_EQ(board->applySkillDeleteNeighborGimmickChocolate(at(2, 2), [&] { ++done; }), at(2, 2));
    step(999);
    EXPECT_EQ(done, 4);
}

TEST_F(BoardTurnTest, ItemsEndThroughTheTurnCycleWithTheirCallbackOnce)
{
    struct Case {
        const char* name;
        int item; // 1 handbell, 2 tambourine, 3 drum
        // The lower limit for removed pieces: one for the tapped piece alone, more where the
        // item's reach is wider.
        int minRemoved;
    };
    const Case cases[] = {
        { "handbell on an ordinary piece", 1, 1 },
        { "snow tambourine reaches beyond its cell", 2, 3 },
        { "rainbow drum takes the character", 3, 2 },
    };
    for (const Case& c : cases) {
        play(1, 3);
        QuroCell* cell = at(2, 2);
        QuroBase* target = cell->getQuro();
        ASSERT_TRUE(target);
        const int quroId = target->getQuroId();
        // The tapped piece is included, so this is the number of pieces that the drum has to take
        // at least.
        int sameBefore = 0;
        for (QuroCell* x : board->getCellList())
            if (x->getQuro() && x->getQuro()->isNormalQuro(quroId))
                ++sameBefore;
        // Pieces of the start carry a mark; the refill's new pieces do not (addresses get reused).
        int marked = 0;
        for (QuroCell* x : board->getCellList())
            if (QuroBase* p = x->getQuro()) {
                // The value is only a label that no refilled piece has, so a missing label means
                // that an old piece has gone.
                p->setScoreUpQuroId(777);
                ++marked;
            }
        const int moves = game().getMovesUsed();
        // Items are applied from the state in which a target is being chosen, so the test sets it
        // by hand in place of the item screen.
        board->setMatrixState(QuroMatrix::ItemTarget);
        int done = 0;
        if (c.item == 1)
            board->applyItemHandbell(target, [&] { ++done; });
        else if (c.item == 2)
            board->applyItemSnowtamb(target, [&] { ++done; });
        else
            board->applyItemRainbowDrum(target, [&] { ++done; });
        harness.stepFrames(900);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(game().getMovesUsed(), moves) << c.name << ": no move is spent";
        // Starts at the number of marked pieces and takes off those still found: 30 marked and 27
        // left would mean 3 removed.
        int removed = marked;
        for (QuroCell* x : board->getCellList())
            if (x->getQuro() && x->getQuro()->getScoreUpQuroId() == 777)
                --removed;
        EXPECT_GE(removed, c.minRemoved) << c.name;
        if (c.item == 3) {
            // A lower limit and not an equality, because a turn may remove further pieces besides
            // the character's own.
            EXPECT_GE(removed, sameBefore) << c.name << ": every piece of the character goes";
        }
        for (QuroCell* x : board->getCellList())
            EXPECT_TRUE(x->isClosed() || x->getQuro()) << c.name << ": refilled";
    }
}

TEST_F(BoardTurnTest, AnItemWhereNothingReactsStillCallsBack)
{
    play(1, 3);
    // A quroppo piece without a floor under it: no layer reacts.
    QuroCell* cell = at(1, 1);
    cell->getQuro()->removeFromBoard();
    // The id makes this a special piece and not an ordinary one, so the handbell's usual removal
    // does not apply to it.
    QuroBase* special = board->addQuro(cell, 11, 1);
    ASSERT_TRUE(special);
    board->setMatrixState(QuroMatrix::ItemTarget);
    int done = 0;
    board->applyItemHandbell(special, [&] { ++done; });
    harness.stepFrames(300);
    EXPECT_EQ(done, 1);
    // A null target is accepted as well: the item then has nothing to hit but still owes its
    // callback.
    board->applyItemHandbell(nullptr, [&] { ++done; });
    harness.stepFrames(300);
    EXPECT_EQ(done, 2);
}

TEST_F(BoardTurnTest, ChangeSkillsTurnTheirTargetsOnceWithOrWithoutStepOne)
{
    // Characters 1-3 by (l + r) mod 3: no two neighbours alike, each character many times.
    auto paintBoard = [this] {
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro())
                p->removeFromBoard();
            // For cell (2, 2) the sum is 4, the remainder 1 and the character 2. The dealt pieces
            // are removed first so that none of their characters are left in the counts.
            board->addQuro(cell, 1, 1 + (cell->getLeftIndex() + cell->getRightIndex()) % 3);
        }
    };
    auto countOf = [this](int quroId) {
        int n = 0;
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro(); p && p->isNormalQuro(quroId))
                ++n;
        return n;
    };
    struct Case {
        const char* name;
        bool most; // change-most, else increase
        int count;
        bool withStepOne;
        // The expected growth of character 1. It is the same with and without step 1, so a change
        // made twice or not at all is seen.
        int changed;
    };
    // A negative count must change nothing and still end normally.
    const Case cases[] = {
        { "most, two, end step only", true, 2, false, 2 },
        { "most, two, with step 1", true, 2, true, 2 },
        { "most, negative count", true, -1, false, 0 },
        { "increase, three", false, 3, false, 3 },
        { "increase, with step 1", false, 3, true, 3 },
    };
    for (const Case& c : cases) {
        play(1, 3);
        paintBoard();
        const int before = countOf(1);
        int done = 0;
        // The second skill also returns the cells it picked, so their number is checked at once;
        // the first is judged only by the board afterwards.
        if (c.most)
            board->applySkillChangeMostQuro(
                1, [&] { ++done; }, c.count);
        else
            EXPECT_EQ(board
                          ->applySkillIncrease(
                              1, [&] { ++done; }, c.count)
                          .size(),
                static_cast<std::size_t>(c.changed))
                << c.name;
        if (c.withStepOne)
            step(1, 0, 0);
        harness.stepFrames(200);
        step(999);
        // Frames are stepped on both sides of the end step, so an animation from step 1 and
        // anything the end step starts have both finished before the count.
        harness.stepFrames(200);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(countOf(1) - before, c.changed) << c.name;
        EXPECT_EQ(board->getSkillStep(), 3) << c.name;
    }
    // Fill fix: set at once, reported when the skill ends.
    EventCount fixNum("event_PlaySkillFillQuroFixNum");
    int done = 0;
    board->applySkillFillQuroFix(
        2, [&] { ++done; }, 4);
    // The value is in force from the call on, while the event that reports it waits for the end
    // step.
    EXPECT_EQ(board->getFillFixCount(), 4);
    step(999);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fixNum.count, 1);
}

TEST_F(BoardTurnTest, ChangeChainSpreadsTheStartCharacterAlongItsPath)
{
    play(1, 3);
    for (QuroCell* cell : board->getCellList()) {
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        // The same pattern as in the change test: a neighbour never has the start's character
        // already, so the chain has something to change at each step.
        board->addQuro(cell, 1, 1 + (cell->getLeftIndex() + cell->getRightIndex()) % 3);
    }
    // The sum at (2, 2) is 4, so the start character is 2. It is read before the call, as the
    // chain takes it over.
    const int h = at(2, 2)->getQuro()->getQuroId();
    int done = 0;
    const std::vector<QuroCell*> chain = board->applySkillChangeChain(
        at(2, 2), [&] { ++done; }, 3);
    // A count of 3 gives four cells, because the start is part of the returned path.
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain.front(), at(2, 2));
    // Each cell must touch the one before it; being near the start is not enough.
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_EQ(chain[i - 1]->getHexDistance(chain[i]), 1) << i;
    step(999);
    EXPECT_EQ(done, 1);
    for (QuroCell* c : chain)
        EXPECT_EQ(c->getQuro()->getQuroId(), h);

    // No start piece: nothing changes and the end step ends the skill.
    at(0, 0)->getQuro()->removeFromBoard();
    EXPECT_TRUE(board
                    ->applySkillChangeChain(
                        at(0, 0), [&] { ++done; }, 3)
                    .empty());
    step(999);
    EXPECT_EQ(done, 2);
    // A random start qualifies for the chain test.
    const std::vector<QuroCell*> random = board->applySkillChangeChainRandom(
        1, [&] { ++done; }, 2);
    // The start is drawn, so the path's length and place are left open, but it has to contain
    // something.
    ASSERT_FALSE(random.empty());
    step(1, 3, 1);
    harness.stepFrames(200);
    step(999);
    EXPECT_EQ(done, 3);
    // The start is a piece of character 1 and the rest have been turned into it, so the check
    // needs no exception for the first cell.
    for (QuroCell* c : random)
        EXPECT_TRUE(c->getQuro()->isNormalQuro(1));
}

TEST_F(BoardTurnTest, GatherSkillsPullPiecesNextToTheCentreGroup)
{
    struct Case {
        const char* name;
        int count;
        bool withStepOne;
    };
    const Case cases[]
        = { { "three, end step only", 3, false }, { "three, with step 1", 3, true }, { "none", 0, false } };
    for (const Case& c : cases) {
        play(1, 3);
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro())
                p->removeFromBoard();
            board->addQuro(cell, 1, 1 + (cell->getLeftIndex() + cell->getRightIndex()) % 3);
        }
        QuroCell* centre = at(2, 2);
        const int q = centre->getQuro()->getQuroId();
        // Counts the centre's direct neighbours that show its character. The painted pattern makes
        // this 0 before the skill.
        auto touching = [&] {
            int n = 0;
            for (QuroCell* x : centre->getAroundCellList([](QuroCell*) { return true; }, true))
                n += x->getQuro() && x->getQuro()->isNormalQuro(q) ? 1 : 0;
            return n;
        };
        // The number of the character's pieces on the whole board, taken again after the call to
        // show that pieces were swapped and not created.
        int total = 0;
        for (QuroCell* x : board->getCellList())
            total += x->getQuro() && x->getQuro()->isNormalQuro(q) ? 1 : 0;
        EXPECT_EQ(touching(), 0) << c.name;
        int done = 0;
        board->applySkillGatherSameQuro(
            centre, [&] { ++done; }, c.count);
        // The board's data changes at the call; pieces are only moved, never made.
        EXPECT_EQ(touching(), std::max(c.count, 1)) << c.name;
        int after = 0;
        for (QuroCell* x : board->getCellList())
            after += x->getQuro() && x->getQuro()->isNormalQuro(q) ? 1 : 0;
        EXPECT_EQ(after, total) << c.name;
        if (c.withStepOne)
            step(1);
        harness.stepFrames(120);
        step(999);
        harness.stepFrames(300);
        EXPECT_EQ(done, 1) << c.name;
    }
    // No centre: nothing moves, the end step ends the skill.
    int done = 0;
    // Character 99 is not on the painted board, so no centre can be found and the result is null.
    EXPECT_EQ(board->applySkillGatherQuroRandom(
                  99, [&] { ++done; }, 3),
        nullptr);
    step(999);
    harness.stepFrames(300);
    EXPECT_EQ(done, 1);
}

TEST_F(BoardTurnTest, MoveFrontAndBackPushPiecesAlongTheSlant)
{
    struct Case {
        const char* name;
        bool front;
        int count;
        bool withStepOne;
    };
    const Case cases[] = {
        { "front, alone", true, 0, false },
        { "front, with step 1", true, 0, true },
        { "back, alone", false, 0, false },
    };
    for (const Case& c : cases) {
        play(1, 3);
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro())
                p->removeFromBoard();
            board->addQuro(cell, 1, 1 + (cell->getLeftIndex() + cell->getRightIndex()) % 3);
        }
        QuroCell* start = at(1, 1);
        QuroBase* tapped = start->getQuro();
        // The line the piece travels: the cells after start in the skill's direction.
        std::vector<QuroCell*> line;
        // Walks from the start until the board ends or a closed cell blocks the way. The start
        // itself is not part of the line.
        for (QuroCell* x = start; x;) {
            x = c.front ? board->findMatrix(x->getLeftIndex(), x->getRightIndex() + 1)
                        : board->findMatrix(x->getLeftIndex(), x->getRightIndex() - 1);
            if (x && !x->isClosed())
                line.push_back(x);
            else
                break;
        }
        // The pieces are noted before the skill runs, because it changes the cells at once and
        // their old order could not be read afterwards.
        std::vector<QuroBase*> passed;
        for (QuroCell* x : line)
            passed.push_back(x->getQuro());
        int done = 0;
        // With a count of 0 the piece goes as far as the line allows, which is why the checks
        // below look at the line's last cell.
        if (c.front)
            board->applySkillMoveFront(
                start, [&] { ++done; }, c.count);
        else
            board->applySkillMoveBack(
                start, [&] { ++done; }, c.count);
        // For passed pieces a, b, c the start then holds a, the line holds b, c, and the tapped
        // piece is last. With an empty line nothing can move and there is nothing to compare.
        if (!line.empty()) {
            // The tapped piece ends at the line's far end; each passed piece stepped back one.
            EXPECT_EQ(line.back()->getQuro(), tapped) << c.name;
            EXPECT_EQ(start->getQuro(), passed.front()) << c.name;
            for (std::size_t i = 1; i < line.size(); ++i)
                EXPECT_EQ(line[i - 1]->getQuro(), passed[i]) << c.name << " " << i;
        }
        if (c.withStepOne) {
            step(1);
            // A passed piece glides back to its new cell over 10 frames instead of jumping.
            ASSERT_GE(passed.size(), 2u) << c.name;
            QuroBase* back = passed[1];
            // Read after the call, so this is already the position of the new cell, while the body
            // on screen still has to catch up.
            const engine::Vec2 goal = back->getCellPosition();
            harness.stepFrames(3);
            // After 3 of the 10 frames the body must still be on its way; the 10 frames that
            // follow bring it past the end of the glide.
            EXPECT_NE(back->getBodyPosition(), goal) << c.name;
            harness.stepFrames(10);
            EXPECT_EQ(back->getBodyPosition(), goal) << c.name;
        }
        harness.stepFrames(120);
        step(999);
        harness.stepFrames(300);
        EXPECT_EQ(done, 1) << c.name;
    }
}

TEST_F(BoardTurnTest, MoveAwaySkillsSendTheirPiecesOffAndRefill)
{
    struct Case {
        const char* name;
        int kind;
        int count;
        bool withStepOne;
        // Tells whether the tapped piece is left on the board; kinds 301 and 302 send it off with
        // the others.
        bool tappedStays;
    };
    const Case cases[] = {
        { "same character, step 1", 301, 2, true, false },
        { "same character, end step only", 301, 2, false, false },
        { "neighbours", 302, 3, true, false },
        // All six around: the far column's two leave together, the last of them in either order.
        { "neighbours, all around", 302, 6, true, false },
        { "except the user's", 303, 3, true, true },
        { "chain", 304, 3, true, true },
        { "chain, end step only", 304, 3, false, true },
    };
    for (const Case& c : cases) {
        play(1, 3);
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro())
                p->setScoreUpQuroId(777);
        QuroCell* cell = at(2, 2);
        QuroBase* tapped = cell->getQuro();
        const int q = tapped->getQuroId();
        // Marks, not addresses: the refill's new pieces may take a removed piece's address.
        tapped->setScoreUpQuroId(888);
        int done = 0;
        std::vector<QuroCell*> returned;
        switch (c.kind) {
        case 301:
            board->applySkillMoveAway(
                cell, [&] { ++done; }, c.count);
            break;
        case 302:
            board->applySkillMoveAwayNeighbor(
                cell, [&] { ++done; }, c.count);
            break;
        case 303:
            returned = board->applySkillMoveAwayExcept(
                q, [&] { ++done; }, c.count);
            break;
        default:
            returned = board->applySkillMoveAwayChain(
                cell, [&] { ++done; }, c.count);
            break;
        }
        // Only these two kinds return their cells here. The tapped cell must not be among them, as
        // its piece is to stay.
        if (c.kind == 303 || c.kind == 304) {
            EXPECT_EQ(returned.size(), static_cast<std::size_t>(c.count)) << c.name;
            EXPECT_EQ(std::find(returned.begin(), returned.end(), cell), returned.end()) << c.name;
        }
        if (c.withStepOne)
            step(1, 0, 2);
        harness.stepFrames(200);
        step(999);
        harness.stepFrames(400);
        EXPECT_EQ(done, 1) << c.name;
        int gone = 0;
        bool tappedThere = false;
        for (QuroCell* x : board->getCellList()) {
            EXPECT_TRUE(x->isClosed() || x->getQuro()) << c.name << ": refilled";
            const int mark = x->getQuro() ? x->getQuro()->getScoreUpQuroId() : 0;
            // A cell without a piece reads as mark 0 and counts as gone too. The sum therefore
            // holds only on a board where each cell began with a marked piece.
            if (mark != 777 && mark != 888)
                ++gone;
            tappedThere = tappedThere || mark == 888;
        }
        // Where the tapped piece leaves as well, one is added: six neighbours make seven gone,
        // while a chain of three makes three.
        EXPECT_EQ(gone, c.tappedStays ? c.count : c.count + 1) << c.name;
        EXPECT_EQ(tappedThere, c.tappedStays) << c.name;
    }
}

TEST(GoalScoreTest, DoublesPerPieceWithTheMovesLeftAndSaturates)
{
    struct Case {
        int goalCount;
        int movesLeft;
        int base;
        int score;
    };
    // The rows fit ten times the base, times the moves left but at least 1, doubled for each piece
    // after the first. For 3 pieces, 5 moves and a base of 7 that is 70, then 350, then 1400.
    // Forty pieces would overflow, so the result stops at the largest 32-bit value.
    const Case cases[] = {
        { 1, 2, 100, 2000 },
        { 2, 2, 100, 4000 },
        { 1, 1, 100, 1000 },
        { 1, 0, 100, 1000 },
        { 3, 5, 7, 1400 },
        { 40, 10, 100, 2147483647 },
        { 1, 3, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuroMatrix::goalScore(c.goalCount, c.movesLeft, c.base), c.score)
            << c.goalCount << " " << c.movesLeft << " " << c.base;
}

TEST_F(BoardTurnTest, AQuroppoPieceReachingTheGoalIsTakenAndTheMoveCompletesOnce)
{
    play(1, 3);
    // The first argument of the move is the piece's cell and the second the goal. Both are
    // emptied, so the special piece is the only one involved.
    at(0, 0)->getQuro()->removeFromBoard();
    at(0, 1)->getQuro()->removeFromBoard();
    ASSERT_TRUE(board->addQuro(at(0, 1), 11, 1));
    int done = 0;
    board->quroFillGoal(at(0, 1), at(0, 0), [&] { ++done; });
    harness.stepFrames(300);
    EXPECT_EQ(done, 1);
    // The piece has left its cell, which makes the next call one without a piece to move.
    EXPECT_FALSE(at(0, 1)->getQuro());
    board->quroFillGoal(at(0, 1), at(0, 0), [&] { ++done; }); // nothing to take: at once
    EXPECT_EQ(done, 2);
}

// The chocolate skill takes every chocolate around its cell whole, whatever its layers: a
// layered one does not just step down a layer as a tap beside it would. (The harness has no
// gimmick art, so the deletion's own animation never ends here: the test reads how it started.)
TEST_F(BoardTurnTest, ChocolateSkillTakesLayeredChocolatesWhole)
{
    // Three ids of the chocolate family, each on a fresh board, so what one deletion leaves behind
    // cannot affect the next.
    for (GimmickId id : { 401, 404, 407 }) {
        SCOPED_TRACE(id);
        play(1, 3);
        QuroCell* target = at(2, 2);
        std::vector<QuroCell*> around = target->getAroundCellList([](QuroCell*) { return true; }, true);
        ASSERT_FALSE(around.empty());
        // Any neighbour will do, as the skill looks all around the target cell; the first in the
        // list is taken.
        QuroCell* next = around.front();
        if (QuroBase* p = next->getQuro())
            p->removeFromBoard();
        QuroBase* chocolate = board->addGimmickToCell(next, id, 0);
        ASSERT_NE(chocolate, nullptr);
        // The chocolate has to lie in the gimmick layer, not in the place of the piece, or the
        // checks below would look at the wrong object.
        ASSERT_EQ(next->getGimmickLayer(), chocolate);

        int done = 0;
        EXPECT_EQ(board->applySkillDeleteNeighborGimmickChocolate(target, [&] { ++done; }), target);
        step(1);
        harness.stepFrames(30);
        // This must stop the test on failure: if the chocolate had been taken off the cell, the
        // pointer read in the next lines might no longer be valid.
        ASSERT_EQ(next->getGimmickLayer(), chocolate);
        EXPECT_EQ(chocolate->getGimmickId(), id) << "stepped down a layer instead of going whole";
        EXPECT_TRUE(chocolate->reportsBaseKind());
        // The name of the animation tells the two deletions apart: only the one that takes the
        // whole chocolate contains this part.
        EXPECT_NE(chocolate->getAnimeNameCopy(4).find("del_all"), std::string::npos);
        step(999);
    }
}
