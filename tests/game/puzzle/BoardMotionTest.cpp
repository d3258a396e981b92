// The board's motions on real pieces: every completion comes exactly once, after the piece's
// animation or at once for a piece that has none; the selection preview, the idle hint and the
// turn-around show on the pieces and end again.
#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "anim/Player.h"
#include "game/api/TutorialInfo.h"
#include "game/master/TutorialMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroGroup.h"

#include <functional>
#include <string>

namespace {

// One row of the motion table: how to start a motion and how to recognise its end. The second
// argument of ended is the piece now in the cell, or the starting piece if the cell is empty.
struct MotionCase {
    const char* name;
    // Starts the motion on the piece of (2, 2) with the completion.
    std::function<void(QuroBase*, piecemotion::Callback)> start;
    // The end state, checked once the completion came.
    std::function<bool(QuroCell*, QuroBase*)> ended;
};

const MotionCase kMotions[] = {
    { "delete", [](QuroBase* p, piecemotion::Callback done) { piecemotion::deleteFromCell(p, done, 6, false, 3); },
        [](QuroCell* c, QuroBase*) { return c->getQuro() == nullptr; } },
    { "change", [](QuroBase* p, piecemotion::Callback done) { piecemotion::changeQuroAfter(p, done, 10001); },
        [](QuroCell* c, QuroBase*) { return c->getQuro() && c->getQuro()->getGimmickId() == 10001; } },
    { "change before", [](QuroBase* p, piecemotion::Callback done) { piecemotion::changeQuroBefore(p, done, 21); },
        [](QuroCell* c, QuroBase*) { return c->getQuro() != nullptr; } },
    { "gather",
        [](QuroBase* p, piecemotion::Callback done) {
            piecemotion::moveForDelete(p, { 3, 3 }, done);
        },
        [](QuroCell* c, QuroBase* p) {
            // Gathering moves just the body: the piece still belongs to its old cell while it is
            // drawn at (3, 3).
            return c->getQuro() == p && p->getBodyPosition() == getPositionFromIndex(QuroCellIndex { 3, 3 });
        } },
    { "move twice",
        [](QuroBase* p, piecemotion::Callback done) {
            // The body is put at the origin first, so the end check is about arriving at the cell
            // and not about having stood there all along.
            p->placeBodyAt(0, 0);
            // A second move of the same piece before the first ended: both completions come.
            piecemotion::move(p, nullptr, done);
            piecemotion::move(p, nullptr, done);
        },
        [](QuroCell* c, QuroBase* p) { return c->getQuro() == p && p->getBodyPosition() == p->getCellPosition(); } },
    { "fill in", [](QuroBase* p, piecemotion::Callback done) { piecemotion::fillIn(p, nullptr, done, 4); },
        [](QuroCell* c, QuroBase* p) { return c->getQuro() == p && p->getBodyPosition() == p->getCellPosition(); } },
    { "turn", [](QuroBase* p, piecemotion::Callback done) { piecemotion::turnAround(p, done); },
        [](QuroCell*, QuroBase* p) { return !p->isActing(); } },
    { "fly and pop", [](QuroBase* p, piecemotion::Callback done) { piecemotion::shootOutAndPopUp(p, done); },
        [](QuroCell* c, QuroBase* p) { return c->getQuro() == p && p->getBodyPosition() == p->getCellPosition(); } },
};

} // namespace

TEST_F(BoardPlayTest, EveryMotionCompletesOnceAnimatedOrWithoutAnimation)
{
    // Each motion runs once on a piece with a body player and once on one without, because the
    // completion has to come either way. A new play per case keeps one motion's leftovers out of
    // the next.
    for (const bool withBody : { true, false }) {
        for (const MotionCase& m : kMotions) {
            play(1, 3);
            QuroCell* cell = at(2, 2);
            QuroBase* piece = cell->getQuro();
            if (!withBody) {
                // A kind without animations of its own.
                piece->removeFromBoard();
                TestPiece* plain = TestPiece::create(1, 2);
                // The plain piece takes over the cell's slot as well as a place on the board,
                // since the end checks read the piece back through the cell.
                cell->setQuro(plain);
                plain->addToBoard(board);
                piece = plain;
            }
            ASSERT_EQ(piece->getBodyPlayer() != nullptr, withBody);
            // The row that moves twice hands the same callback to both moves, so it counts to 2.
            const int expected = std::string(m.name) == "move twice" ? 2 : 1;
            int done = 0;
            m.start(piece, [&done] { ++done; });
            // Without a body the completion may come inside start itself, so zero is expected only
            // for the animated piece.
            if (withBody) {
                EXPECT_EQ(done, 0) << m.name << ": before the animation";
            }
            // Stepping single frames stops the loop right when the last completion arrives, so the
            // end state is checked at that moment. The limit of 400 keeps a lost completion from
            // hanging the test.
            for (int frame = 0; frame < 400 && done < expected; ++frame)
                harness.stepFrames(1);
            EXPECT_EQ(done, expected) << m.name << (withBody ? " animated" : " without animation");
            // A change puts a different piece in the cell, hence the new read. After a delete the
            // cell is empty and the old pointer is passed on, but that row's check does not use
            // it.
            EXPECT_TRUE(m.ended(cell, cell->getQuro() ? cell->getQuro() : piece))
                << m.name << (withBody ? " animated" : " without animation");
            // Another 120 frames give a late duplicate the time to show up.
            harness.stepFrames(120);
            EXPECT_EQ(done, expected) << m.name << ": a second completion";
        }
    }
}

TEST_F(BoardPlayTest, TurnAroundWaitsForEveryTurningPieceThenRefills)
{
    play(1, 3);
    board->setMatrixState(QuroMatrix::Turn);
    int done = 0;
    board->quroTurnAround([&done] { ++done; });
    // One frame is enough to catch a completion that does not wait for the turning animations.
    harness.stepFrames(1);
    EXPECT_EQ(done, 0); // the pieces still turn
    harness.stepFrames(400);
    EXPECT_EQ(done, 1);
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro()) {
            EXPECT_FALSE(p->isFacingRight()); // the board now falls the other way
            EXPECT_FALSE(p->isActing());
        }
}

TEST_F(BoardPlayTest, PressShowsTheGroupAndTheFillGuideAndReleaseTakesThemBack)
{
    play(1, 3);
    QuroCell* cell = harness.findLargestGroupCell();
    ASSERT_TRUE(cell);
    // The preview's groups, retained here: the release clears the preview.
    std::vector<QuroGroup*> shown;
    auto selected = [&shown] {
        int n = 0;
        for (QuroGroup* g : shown)
            n += g->isSelected() ? 1 : 0;
        return n;
    };
    board->quroOnSelected(cell->getQuro());
    // The extra reference keeps each group readable after the preview has dropped it; the releases
    // further down balance it.
    board->getPreviewGroupInfo().forEachGroup([&shown](QuroGroup* g) {
        g->retain();
        shown.push_back(g);
    });
    ASSERT_FALSE(shown.empty());
    // The preview has a delay: nothing is selected after 10 frames and every group is after 30, so
    // the threshold lies between these two.
    harness.stepFrames(10);
    EXPECT_EQ(selected(), 0); // a short touch shows nothing
    harness.stepFrames(20);
    EXPECT_EQ(selected(), static_cast<int>(shown.size()));
    EXPECT_TRUE(board->isTapLocked());
    for (QuroBase* p : board->getFillGuidePieces())
        EXPECT_GT(p->getBodyPlayer()->getNumberOfRunningActions(), 0) << "the nudge";
    // This has to be a copy, because letting go empties the board's own list and the nudged pieces
    // are still checked afterwards.
    const std::vector<QuroBase*> nudged = board->getFillGuidePieces();
    board->quroOnUnSelected(cell->getQuro(), false);
    EXPECT_EQ(selected(), 0);
    for (QuroGroup* g : shown)
        g->release();
    EXPECT_TRUE(board->getFillGuidePieces().empty());
    for (QuroBase* p : nudged) {
        // No frame has been stepped since the release, so the nudge must be stopped and the body
        // put back at once, not by a closing animation.
        EXPECT_EQ(p->getBodyPlayer()->getNumberOfRunningActions(), 0);
        EXPECT_EQ(p->getBodyPosition(), p->getCellPosition());
    }
    // The tap lock is given two frames to open, unlike the selection and the guide, which have to
    // be gone immediately.
    harness.stepFrames(2);
    EXPECT_FALSE(board->isTapLocked());
}

TEST_F(BoardPlayTest, IdleHintBlinksAGroupUntilATap)
{
    play(1, 3);
    // 420 frames pass without input, which has to be long enough for the hint to appear.
    harness.stepFrames(60 * 7);
    QuroGroup* hint = board->getHintGroup();
    ASSERT_TRUE(hint);
    QuroBase* first = hint->getMemberCells().front()->getQuro();
    ASSERT_TRUE(first);
    // Either animation type is accepted; the one found is kept, so that the check after the stop
    // can tell that it has changed.
    const int guide = first->getCurrentAnimeType();
    EXPECT_TRUE(guide == 14 || guide == 15) << guide;
    QuroCell* cell = harness.findLargestGroupCell();
    // The hint is ended by a direct call, so the animation is checked before the tap changes the
    // board.
    board->stopIdleHint();
    EXPECT_EQ(board->getHintGroup(), nullptr);
    EXPECT_NE(first->getCurrentAnimeType(), guide);
    EXPECT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
}

TEST_F(BoardPlayTest, RestrictedTapsDimWhatTheTutorialStepDoesNotAllow)
{
    struct Case {
        int type;
        bool dimsOthers; // every piece but the allowed one goes dark
    };
    const Case cases[] = { { 1, true }, { 11, true }, { 3, true }, { 7, false } };
    constexpr int kDark = 27;
    for (const Case& c : cases) {
        play(1, 3);
        // Each type gets its own id, such as 951 for type 1 and 961 for type 11, so no case
        // overwrites the entry of another.
        const int tutorialId = 950 + c.type;
        auto* tutorial = new TutorialMast();
        tutorial->tutorialId = tutorialId;
        tutorial->type = c.type;
        TutorialInfo::getInstance()->tutorialMastMap.replace(tutorial);
        QuroCell* allowed = at(2, 2);
        // Just the first entry keeps its piece bright in the cases of type 1 and 11. The entry for
        // (3, 3), with 0 as its third number, goes dark like the rest.
        board->setTutorialTapList({ { 2, 2, 1 }, { 3, 3, 0 } });
        if (c.type == 3)
            allowed = nullptr; // no piece stored by an earlier step: every piece goes dark
        board->restrictTap(tutorialId);
        int dark = 0;
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro(); p && p->getCurrentAnimeType() == kDark) {
                ++dark;
                EXPECT_NE(cell, allowed) << c.type;
            }
        int pieces = 0;
        for (QuroCell* cell : board->getCellList())
            pieces += cell->getQuro() ? 1 : 0;
        // With 25 pieces on the board, types 1 and 11 would darken 24, type 3 all 25 and type 7
        // none.
        EXPECT_EQ(dark, c.dimsOthers ? pieces - (allowed ? 1 : 0) : 0) << c.type;
        // The normal animation has to be back without a frame being stepped.
        board->releaseRestrictTap();
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro()) {
                EXPECT_NE(p->getCurrentAnimeType(), kDark) << c.type;
            }
        }
    }
}

namespace {

// A portrait-like gimmick: it turns with the board.
class TurningPiece : public TestPiece {
public:
    // The piece is returned autoreleased, so the caller has to attach or retain it to keep it. A
    // failed allocation gives null.
    static TurningPiece* make(GimmickId gimmickId)
    {
        auto* piece = new (std::nothrow) TurningPiece();
        if (!piece)
            return nullptr;
        piece->setQuroAndGimmickId(0, gimmickId);
        piece->autorelease();
        return piece;
    }
    bool isTurnAroundTarget() const override { return true; }
};

} // namespace

TEST_F(BoardPlayTest, TurningGimmicksTurnWithTheBoardAndTheirCellsCountOnce)
{
    play(1, 3);
    QuroCell* cell = at(2, 2);
    cell->getQuro()->removeFromBoard();
    TurningPiece* gimmick = TurningPiece::make(3201);
    cell->setGimmick(gimmick);
    gimmick->addToBoard(board);
    // The second one lies on the floor layer of a cell that keeps its normal piece, so an occupied
    // cell has to turn its floor as well.
    TurningPiece* floor = TurningPiece::make(3201);
    at(3, 3)->setFloorGimmick(floor);
    floor->addToBoard(board);
    // The gimmick is both selectable and a turning target, so it could be counted on two grounds.
    // If the board waited for more ends than arrive, done would stay 0 below.
    ASSERT_TRUE(gimmick->isSelectable(nullptr));
    board->setMatrixState(QuroMatrix::Turn);
    int done = 0;
    board->quroTurnAround([&done] { ++done; });
    harness.stepFrames(400);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(gimmick->isFacingRight());
    EXPECT_FALSE(floor->isFacingRight());
}
