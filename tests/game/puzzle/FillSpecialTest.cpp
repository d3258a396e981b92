#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "game/api/ClientState.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/QuroBoss.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A delivery, taker or partner: records what the refill asks of it; its animations end at once.
class Delivery : public TestPiece {
public:
    static Delivery* make(GimmickId id)
    {
        auto* d = new (std::nothrow) Delivery();
        if (!d)
            return nullptr;
        d->setQuroAndGimmickId(0, id);
        d->autorelease();
        return d;
    }
    void deleteGimmick(Callback done, int) override { finish("delete", done); }
    void actionAnimation(Callback done) override { finish("act", done); }
    void dissolveAnimation(Callback done) override { finish("dissolve", done); }
    void setMutualPartnerId(int id) override { partnerId = id; }
    bool canSwallow(const QuroBase*) const override { return getGimmickId() == 4901 && taken < 5; }
    bool canTakeIn() const override { return taken < 4; }
    void takeIn() override { ++taken; }
    void setBusy(bool busy) { _isActing = busy; }

    void finish(const char* op, const Callback& done)
    {
        ops.push_back(op);
        if (done)
            done();
    }
    std::vector<std::string> ops;
    int partnerId = 0;
    int taken = 0;
};

std::size_t scoreEntries()
{
    std::size_t n = 0;
    if (const TurnResultLog* log = TurnResultLog::getInstance())
        for (const auto& record : log->getTurnRecords())
            n += record->entries.size();
    return n;
}

} // namespace

class FillSpecialTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        play(1, 3);
        game().setMoveLimit(20);
        game().setMovesUsed(17); // 3 moves left: 1500 points a delivery
    }
    Delivery* floorAt(QuroCell* cell, GimmickId id)
    {
        clear(cell);
        Delivery* o = Delivery::make(id);
        cell->setFloorGimmick(o);
        o->addToBoard(board);
        return o;
    }
    Delivery* layerAt(QuroCell* cell, GimmickId id)
    {
        clear(cell);
        Delivery* o = Delivery::make(id);
        cell->setGimmick(o);
        o->addToBoard(board);
        return o;
    }
    static void clear(QuroCell* cell)
    {
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
    }
};

TEST_F(FillSpecialTest, TheRefillChoosesTheMoveOfEachSpecialDestination)
{
    using Move = QuroMatrix::FillMove;
    struct Case {
        GimmickId floor, destLayer, carried;
        Move expected;
    };
    const Case cases[] = {
        { 1511, 0, 1512, Move::Juicer }, { 4602, 0, 4603, Move::Juicer },
        { 1511, 0, 4603, Move::Plain }, // the other juicer's juice
        { 3301, 0, 3312, Move::SweetTea }, { 3803, 0, 3802, Move::HotCakePlate },
        { 4503, 0, 4502, Move::DorayakiPortraitMaker }, { 0, 5113, 5112, Move::MutualDest },
        { 5254, 0, 5253, Move::MutualDest }, // the partner found on the floor
        { 0, 4604, 4605, Move::MutualDest }, { 0, 4604, 4604, Move::Plain }, { 4901, 0, 1512, Move::GulpColaIn },
        { 4901, 151, 1512, Move::Plain }, // the cola's cell is not vacant
    };
    QuroCell* s = at(2, 3);
    QuroCell* d = at(2, 2);
    for (const Case& c : cases) {
        d->removeAllObjects();
        s->removeAllObjects();
        if (c.floor)
            floorAt(d, c.floor);
        if (c.destLayer)
            layerAt(d, c.destLayer);
        layerAt(s, c.carried);
        EXPECT_EQ(board->chooseFillMove(s, d), c.expected) << c.floor << "/" << c.destLayer << " <- " << c.carried;
    }
    // A new piece reaches only the cola among them, and the goal takes what comes from a cell.
    d->removeAllObjects();
    floorAt(d, 4901);
    EXPECT_EQ(board->chooseFillMove(nullptr, d), Move::GulpColaIn);
    d->removeAllObjects();
    board->setOriginCell(d);
    EXPECT_EQ(board->chooseFillMove(s, d), Move::Goal);
    EXPECT_EQ(board->chooseFillMove(nullptr, d), Move::Plain);
}

TEST_F(FillSpecialTest, TakersScoreTheDeliveryAndEndBothObjects)
{
    struct Case {
        GimmickId taker, carried;
        bool busy;
        std::vector<std::string> takerOps, carriedOps;
        std::size_t entries;
    };
    const Case cases[] = {
        { 1511, 1512, false, { "delete" }, { "delete" }, 1 },
        { 4602, 4603, false, { "delete" }, { "delete" }, 1 },
        { 3301, 3311, false, { "delete" }, { "dissolve" }, 0 },
        { 3803, 3802, false, { "delete" }, { "act" }, 0 },
        { 4503, 4502, false, { "delete" }, { "act" }, 0 },
        // A busy taker does not react; only the juice still ends.
        { 1511, 1512, true, {}, { "delete" }, 1 },
        { 3301, 3313, true, {}, {}, 0 },
    };
    QuroCell* s = at(2, 3);
    QuroCell* d = at(2, 2);
    for (const Case& c : cases) {
        d->removeAllObjects();
        s->removeAllObjects();
        Delivery* taker = floorAt(d, c.taker);
        taker->setBusy(c.busy);
        Delivery* carried = layerAt(s, c.carried);
        const std::size_t entriesBefore = scoreEntries();
        const std::size_t scoresBefore = harness.getAllsScores().size();
        int calls = 0;
        switch (board->chooseFillMove(s, d)) {
        case QuroMatrix::FillMove::Juicer:
            board->quroFillJuicer(s, d, [&] { ++calls; });
            break;
        case QuroMatrix::FillMove::SweetTea:
            board->quroFillSweetTea(s, d, [&] { ++calls; });
            break;
        case QuroMatrix::FillMove::HotCakePlate:
            board->quroFillHotCakePlate(s, d, [&] { ++calls; });
            break;
        case QuroMatrix::FillMove::DorayakiPortraitMaker:
            board->quroFillDorayakiPortraitMaker(s, d, [&] { ++calls; });
            break;
        default:
            ADD_FAILURE() << c.taker;
        }
        // The delivery left S and is held by its animation only.
        EXPECT_EQ(s->getGimmickLayer(), nullptr);
        EXPECT_EQ(d->getGimmickLayer(), nullptr);
        harness.stepFrames(120);
        EXPECT_EQ(calls, 1) << c.taker;
        EXPECT_EQ(taker->ops, c.takerOps) << c.taker;
        EXPECT_EQ(carried->ops, c.carriedOps) << c.taker;
        ASSERT_EQ(harness.getAllsScores().size(), scoresBefore + 1) << c.taker;
        EXPECT_EQ(harness.getAllsScores().back(), 1500);
        EXPECT_EQ(scoreEntries() - entriesBefore, c.entries) << c.taker;
    }
}

TEST_F(FillSpecialTest, APartnerMeetsTheArrivalWhereverThePairTestFoundIt)
{
    QuroCell* s = at(2, 3);
    QuroCell* d = at(2, 2);
    for (const bool onFloor : { false, true }) {
        d->removeAllObjects();
        s->removeAllObjects();
        Delivery* base = onFloor ? nullptr : floorAt(d, 1301);
        Delivery* partner = onFloor ? floorAt(d, 5112) : layerAt(d, 5112);
        Delivery* arriving = layerAt(s, 5114);
        int calls = 0;
        board->quroFillMutualDest(s, d, [&] { ++calls; });
        harness.stepFrames(120);
        EXPECT_EQ(calls, 1) << onFloor;
        EXPECT_EQ(arriving->ops, std::vector<std::string> { "act" });
        EXPECT_EQ(partner->partnerId, 5114);
        EXPECT_EQ(partner->ops, std::vector<std::string> { "delete" });
        // After the rotation back the cell's own floor object is on its floor again.
        EXPECT_EQ(d->getFloorGimmick(), onFloor ? static_cast<QuroBase*>(partner) : base) << onFloor;
        EXPECT_EQ(d->getGimmickLayer(), nullptr);
        EXPECT_EQ(harness.getAllsScores().back(), 1500);
    }
    // A busy partner leaves the arrival's act out; the move still ends once.
    d->removeAllObjects();
    s->removeAllObjects();
    Delivery* partner = layerAt(d, 4604);
    partner->setBusy(true);
    Delivery* arriving = layerAt(s, 4605);
    int calls = 0;
    board->quroFillMutualDest(s, d, [&] { ++calls; });
    harness.stepFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(arriving->ops.empty());
    EXPECT_TRUE(partner->ops.empty());
}

TEST_F(FillSpecialTest, ColaSwallowsArrivalsUpToFour)
{
    QuroCell* d = at(2, 2);
    QuroCell* s = at(2, 3);
    d->removeAllObjects();
    Delivery* cola = floorAt(d, 4901);
    int calls = 0;
    for (int round = 0; round < 5; ++round) {
        if (!s->getQuro())
            board->addQuro(s, 1, 1);
        QuroBase* piece = s->getQuro();
        ASSERT_TRUE(piece);
        board->quroFillGulpColaIn(s, d, [&] { ++calls; });
        harness.stepFrames(120);
        EXPECT_EQ(calls, round + 1);
        // The fifth stays in the cola's cell.
        EXPECT_EQ(d->getQuro() == piece, round == 4) << round;
    }
    EXPECT_EQ(cola->taken, 4);

    // A new piece from the queue enters and stays once the cola is full.
    d->getQuro()->removeFromBoard();
    board->quroFillGulpColaIn(nullptr, d, [&] { ++calls; });
    harness.stepFrames(120);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(d->getQuro());
}

TEST_F(FillSpecialTest, ATakerBesideThePassableBossHurtsItInsteadOfScoring)
{
    play(9, 5);
    game().setMoveLimit(20);
    game().setMovesUsed(18); // 2 moves left
    QuroBoss* boss = board->getBossCell() ? board->getBossCell()->getBoss() : nullptr;
    ASSERT_TRUE(boss);
    QuroCell* d = nullptr;
    QuroCell* s = nullptr;
    for (QuroCell* c : boss->getHitCellList())
        for (QuroCell* n : board->getCellList())
            if (!d && !c->getBoss() && !n->getBoss() && n != c && std::abs(n->getLeftIndex() - c->getLeftIndex()) <= 1
                && std::abs(n->getRightIndex() - c->getRightIndex()) <= 1) {
                d = c;
                s = n;
            }
    ASSERT_TRUE(d && s);
    // Only a passable boss cell lets the delivery reach the boss; a stage with a boss mission
    // never scores a delivery.
    for (const bool passable : { false, true }) {
        d->removeAllObjects();
        s->removeAllObjects();
        floorAt(d, 1511);
        layerAt(s, 1512);
        boss->setLifted(passable);
        const int hp = boss->getHitPoint();
        const std::size_t entriesBefore = scoreEntries();
        const std::size_t scoresBefore = harness.getAllsScores().size();
        int calls = 0;
        board->quroFillJuicer(s, d, [&] { ++calls; });
        harness.stepFrames(120);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(boss->getHitPoint(), passable ? hp - 1000 : hp) << passable;
        EXPECT_EQ(scoreEntries(), entriesBefore);
        EXPECT_EQ(harness.getAllsScores().size(), scoresBefore + (passable ? 1 : 0)) << passable;
        if (passable) {
            EXPECT_EQ(harness.getAllsScores().back(), 1000);
        }
    }
    boss->setLifted(false);
}

TEST_F(FillSpecialTest, TheRefillTakesTheLastQuroppoPieceIntoTheGoalWhichThenLeaves)
{
    // Stage 1 has no quroppo missions left: the first piece the goal takes completes them.
    for (int r : { 0, 1, 2 })
        at(0, r)->removeAllObjects();
    ASSERT_TRUE(board->addQuro(at(0, 1), 11, 1));
    QuroBase* second = board->addQuro(at(0, 2), 11, 1);
    ASSERT_TRUE(second);
    board->setOriginCell(at(0, 0));
    const std::size_t scoresBefore = harness.getAllsScores().size();
    int done = 0;
    board->quroFill([&] { ++done; });
    harness.stepFrames(900);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->getGoalCount(), 1);
    EXPECT_EQ(board->getOriginCell(), nullptr);
    EXPECT_EQ(harness.getAllsScores().size(), scoresBefore + 1);
    // The header marks the piece's mission done: nothing else would, as it flies nowhere.
    EXPECT_EQ(harness.getCompletedMissions(), (std::vector<std::pair<int, int>> { { 11, 1 } }));
    // The goal took the first off the board; the second then moved in as a plain piece.
    EXPECT_EQ(at(0, 0)->getQuro(), second);
}

TEST_F(FillSpecialTest, TheSampleQuroppoStageHasItsGoalAtTheOrigin)
{
    play(10, 4);
    EXPECT_EQ(board->getOriginCell(), at(0, 0));
    std::vector<std::string> kinds;
    for (QuroCell* cell : board->getCellList())
        if (const QuroBase* p = cell->getQuro(); p && (p->getGimmickId() == 11 || p->getGimmickId() == 21))
            kinds.push_back(std::to_string(cell->getLeftIndex()) + "," + std::to_string(cell->getRightIndex()) + ":"
                + std::to_string(p->getGimmickId()));
    // Its first goal mission takes two pieces, each brought by a row of its own.
    EXPECT_EQ(kinds, (std::vector<std::string> { "0,2:11", "0,3:11", "0,4:21" }));
    // Stages without quroppo missions have no goal.
    play(1, 4);
    EXPECT_EQ(board->getOriginCell(), nullptr);
}

TEST_F(FillSpecialTest, TheSampleTwoPhaseStageLaysOutItsSecondPhase)
{
    play(11, 4);
    ASSERT_EQ(game().getPhase(), 1);
    board->playNextPhase();
    harness.stepFrames(300);
    EXPECT_EQ(game().getPhase(), 2);
    for (const auto& [l, kind] : { std::pair { 2, 10001 }, std::pair { 3, 10003 }, std::pair { 4, 10002 } }) {
        const QuroBase* p = at(l, l)->getQuro();
        ASSERT_TRUE(p) << l;
        EXPECT_EQ(p->getGimmickId(), kind) << l;
    }
}

TEST_F(FillSpecialTest, ABossBeatenDuringTheRefillLeavesWithinTheOneTurnCycle)
{
    // The deletion is over by frame 60 and the refill ends at frame 117 of this play.
    const int kBeatenAt = 80;
    play(9, 5);
    QuroBoss* boss = board->getBossCell() ? board->getBossCell()->getBoss() : nullptr;
    ASSERT_TRUE(boss);
    QuroCell* cell = nullptr;
    for (QuroCell* c : board->getCellList())
        if (!cell && c->getQuro() && c->getQuro()->isSelectable(nullptr))
            cell = c;
    ASSERT_TRUE(cell);
    // Once the deletion is over and the refill runs, a delivery uses the boss's points up
    // (as a taker beside it would): the refill's end takes it off the board.
    int frame = 0;
    int doneAt = 0;
    harness.setFrameHook([&] {
        ++frame;
        if (frame == kBeatenAt) {
            boss->setHitPoint(0);
            boss->addHitCombo();
        }
    });
    board->setMatrixState(QuroMatrix::Turn);
    int turnDone = 0;
    board->deleteQuroGroup(
        std::vector<QuroBase*> { cell->getQuro() },
        [&] {
            ++turnDone;
            doneAt = frame;
        },
        false);
    harness.stepFrames(1500);
    harness.setFrameHook(nullptr);
    EXPECT_GT(doneAt, kBeatenAt);
    EXPECT_FALSE(board->hasBoss());
    EXPECT_EQ(turnDone, 1) << "the turn's continuation is neither lost nor run twice";
    for (QuroCell* c : board->getCellList())
        EXPECT_TRUE(c->isClosed() || c->getTopObject()) << "the boss's cells refilled";
}
