// The cells' operations on their contents and the boss's move, stepped frame by frame.
#include "SteppedBoard.h"

#include "engine/director/CCEventDispatcher.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroGroup.h"

namespace {

// A dango head that names the last cell of its line.
class DangoHead : public AnimatedPiece {
public:
    // Follows the two-step creation of the engine's objects: construct, then initialise, and
    // delete by hand if that fails, because autorelease has not been called yet. The returned head
    // is autoreleased, so it lives on only if something retains it, as its cell's gimmick slot is
    // meant to.
    static DangoHead* create(QuroCell* last)
    {
        auto* head = new (std::nothrow) DangoHead();
        if (!head || !head->initWithIds(4802, 0)) {
            delete head;
            return nullptr;
        }
        head->last = last;
        head->autorelease();
        return head;
    }
    // The growth test steers the line's end through this override: the kind standing in the
    // returned cell decides which kind grows next.
    QuroCell* getLastDangoCell() const override { return last; }
    QuroCell* last = nullptr;
};

// Replaces the board's way of making gimmicks with a recording one, so a test can check which ids
// were asked for and which manager cell a new dango was given.
class CellContentsTest : public SteppedBoardTest {
protected:
    void SetUp() override
    {
        SteppedBoardTest::SetUp();
        // The factory is static, so it outlasts a single board, and this lambda captures the
        // fixture. It must therefore be taken off again in TearDown.
        QuroMatrix::setGimmickFactory([this](int id, int, int) -> QuroBase* {
            made.push_back(id);
            if (id == 777)
                return nullptr;
            // Id 777 is this fixture's own mark for an object that cannot be made. It is recorded
            // above before null is returned, so a refused request still shows in the list.
            auto* object = AnimatedPiece::create(id);
            // The hook is set before the object is handed back, so a manager cell assigned right
            // after creation is already recorded.
            if (object)
                object->onDangoManager = [this](QuroCell* cell) { managers.push_back(cell); };
            return object;
        });
    }
    void TearDown() override
    {
        // Cleared before the base fixture tears down, so that nothing can call a lambda whose
        // captured fixture is going away.
        QuroMatrix::setGimmickFactory(nullptr);
        SteppedBoardTest::TearDown();
    }

    // Ids in the order they were asked for, refused ones included. A test that checks them clears
    // the list after its own set-up.
    std::vector<int> made;
    std::vector<QuroCell*> managers;
};

} // namespace

// Runs seven operations on the same cell and checks two moments: right after the call the piece is
// still in the cell, and after the animation it has gone or stayed according to the kind.
TEST_F(CellContentsTest, ReplacementsRemoveThePieceAtTheEndOnlyForNonFloorKinds)
{
    // Columns: operation on a cell with a piece, whether the piece stays at the end.
    struct Case {
        const char* what;
        std::function<void(QuroCell*, QuroCell::Completion)> run;
        bool pieceStays;
    };
    // What decides the last column is the slot the new object takes. Gimmick 201, cotton candy and
    // the macaron take the piece's place, while floor 301, the doughnut and the neriame lie
    // beneath it, so the piece remains.
    const Case cases[] = {
        { "wait into a gimmick", [](QuroCell* c, QuroCell::Completion d) { c->replaceGimmick(201, d, 0, false); },
            false },
        { "wait into a floor", [](QuroCell* c, QuroCell::Completion d) { c->replaceGimmick(301, d, 0, false); }, true },
        { "growth into a gimmick", [](QuroCell* c, QuroCell::Completion d) { c->changeGimmick(201, d, 0, false); },
            false },
        { "cotton candy", [](QuroCell* c, QuroCell::Completion d) { c->changeQuroCotton(d); }, false },
        { "fluffy doughnut", [](QuroCell* c, QuroCell::Completion d) { c->changeQuroFluffyDount(d); }, true },
        { "extending neriame", [](QuroCell* c, QuroCell::Completion d) { c->changeQuroExtendNeriame(d); }, true },
        { "macaron", [](QuroCell* c, QuroCell::Completion d) { c->replaceGimmickMacaron(d); }, false },
    };
    for (const Case& c : cases) {
        QuroCell* cell = at(3, 3);
        // Empties the cell of the previous row's gimmick or floor, and of the piece that the floor
        // rows leave behind, so that hasGimmick below speaks for this row alone.
        cell->removeAllObjects();
        Quro* piece = quroAt(cell);
        int done = 0;
        c.run(cell, [&] { ++done; });
        EXPECT_EQ(cell->getQuro(), piece) << c.what << ": the piece waits for the animation";
        frames(32);
        // Exactly one call is wanted: zero would leave a caller waiting, and two would advance it
        // twice.
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_EQ(cell->getQuro() == piece, c.pieceStays) << c.what;
        EXPECT_EQ(piece->getParent() == matrix, c.pieceStays) << c.what;
        EXPECT_TRUE(cell->hasGimmick()) << c.what;
    }
}

// A caller waits for the completion to go on, so an operation that can make nothing must still
// call it, and must do so inside the call, with no frame run. Three refused requests bring the
// count to 3, and four more operations without a factory bring it to 7.
TEST_F(CellContentsTest, ObjectsTheBoardCannotMakeCompleteAtOnce)
{
    QuroCell* cell = at(3, 3);
    int done = 0;
    cell->replaceGimmick(
        777, [&] { ++done; }, 0, false);
    cell->changeGimmick(
        777, [&] { ++done; }, 0, true);
    cell->addGimmickJelly(777, [&] { ++done; });
    EXPECT_EQ(done, 3);
    // From here nothing can be made at all. The two goal calls below run on a cell for which this
    // test has created no goal.
    QuroMatrix::setGimmickFactory(nullptr);
    cell->changeQuroCotton([&] { ++done; });
    cell->changeQuroDango(at(2, 2), [&] { ++done; });
    cell->goalQuroppoQuro(5, [&] { ++done; });
    cell->ascendQuroppoQuro([&] { ++done; });
    EXPECT_EQ(done, 7);
    // Runs well past the length of the animations to show that no completion is called a second
    // time later.
    frames(60);
    EXPECT_EQ(done, 7);
}

// The three kinds go round in a circle: after 4806 comes 4807, then 4808, then 4806 again. A line
// whose last cell holds no dango starts at 4806.
TEST_F(CellContentsTest, DangoGrowsTheNextKindOfItsLine)
{
    // Columns: kind of the line's last dango, kind grown.
    const std::pair<int, int> cases[] = { { 4806, 4807 }, { 4807, 4808 }, { 4808, 4806 }, { 0, 4806 } };
    for (const auto& [lastKind, grown] : cases) {
        matrix->buildGrid(5);
        QuroCell* manager = at(1, 1);
        QuroCell* last = at(2, 1);
        // Kind 0 stands for an empty last cell, so nothing is placed there.
        if (lastKind != 0)
            matrix->addGimmickToCell(last, lastKind);
        // The head is put straight into the slot, without the factory, because the growth finds
        // the line's last cell through the manager's gimmick.
        manager->setGimmick(DangoHead::create(last));
        // Drops what the set-up recorded, so the two lists hold the growth alone.
        made.clear();
        managers.clear();
        QuroCell* cell = at(3, 1);
        Quro* piece = quroAt(cell);
        int done = 0;
        cell->changeQuroDango(manager, [&] { ++done; });
        // Checked before a frame has run: the new dango is made and in its slot at once, and just
        // the old piece's departure and the completion wait for the animation.
        EXPECT_EQ(made, std::vector<int>({ grown })) << lastKind;
        EXPECT_EQ(managers, std::vector<QuroCell*>({ manager }));
        ASSERT_NE(cell->getGimmickLayer(), nullptr);
        EXPECT_EQ(cell->getGimmickLayer()->getGimmickId(), grown);
        frames(32);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(piece->getParent(), nullptr) << "the piece leaves at the end of the growth";
    }
}

// Pieces keep pointers to their cells, both the one they stand in and the one they have reserved,
// and running actions may hold more. Building a new grid does away with the old cells, so the
// pieces have to be detached and stopped first.
TEST_F(CellContentsTest, ARebuiltGridTakesOffEveryPieceStillPointingAtItsCells)
{
    // Columns: what the piece is doing when the grid goes.
    struct Case {
        const char* what;
        std::function<void(Quro*, QuroCell* to)> start;
    };
    const Case cases[] = {
        { "standing", [](Quro*, QuroCell*) {} },
        { "moving to a reserved cell",
            [](Quro* piece, QuroCell* to) {
                // The reservation comes before the move, so the piece refers to two cells at the
                // time of the rebuild, and both pointers must be cleared.
                piece->reserveCell(to);
                piece->runMoveAction(to, nullptr, 0.5f);
            } },
        { "growing into a dango", [this](Quro*, QuroCell*) { at(3, 1)->changeQuroDango(at(1, 1), [] {}); } },
    };
    for (const Case& c : cases) {
        matrix->buildGrid(5);
        // Only the dango row uses this head. It is placed for the other rows too, so that they all
        // start from the same board.
        at(1, 1)->setGimmick(DangoHead::create(at(2, 1)));
        Quro* piece = quroAt(at(3, 1));
        // The rebuild takes the piece off the board. This reference keeps it alive for the checks
        // that follow.
        piece->retain();
        c.start(piece, at(4, 2));
        // Two frames start the 0.5 s move or the growth but do not finish it, so the rebuild falls
        // in the middle of the action.
        frames(2);
        matrix->buildGrid(5);
        // A freed cell read here is an address fault under the sanitizers.
        frames(40);
        EXPECT_EQ(piece->getCell(), nullptr) << c.what;
        EXPECT_EQ(piece->getReservedCell(), nullptr) << c.what;
        EXPECT_EQ(piece->getParent(), nullptr) << c.what << ": the piece stays on the board";
        // An action left running could still reach for an old cell when it ends, even with the
        // piece's own pointers cleared.
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0) << c.what;
        // Looks from the other side as well: no cell of the new grid may expect a piece that was
        // on its way in the old one.
        for (QuroCell* cell : matrix->getCellList())
            EXPECT_EQ(cell->getIncomingPiece(), nullptr) << c.what;
        piece->release();
    }
}

// The operation has two stages: first the piece is thrown out and leaves the cell empty, later the
// chip's gimmick fills it. The completion belongs to the end of the second stage.
TEST_F(CellContentsTest, ChocolateChipShootsThePieceOutThenBecomesAGimmick)
{
    QuroCell* cell = at(3, 3);
    Quro* piece = quroAt(cell);
    // Keeps the piece readable after it has flown off and left the board.
    piece->retain();
    int done = 0;
    cell->addGimmickChocolateChip([&] { ++done; });
    // Stops between the stages: the cell has already let go of the piece, which is still in
    // flight.
    frames(17);
    EXPECT_EQ(cell->getQuro(), nullptr);
    EXPECT_TRUE(piece->isFlying());
    frames(60);
    EXPECT_EQ(piece->getParent(), nullptr);
    ASSERT_NE(cell->getGimmickLayer(), nullptr);
    EXPECT_EQ(cell->getGimmickLayer()->getGimmickId(), 401);
    EXPECT_EQ(done, 1);
    piece->release();
}

// A cell draws its own floor tile, and also fills a gap beside its lower edge where the grid has
// no cell but the column goes on downwards. For instance, a cell at (4,0) with a cell at (5,1)
// below it and none at (5,0) gets a second tile at (5,0).
TEST_F(CellContentsTest, FloorTilesCoverMissingLowerPlacesAtTheEdge)
{
    for (QuroCell* cell : matrix->getCellList()) {
        cell->createFloorTiles();
        const auto& tiles = cell->getFloorTiles();
        ASSERT_FALSE(tiles.empty());
        EXPECT_EQ(tiles[0]->getPosition(), getPositionFromIndex(cell->getIndex()));
        const int l = cell->getLeftIndex();
        const int r = cell->getRightIndex();
        std::vector<engine::Vec2> extra;
        if (!cell->getLowerLeftCell() && cell->getDownCell())
            extra.push_back(getPositionFromIndex(l + 1, r));
        // Left comes before right, since the loop below compares positions by index. A cell
        // without a cell below it gets no extra tile on either side.
        if (!cell->getLowerRightCell() && cell->getDownCell())
            extra.push_back(getPositionFromIndex(l, r + 1));
        ASSERT_EQ(tiles.size(), 1 + extra.size()) << l << "," << r;
        for (std::size_t i = 0; i < extra.size(); ++i)
            EXPECT_EQ(tiles[i + 1]->getPosition(), extra[i]);
        // A second call must leave the count alone, or the tiles would be drawn twice over.
        cell->createFloorTiles();
        EXPECT_EQ(cell->getFloorTiles().size(), tiles.size()) << "made once";
    }
    QuroCell* cell = at(3, 3);
    anim::Player* tile = cell->getFloorTiles()[0];
    cell->removeFloorTiles();
    EXPECT_TRUE(cell->getFloorTiles().empty());
    EXPECT_EQ(tile->getParent(), nullptr);
}

// Two arrivals come before a frame has run. Both ids are kept, with the later one in front, but
// there is one pending completion, so the first callback is dropped and the count ends at 1.
TEST_F(CellContentsTest, GoalCollectsThenLeaves)
{
    QuroCell* goal = at(0, 0);
    goal->createGoal();
    ASSERT_NE(goal->getGoalPlayer(), nullptr);
    int arrived = 0;
    goal->goalQuroppoQuro(5, [&] { ++arrived; });
    goal->goalQuroppoQuro(6, [&] { ++arrived; });
    EXPECT_EQ(goal->getGoalQuroIds(), std::vector<int>({ 6, 5 })) << "the newest first";
    frames(32);
    EXPECT_EQ(arrived, 1) << "the second arrival replaced the first's pending completion";
    anim::Player* player = goal->getGoalPlayer();
    // Leaving takes the player off the board and out of the cell, so the test holds it in order to
    // ask for its parent afterwards.
    player->retain();
    int left = 0;
    goal->ascendQuroppoQuro([&] { ++left; });
    // The player is raised above the board at the very start of the ascent, not when it ends.
    EXPECT_EQ(player->getLocalZOrder(), 1000000);
    frames(32);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(goal->getGoalPlayer(), nullptr);
    EXPECT_EQ(player->getParent(), nullptr);
    player->release();
}

// The predicate accepts gimmick id 1. Floor 301 fails it and is darkened with type 27, while the
// piece keeps type 0.
TEST_F(CellContentsTest, SelectionGuideDarkensWhatTheSkillCannotTarget)
{
    QuroCell* cell = at(3, 3);
    Quro* piece = quroAt(cell);
    QuroBase* floor = matrix->addGimmickToCell(cell, 301);
    ASSERT_NE(floor, nullptr);
    cell->playSelectableGuide([](QuroBase* o) { return o->getGimmickId() == 1; });
    EXPECT_EQ(piece->getCurrentAnimeType(), 0);
    EXPECT_EQ(floor->getCurrentAnimeType(), 27);
    // Stopping needs no predicate here: with null, the darkened floor still returns to type 0.
    cell->stopSelectableGuide(nullptr);
    EXPECT_EQ(floor->getCurrentAnimeType(), 0);
}

// The move is a chain with two gates. After the lift-up it calls the step callback, moves the boss
// to the new cell and travels for 0.5 s; it lands only when both the travel and the refill are
// over, and then reports the end.
TEST_F(CellContentsTest, BossMoveLandsAfterItsMoveAndTheRefillThenKnocksAwayItsNewArea)
{
    QuroCell* from = at(1, 1);
    QuroBoss* boss = from->addBoss(1);
    ASSERT_NE(boss, nullptr);
    QuroCell* to = at(4, 4);
    // The cell below the destination belongs to the boss's new area, so the piece there must be
    // knocked away by the landing. It is retained because it leaves the board before the last
    // check.
    Quro* under = quroAt(to->getDownCell());
    under->retain();
    int steps = 0;
    int finished = 0;
    // The step callback calls next at once, so the chain is not held up there. The second callback
    // is where the boss changes cells, and the third counts the end.
    boss->move(
        [&](std::function<void()> next) { ++steps, next(); }, [&] { from->moveBossTo(to); }, [&] { ++finished; });
    // Both hold as soon as move is called, before the lift-up has played a frame, so a refill may
    // pass beneath the boss from the start.
    EXPECT_TRUE(boss->isLifted());
    EXPECT_TRUE(boss->letsFillPass());
    frames(32); // lift-up
    EXPECT_EQ(steps, 1);
    // The cell changes hands at the end of the lift-up, while the boss's body has still to travel
    // there.
    EXPECT_EQ(to->getBoss(), boss);
    frames(40); // the 0.5 s move ends; the refill has not
    EXPECT_EQ(boss->getBodyPosition(), boss->getCellPosition());
    EXPECT_EQ(boss->getCurrentAnimeType(), 25) << "no landing before the refill ends";
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_BossMoveFillEnd");
    // The event starts the landing inside the dispatch itself, with no frame in between.
    EXPECT_EQ(boss->getCurrentAnimeType(), 26);
    frames(22); // 0.33 s: the landing knocks away what stands under the boss
    EXPECT_EQ(to->getDownCell()->getQuro(), nullptr);
    frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(boss->isLifted());
    // The one-shot listener is gone: a later refill end starts nothing.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_BossMoveFillEnd");
    frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(under->getParent(), nullptr);
    under->release();
}

// The size of the group decides the kind of blinking: three pieces blink with type 14 and seven
// with type 15. Highlighting uses type 11 whatever the size.
TEST_F(CellContentsTest, GroupHighlightAndGuideFollowTheSuperPieceTheGroupMakes)
{
    // Columns: group size, guide kind the members blink with.
    const std::pair<int, int> cases[] = { { 3, 14 }, { 7, 15 } };
    for (const auto& [size, guideKind] : cases) {
        matrix->buildGrid(5);
        QuroGroup* group = QuroGroup::create();
        // Holds the group across the whole row; the release at the end of the loop balances it.
        group->retain();
        std::vector<Quro*> pieces;
        for (int r = 0; r < size; ++r) {
            pieces.push_back(quroAt(at(2, r)));
            group->addCell(at(2, r));
        }
        // A floor under the second member shows whether the highlight reaches the other objects in
        // a member cell. It lights up only if the floor calls itself selectable, and it must go
        // back to 0 either way.
        QuroBase* floor = matrix->addGimmickToCell(at(2, 1), 301);
        group->select(at(2, 0), nullptr);
        EXPECT_TRUE(group->isSelected());
        for (Quro* p : pieces)
            EXPECT_EQ(p->getCurrentAnimeType(), 11) << size;
        EXPECT_EQ(floor->getCurrentAnimeType(), floor->isSelectable(nullptr) ? 11 : 0);
        group->unSelect();
        for (Quro* p : pieces)
            EXPECT_EQ(p->getCurrentAnimeType(), 0) << size;
        EXPECT_EQ(floor->getCurrentAnimeType(), 0);
        group->playQuroGuide();
        for (Quro* p : pieces)
            EXPECT_EQ(p->getCurrentAnimeType(), guideKind) << size;
        group->stopQuroGuide();
        for (Quro* p : pieces)
            EXPECT_EQ(p->getCurrentAnimeType(), 0) << size;
        group->release();
    }
}

// The new piece owns the cell at once, while the old one loses its cell at once but takes flight
// only about 0.3 s later. In between, the old piece is still on the board without a cell.
TEST_F(CellContentsTest, PopUpPlacementShootsOutWhatStoodThere)
{
    QuroCell* cell = at(3, 3);
    Quro* old = quroAt(cell);
    old->resetPosition();
    old->retain();
    QuroBase* placeholder = matrix->addGimmickToCell(at(4, 4), 101);
    ASSERT_NE(placeholder, nullptr);
    // Id 101 is a placeholder: shooting it out has no effect, so it keeps its slot.
    matrix->shootOut(placeholder, 0.0f);
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), placeholder) << "a placeholder stays";

    int done = 0;
    QuroBase* piece = matrix->addPieceWithPopUp(cell, 10002, 3, 0, [&] { ++done; });
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(cell->getQuro(), piece);
    EXPECT_EQ(old->getCell(), nullptr) << "the old piece leaves its cell at once";
    EXPECT_FALSE(old->isFlying());
    frames(20); // 0.3 s
    EXPECT_TRUE(old->isFlying());
    frames(45);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(done, 1);
    old->release();

    // Kinds the placement makes nothing of still complete.
    for (int id : { 0, 11, 30005, 99999 }) {
        // Nothing is made for these four ids, yet the completion still runs, taking the count from
        // 1 to 5.
        EXPECT_EQ(matrix->addPieceWithPopUp(cell, id, 3, 0, [&] { ++done; }), nullptr) << id;
    }
    EXPECT_EQ(done, 5);
    // A gimmick pops up over the piece it covers.
    QuroBase* gimmick = matrix->addPieceWithPopUp(cell, 201, 0, 0, [&] { ++done; });
    ASSERT_NE(gimmick, nullptr);
    // Placing a gimmick also takes the covered piece out of the cell at once, although the
    // completion comes only after the pop-up.
    EXPECT_EQ(cell->getQuro(), nullptr);
    EXPECT_EQ(cell->getGimmickLayer(), gimmick);
    frames(31);
    EXPECT_EQ(done, 6);
}
