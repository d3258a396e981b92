// Turn switch, boxes, dango, joined sweets, kaminari okoshi sticks and cream eclairs on a stepped
// board with the gimmick factory.
#include "GimmickTestBoard.h"
#include "engine/core/CCRandom.h"

#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/gimmicks/QuroGimmickPopcorn.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using SweetsCells = std::vector<std::pair<int, int>>;

// The pairs keep the order of the list, and a cell listed twice appears twice, so comparing the
// result with an expected line also checks the order in which a gimmick walks its cells. Each
// pointer is dereferenced, so the list must hold no null entry.
SweetsCells indicesOf(const std::vector<QuroCell*>& cells)
{
    SweetsCells out;
    for (const QuroCell* c : cells)
        out.emplace_back(c->getLeftIndex(), c->getRightIndex());
    return out;
}

class SweetsKindsTest : public GimmickBoardTest {
protected:
    // Returns how often the completion callback ran, not just whether it ran. An expected 1
    // therefore fails both when the callback stays out and when it repeats before stepping ends.
    // The callback refers to a local, so the budget must cover the delay plus the animation.
    int hit(QuroBase* g, int delay = 0, int budget = 400)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, delay);
        stepUntil(calls, budget);
        return calls;
    }
    // 0 means that the gimmick layer of the cell is empty. Floor gimmicks and quros are held
    // elsewhere and do not show up here, so tests that care about them ask the cell directly.
    GimmickId idAt(int l, int r)
    {
        const QuroBase* g = at(l, r)->getGimmickLayer();
        return g ? g->getGimmickId() : 0;
    }
    // Lays a long kind out as the board does at a pop-up placement.
    QuroBase* layLong(int l, int r, GimmickId id)
    {
        QuroBase* head = matrix->addGimmickWithPopUp(at(l, r), id, 0, 0, nullptr);
        // Gives the pop-up time to finish, so that callers start with parts at rest instead of
        // parts still busy appearing.
        frames(60);
        return head;
    }
    // Deletes the group of the quro on (l, r) the way a tap does: the scans, then the deletion.
    int deleteGroupAt(int l, int r)
    {
        QuroGroup* group = QuroGroup::create();
        // The group has to survive all the frames stepped below, so the function holds its own
        // reference until the callback count is final. The release at the end pairs with it.
        group->retain();
        int calls = 0;
        // Registered ahead of the scan and the deletion, so a completion that came without any
        // frame in between would be counted too.
        group->setOnCompleteCallback([&calls] { ++calls; });
        group->scanDeleteNormalQuro(at(l, r));
        group->deleteQuro(at(l, r), false, 0, false);
        stepUntil(calls, 600);
        // The scans leave protect flags and targeted counts on the board. They are cleared here
        // because some tests delete a second group on the same board, and that scan must not see
        // the marks of the first.
        matrix->resetProtectFlag();
        for (QuroCell* cell : matrix->getCellList())
            cell->resetTargetedCount();
        group->release();
        return calls;
    }
    // Quros of character 9 on the cells (a group), the others of mixed characters.
    void fillQuros(const SweetsCells& group)
    {
        for (QuroCell* cell : matrix->getCellList()) {
            // Occupied cells are skipped, which lets a test lay its gimmicks first and fill the
            // rest of the board around them.
            if (cell->getGimmickLayer() || cell->getQuro())
                continue;
            const std::pair<int, int> index { cell->getLeftIndex(), cell->getRightIndex() };
            const bool member = std::find(group.begin(), group.end(), index) != group.end();
            // The filler formula gives 1 to 3, so no filler can extend the group of 9s. Cell (4,
            // 4) gives 12 % 3 = 0 and character 1, (4, 5) gives 13 % 3 = 1 and character 2. A step
            // of one in both indices repeats the character: (5, 5) gives 15 % 3 = 0, again 1.
            quro(index.first, index.second, member ? 9 : 1 + (index.first * 2 + index.second) % 3);
        }
    }
};

// --- turn switch ----------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, TurnSwitchArmsAfterThreeHitsAndTheTurnAroundResetsIt)
{
    QuroGimmick* g = place(4, 4, 5131);
    ASSERT_TRUE(dynamic_cast<QuroGimmickTurnSwitch*>(g));
    struct Step {
        GimmickId after;
        bool armed;
    };
    // The id itself records the progress, 5131 to 5134, and only the last step arms the switch.
    // Both predicates are checked before each hit, so all three unarmed ids are shown to accept
    // neighbour hits and to be movable.
    for (const Step s : { Step { 5132, false }, Step { 5133, false }, Step { 5134, true } }) {
        EXPECT_TRUE(g->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
        EXPECT_TRUE(g->canMove());
        EXPECT_EQ(hit(g), 1);
        EXPECT_EQ(g->getGimmickId(), s.after);
        EXPECT_EQ(g->isArmed(), s.armed);
    }
    EXPECT_TRUE(matrix->isTurnSwitchOn());
    // Arming flips both answers: deletions next to the switch no longer reach it, and it is fixed
    // in its cell.
    EXPECT_FALSE(g->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_FALSE(g->canMove());
    // Armed: a hit only calls back after its delay.
    int calls = 0;
    g->deleteGimmick([&calls] { ++calls; }, 5);
    // With a delay of 5 the callback must be absent after 4 frames and present after 6. The
    // two-frame step leaves open on which of the two frames it comes.
    frames(4);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g->getGimmickId(), 5134);

    calls = 0;
    g->playInit([&calls] { ++calls; });
    // Read before any frame is stepped: the switch disarms as soon as the reset starts, while its
    // id is checked only after the animation has called back.
    EXPECT_FALSE(g->isArmed());
    stepUntil(calls, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g->getGimmickId(), 5131);
    EXPECT_FALSE(matrix->isTurnSwitchOn());

    // Not armed: the reset only calls back, at once.
    QuroGimmick* second = place(5, 5, 5132);
    calls = 0;
    second->playInit([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A half-advanced switch keeps its progress. The reset does not take 5132 back to 5131.
    EXPECT_EQ(second->getGimmickId(), 5132);
}

TEST_F(SweetsKindsTest, SecondHitOnABusySwitchCompletesAtOnce)
{
    QuroGimmick* g = place(4, 4, 5131);
    int first = 0;
    int second = 0;
    g->deleteGimmick([&first] { ++first; }, 0);
    // No frame runs between the two hits, so the first is still in progress here. The second must
    // call back within its own call, which is why its counter is checked before any stepping.
    g->deleteGimmick([&second] { ++second; }, 0);
    EXPECT_EQ(second, 1);
    stepUntil(first, 200);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(g->getGimmickId(), 5132) << "the second hit moves nothing";
}

// --- boxes ----------------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, CountDownBoxOpensInTimeOrTurnsIntoTheSpentBox)
{
    // One row lays a box, runs some count-downs and then either hits it or leaves it alone. With a
    // count of 3, two count-downs leave 1 and the hit still frees the content 401; a third leaves
    // nothing to open and the cell ends up with 231.
    struct Case {
        GimmickId laid;
        int content;
        int turns; // count-downs before the hit (or all of them without a hit)
        bool opened;
        GimmickId left; // what the cell holds afterwards (0: nothing)
    };
    const Case cases[] = {
        { 223, 401, 2, true, 401 },
        { 223, 401, 3, false, 231 },
        { 221, 201, 0, true, 201 },
        // No placeable content: the cell is left empty, not holding an invisible object.
        { 222, 0, 0, true, 0 },
        { 222, 30001, 0, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.laid << " " << c.content << " " << c.turns);
        auto* box = dynamic_cast<QuroGimmickBox*>(place(4, 4, c.laid, 0, c.content));
        ASSERT_TRUE(box);
        // The laid id carries the starting count, but the box reports 221 whatever the count is.
        // Laying 223 gives the id 221 and a count of 223 - 220 = 3.
        EXPECT_EQ(box->getGimmickId(), 221);
        EXPECT_EQ(box->getCount(), c.laid - 220);
        for (int t = 0; t < c.turns; ++t) {
            int calls = 0;
            box->playCountDown([&calls] { ++calls; });
            // Each count-down runs to its end before the next starts, so none of them meets a box
            // that is still animating.
            stepUntil(calls, 300);
            ASSERT_EQ(calls, 1);
        }
        if (c.opened) {
            EXPECT_EQ(box->getCount(), c.laid - 220 - c.turns);
            EXPECT_TRUE(box->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
            EXPECT_EQ(hit(box), 1);
        }
        // The cell is read only after some more frames, so the test does not demand that the
        // replacement is in place at the moment of the callback.
        frames(40);
        EXPECT_EQ(idAt(4, 4), c.left);
        // All rows use the same cell, so whatever the box left behind has to go before the next
        // one is laid.
        if (QuroBase* left = at(4, 4)->getGimmickLayer())
            matrix->removeQuro(left);
    }
}

TEST_F(SweetsKindsTest, BoxDrawsItsCountAndContentAndKeepsItsOwnCount)
{
    // Seeded: forty unseeded draws miss a count of 1 about once in a hundred runs.
    engine::setRandomSeed(7);
    std::set<int> counts;
    std::set<int> contents;
    for (int i = 0; i < 40; ++i) {
        // 220 and 900 ask for a draw: the box picks its count and its content when it is laid, and
        // both can be read straight away without opening it.
        auto* box = dynamic_cast<QuroGimmickBox*>(place(4, 4, 220, 0, 900));
        ASSERT_TRUE(box);
        counts.insert(box->getCount());
        contents.insert(box->getContent());
        matrix->removeQuro(box);
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest draws.
    // This pins the ranges 1 to 9 and 901 to 905 at both ends without requiring each value in
    // between.
    EXPECT_EQ(*counts.begin(), 1);
    EXPECT_EQ(*counts.rbegin(), 9);
    EXPECT_EQ(*contents.begin(), 901);
    EXPECT_EQ(*contents.rbegin(), 905);
    // A box whose content is itself a box keeps the count of its own id.
    auto* nested = dynamic_cast<QuroGimmickBox*>(place(4, 4, 222, 0, 227));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->getCount(), 2);
    // The content id is reduced like the id of a laid box, from 227 to 221. Its 7 must not replace
    // the count of 2 that comes from 222.
    EXPECT_EQ(nested->getContent(), 221);
}

TEST_F(SweetsKindsTest, DrawnKindsAndCountsFollowTheBoardSeedWhateverTheAnimations)
{
    // A run of the drawn outcomes: a box's count (220) and content (900), a sweets box's kind
    // (5105) and the change skill's super piece, with animations drawing in between or not (a
    // pop-up's stagger, a rocket's stars over the pieces in its line).
    auto run = [this](std::uint32_t seed, int animationsBetween) {
        // Seeding at the start of each run makes its draws independent of the runs before it, so
        // two runs can be compared value by value.
        engine::setRandomSeed(seed);
        std::vector<int> drawn;
        for (int i = 0; i < 12; ++i) {
            for (int k = 0; k < animationsBetween; ++k) {
                // Remembers the pieces added for show, so that exactly these can be taken off
                // again. Cell (2, 2) must be empty when a pass begins, because the piece looked up
                // there has to be one of them.
                std::vector<QuroBase*> shown;
                for (QuroCell* cell : matrix->getCellList())
                    if (cell->getTopObject() == nullptr)
                        shown.push_back(matrix->addQuro(cell, 1, 3));
                shown.front()->popUp(nullptr);
                QuroBase* taken = at(2, 2)->getQuro();
                matrix->removeQuro(taken);
                // The piece on (2, 2) makes room for the rocket and has already been removed. It
                // must leave the list as well, or the clean-up loop below would remove it a second
                // time.
                shown.erase(std::find(shown.begin(), shown.end(), taken));
                auto* rocket = dynamic_cast<QuroGimmickRocketCandy*>(place(2, 2, 2701));
                if (rocket)
                    rocket->popEffect();
                // Lets the animations run for a moment, so that they get the chance to draw random
                // numbers between two outcomes.
                frames(2);
                for (QuroBase* piece : shown)
                    matrix->removeQuro(piece);
                if (rocket)
                    matrix->removeQuro(rocket);
            }
            auto* box = dynamic_cast<QuroGimmickBox*>(place(4, 4, 220, 0, 900));
            QuroGimmick* sweets = place(3, 3, 5105);
            auto* piece = dynamic_cast<Quro*>(quro(2, 2));
            if (!box || !sweets || !piece) {
                // A fatal gtest assertion needs a function returning void, and this lambda returns
                // a vector. It therefore records the failure and hands back what it has, which
                // also avoids using the null pointers.
                ADD_FAILURE() << "nothing laid";
                return drawn;
            }
            piece->changeRandomSuperQuro(nullptr);
            // Four values per pass over twelve passes give 48 numbers. A single draw taken by an
            // animation would shift the ones after it, so a long sequence exposes it better than
            // one outcome could.
            drawn.insert(drawn.end(), { box->getCount(), box->getContent(), sweets->getGimmickId(), piece->getGimmickId() });
            // The casts give the braced list a single element type. All three objects are removed
            // so that the next pass finds the same cells free.
            for (QuroBase* laid : { static_cast<QuroBase*>(box), static_cast<QuroBase*>(sweets), static_cast<QuroBase*>(piece) })
                matrix->removeQuro(laid);
        }
        return drawn;
    };
    const std::vector<int> first = run(11, 0);
    // Three comparisons work together: the same seed repeats, the same seed with three rounds of
    // animation per pass still repeats, and another seed differs. Without the last one, outcomes
    // that ignored the seed would pass as well.
    EXPECT_EQ(run(11, 0), first);
    EXPECT_EQ(run(11, 3), first);
    EXPECT_NE(run(12, 0), first);
}

TEST_F(SweetsKindsTest, BoxWithAPieceContentOpensIntoThatPiece)
{
    QuroGimmick* box = place(4, 4, 223, 0, 10002);
    ASSERT_TRUE(box);
    EXPECT_EQ(hit(box), 1);
    frames(2);
    ASSERT_TRUE(at(4, 4)->getQuro());
    EXPECT_EQ(at(4, 4)->getQuro()->getGimmickId(), 10002);
    // A piece content goes to the quro slot of the cell, and the gimmick layer must be free
    // afterwards. Checking both slots shows that the box was replaced and not just covered.
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), nullptr);
}

TEST_F(SweetsKindsTest, CandyBoxOpensAndClosesAndCountsAsOneKind)
{
    // Each row gives the id after one toggle. 3402 and 3403 swap with each other while 3401 stays
    // 3401, and of the three only 3402 accepts hits from neighbours.
    struct Case {
        GimmickId id;
        GimmickId next;
        bool hitByNeighbours;
        const char* change;
    };
    const Case cases[] = {
        { 3402, 3403, true, "gi_03402_return/return_1" },
        { 3403, 3402, false, "gi_03403_change/change_1" },
        { 3401, 3401, false, "gi_03401_change/change_1" },
    };
    for (const Case& c : cases) {
        QuroGimmick* box = place(4, 4, c.id);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr), c.hitByNeighbours) << c.id;
        // Read before the toggle, because the name follows the current id, which the toggle is
        // about to change.
        EXPECT_EQ(box->getAnimeNameCopy(65), c.change);
        int calls = 0;
        box->toggleLid([&calls] { ++calls; });
        frames(14);
        EXPECT_EQ(box->getGimmickId(), c.id) << "the change starts 15 frames on";
        stepUntil(calls, 200);
        EXPECT_EQ(box->getGimmickId(), c.next);
        matrix->removeQuro(box);
    }
    QuroGimmick* open = place(4, 4, 3402);
    // The hit box has the id 3402, but it is counted and posted as 3401, so both checks ask for
    // the base id.
    const int before = counted(3401);
    EXPECT_EQ(hit(open), 1);
    EXPECT_EQ(counted(3401), before + 1);
    EXPECT_EQ(posted.back(), 3401);
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), nullptr);
}

TEST_F(SweetsKindsTest, SweetsBoxStepsAndOpensIntoWhatItShows)
{
    struct Step {
        GimmickId from;
        GimmickId to;
    };
    // The steps form the ring 5102, 5103, 5104 and back to 5102. 5101 is not on the ring and joins
    // it at 5103, the same place a step from 5102 leads to.
    for (const Step s : { Step { 5102, 5103 }, Step { 5103, 5104 }, Step { 5104, 5102 }, Step { 5101, 5103 } }) {
        QuroGimmick* box = place(4, 4, s.from);
        int calls = 0;
        box->advanceStep([&calls] { ++calls; });
        stepUntil(calls, 200);
        EXPECT_EQ(box->getGimmickId(), s.to) << s.from;
        matrix->removeQuro(box);
    }
    // What the box shows decides which slot receives the result: 5102 and 5103 leave 201 and 401
    // on the gimmick layer, 5104 leaves 301 on the floor. A floorBefore of 0 means that nothing is
    // laid under the box.
    struct Open {
        GimmickId box;
        GimmickId floorBefore;
        GimmickId gimmickAfter;
        GimmickId floorAfter;
        int anime;
    };
    const Open opens[] = {
        { 5102, 0, 201, 0, 4 },
        { 5103, 0, 401, 0, 4 },
        { 5104, 0, 0, 301, 4 },
        // The floor slot is taken: the box plays its empty opening and leaves no jelly.
        { 5104, 501, 0, 501, 72 },
    };
    for (const Open& o : opens) {
        SCOPED_TRACE(o.box);
        if (o.floorBefore)
            place(4, 4, o.floorBefore);
        QuroGimmick* box = place(4, 4, o.box);
        const int before = counted(5101);
        int calls = 0;
        box->deleteGimmick([&calls] { ++calls; }, 0);
        // One frame starts the opening. Its type has to be read now, since the box is gone once
        // the callback has come.
        frames(1);
        EXPECT_EQ(box->getCurrentAnimeType(), o.anime);
        stepUntil(calls, 300);
        EXPECT_EQ(calls, 1);
        // The opening counts as a box even when it leaves nothing, so the row with the taken floor
        // expects the same increase as the others.
        EXPECT_EQ(counted(5101), before + 1);
        EXPECT_EQ(idAt(4, 4), o.gimmickAfter);
        const QuroBase* floor = at(4, 4)->getFloorGimmick();
        EXPECT_EQ(floor ? floor->getGimmickId() : 0, o.floorAfter);
        // The result may lie in either slot, and the floor gimmick laid beforehand is still there
        // in the last row, so both are cleared.
        for (QuroBase* left : { at(4, 4)->getGimmickLayer(), at(4, 4)->getFloorGimmick() })
            if (left)
                matrix->removeQuro(left);
    }
    std::set<GimmickId> drawn;
    for (int i = 0; i < 30; ++i) {
        QuroGimmick* box = place(4, 4, 5105);
        drawn.insert(box->getGimmickId());
        matrix->removeQuro(box);
    }
    // 5105 is resolved when the box is laid, so its id is already one of the three. Comparing
    // whole sets checks that each kind turns up and that no other id does.
    EXPECT_EQ(drawn, (std::set<GimmickId> { 5102, 5103, 5104 }));
}

// --- dango ----------------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, DangoLinksItsBallsFromTheHead)
{
    // The expected line starts with the cell of the head itself, followed by the balls that should
    // be linked.
    struct Case {
        GimmickId head;
        std::pair<int, int> headCell;
        std::vector<std::pair<std::pair<int, int>, GimmickId>> balls;
        SweetsCells line;
    };
    // The head id sets the direction of the walk: 4803 follows a rising right index, 4805 a rising
    // left index. Ball ids must come in the repeating order 4806, 4807, 4808, so the fourth ball
    // of the second row is 4806 again.
    const Case cases[] = {
        { 4803, { 2, 2 }, { { { 2, 3 }, 4806 }, { { 2, 4 }, 4807 } }, { { 2, 2 }, { 2, 3 }, { 2, 4 } } },
        { 4805, { 2, 2 }, { { { 3, 2 }, 4806 }, { { 4, 2 }, 4807 }, { { 5, 2 }, 4808 }, { { 6, 2 }, 4806 } },
            { { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 }, { 6, 2 } } },
        // 4806 must come first: a 4807 right after the head is not linked.
        { 4802, { 4, 4 }, { { { 3, 4 }, 4807 } }, { { 4, 4 } } },
        { 4804, { 4, 4 }, {}, { { 4, 4 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // The rows use different cells, so the whole board is cleared. A leftover ball could
        // otherwise be linked to the next head.
        for (QuroCell* cell : matrix->getCellList())
            if (QuroBase* g = cell->getGimmickLayer())
                matrix->removeQuro(g);
        auto* head = dynamic_cast<QuroGimmickDango*>(place(c.headCell.first, c.headCell.second, c.head));
        ASSERT_TRUE(head);
        for (const auto& [cell, id] : c.balls)
            place(cell.first, cell.second, id);
        // Linking is a separate step that looks at what lies on the board, so it has to come after
        // the balls are placed.
        QuroGimmickDango::setManagerAllCell(head->getCell());
        EXPECT_EQ(indicesOf(head->getDangoCellList()), c.line);
        // The count leaves out the head: a line of three cells means two balls. For a head without
        // balls the count is 0 and its last cell is its own.
        EXPECT_EQ(head->getDangoCount(), static_cast<int>(c.line.size()) - 1);
        const QuroCell* last = head->getLastDangoCell();
        EXPECT_EQ(std::make_pair(last->getLeftIndex(), last->getRightIndex()), c.line.back());
    }
}

TEST_F(SweetsKindsTest, BallOfAnotherHeadEndsTheWalk)
{
    auto* first = dynamic_cast<QuroGimmickDango*>(place(2, 2, 4803));
    auto* second = dynamic_cast<QuroGimmickDango*>(place(1, 3, 4805));
    ASSERT_TRUE(first && second);
    place(2, 3, 4806);
    // Both walks lead to (2, 3): 4805 goes there from (1, 3) and 4803 from (2, 2). The order of
    // these two calls decides who gets the ball, so the first head finds it taken and ends with
    // none.
    QuroGimmickDango::setManagerAllCell(second->getCell());
    QuroGimmickDango::setManagerAllCell(first->getCell());
    EXPECT_EQ(second->getDangoCount(), 1);
    EXPECT_EQ(first->getDangoCount(), 0);
    EXPECT_EQ(first->getLastDangoCell(), first->getCell());
}

TEST_F(SweetsKindsTest, DangoGrowsBeyondItsLastBallAndStopsAtTheEdge)
{
    auto* head = dynamic_cast<QuroGimmickDango*>(place(4, 5, 4803));
    ASSERT_TRUE(head);
    place(4, 6, 4806);
    QuroGimmickDango::setManagerAllCell(head->getCell());
    // Accepts any cell, so only the direction of the dango and the edge of the board limit the
    // target.
    const auto any = [](QuroCell*) { return true; };
    for (const auto& [l, r, id] : { std::tuple { 4, 7, 4807 }, { 4, 8, 4808 } }) {
        // Asked again in each pass because the target lies behind the current last ball: (4, 7) at
        // first, then (4, 8) once 4807 has been added.
        QuroCell* target = head->getCell()->getDangoTargetCell(any);
        ASSERT_EQ(target, at(l, r));
        int calls = 0;
        target->changeQuroDango(head->getCell(), [&calls] { ++calls; });
        stepUntil(calls, 200);
        EXPECT_EQ(idAt(l, r), id);
    }
    // No new linking call was made after the growth, so changeQuroDango must have added the two
    // balls to the line by itself: one ball at the start and two more make 3.
    EXPECT_EQ(head->getDangoCount(), 3);
    EXPECT_EQ(head->getCell()->getDangoTargetCell(any), nullptr) << "(4, 9) is off the board";
}

TEST_F(SweetsKindsTest, NeighbourDeletionTakesTheLastBallThenTheHeadAsAWhole)
{
    place(2, 2, 4803);
    place(2, 3, 4806);
    place(2, 4, 4807);
    QuroGimmickDango::setManagerAllCell(at(2, 2));
    fillQuros({ { 3, 3 }, { 4, 4 } });
    // The group touches the first ball; the scan takes the last one.
    const int before = counted(4801);
    EXPECT_EQ(deleteGroupAt(3, 3), 1);
    frames(60);
    EXPECT_EQ(idAt(2, 4), 0);
    EXPECT_EQ(idAt(2, 3), 4806);
    // Losing one ball does not complete the dango, so no event for 4801 may have been posted yet.
    EXPECT_TRUE(posted.empty() || std::find(posted.begin(), posted.end(), 4801) == posted.end());
    // One ball left: the head goes with it, and counts the whole dango once.
    quro(3, 3, 9);
    // The first deletion used up the pair, so it is laid again to touch the same ball at (2, 3),
    // now the only one left.
    quro(4, 4, 9);
    EXPECT_EQ(deleteGroupAt(3, 3), 1);
    frames(60);
    EXPECT_EQ(idAt(2, 3), 0);
    EXPECT_EQ(idAt(2, 2), 0);
    EXPECT_EQ(counted(4801), before + 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 4801), 1);
}

// --- joined sweets --------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, JoinedHalvesPlayTheirJoinAndLeaveTheResult)
{
    struct Case {
        GimmickId standing;
        GimmickId arriving;
        const char* join;
        GimmickId result;
    };
    const Case cases[] = {
        { 5114, 5112, "gi_05114_join/join_1", 5111 },
        { 5112, 5113, "gi_05112_join/join_3", 5111 },
        { 5112, 5114, "gi_05112_join/join_2", 5111 },
        { 5251, 5252, "gi_05251_union/union", 5250 },
        { 5253, 5255, "gi_05253_union/union", 5251 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        QuroGimmick* g = place(4, 4, c.standing);
        ASSERT_TRUE(g);
        // Partner 0 is the unjoined state, in which animation type 4 must not be the join.
        g->setMutualPartnerId(0);
        EXPECT_NE(g->getAnimeNameCopy(4), c.join) << "0 leaves it unjoined";
        g->setMutualPartnerId(c.arriving);
        // The name depends on both halves: 5112 plays join_3 with 5113 but join_2 with 5114. The
        // hit that follows then leaves the joined result instead of removing the half.
        EXPECT_EQ(g->getAnimeNameCopy(4), c.join);
        EXPECT_EQ(hit(g), 1);
        EXPECT_EQ(idAt(4, 4), c.result);
        matrix->removeQuro(at(4, 4)->getGimmickLayer());
    }
}

TEST_F(SweetsKindsTest, RefillJoinsAHalfArrivingOnItsPartner)
{
    struct Case {
        GimmickId standing;
        GimmickId arriving;
        GimmickId joined;
    };
    for (const Case c : { Case { 5112, 5113, 5111 }, Case { 5115, 5112, 5111 }, Case { 5251, 5252, 5250 },
             Case { 5253, 5256, 5251 } }) {
        SCOPED_TRACE(c.standing);
        place(4, 4, c.standing);
        QuroBase* arriving = place(3, 3, c.arriving);
        // The join takes this half off the board, and its parent is still read afterwards. The
        // extra reference keeps the object alive until then.
        arriving->retain();
        int next = 0;
        matrix->quroFillMutualDest(at(3, 3), at(4, 4), [&next] { ++next; });
        stepUntil(next, 600);
        EXPECT_EQ(next, 1);
        frames(30);
        EXPECT_EQ(idAt(4, 4), c.joined);
        // The gimmick layer alone would not show a half left underneath, so the floor slot is
        // checked as well.
        EXPECT_EQ(at(4, 4)->getFloorGimmick(), nullptr);
        EXPECT_EQ(at(3, 3)->getGimmickLayer(), nullptr);
        EXPECT_EQ(arriving->getParent(), nullptr) << "the arriving half leaves the board";
        arriving->release();
        matrix->removeQuro(at(4, 4)->getGimmickLayer());
    }
}

TEST_F(SweetsKindsTest, JoinedSweetsStepDownOrStayByKind)
{
    struct Case {
        GimmickId id;
        bool neighbour;
        bool whole;
        GimmickId after; // 0: removed
    };
    // Hits walk down the ids 5115, 5114, 5113 and then remove the sweet, and 5256 and 5255 step
    // down likewise. 5112 and 5253 ignore neighbours, yet a direct hit still removes them.
    const Case cases[] = {
        { 5115, true, false, 5114 },
        { 5114, true, false, 5113 },
        { 5113, true, false, 0 },
        { 5115, true, true, 0 },
        { 5256, true, false, 5255 },
        { 5255, true, false, 5254 },
        { 5112, false, false, 0 },
        { 5253, false, false, 0 },
        { 5250, true, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.whole ? " whole" : ""));
        QuroGimmick* g = place(4, 4, c.id);
        EXPECT_EQ(g->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr), c.neighbour);
        // With the flag set a single hit removes the sweet in one go: 5115 leaves an empty cell,
        // where without it 5114 would remain.
        g->setReportsBaseKind(c.whole);
        EXPECT_EQ(hit(g), 1);
        EXPECT_EQ(idAt(4, 4), c.after);
        if (QuroBase* left = at(4, 4)->getGimmickLayer())
            matrix->removeQuro(left);
    }
}

// --- kaminari okoshi ------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, SticksLieAlongTheirLinkAndStopAtTheEdge)
{
    struct Case {
        GimmickId id;
        std::pair<int, int> head;
        SweetsCells cells;
        const char* headWait;
        const char* endWait;
    };
    // In these ids the last digit plus one is the length, so 5213 covers four cells. 521x runs
    // along the left index and 522x along the right one. 5218 asks for nine cells from (6, 4) but
    // gets three, up to (8, 4).
    const Case cases[] = {
        { 5211, { 2, 2 }, { { 2, 2 }, { 3, 2 } }, "gi_05211_wait_1/wait", "gi_05211_del_3/del_1" },
        { 5213, { 2, 2 }, { { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 } }, "gi_05211_wait_1/wait", "gi_05211_del_3/del_1" },
        // Length 9 from (4, 6): the board ends after (4, 8).
        { 5228, { 4, 6 }, { { 4, 6 }, { 4, 7 }, { 4, 8 } }, "gi_05221_wait_1/wait", "gi_05221_del_3/del_1" },
        { 5218, { 6, 4 }, { { 6, 4 }, { 7, 4 }, { 8, 4 } }, "gi_05211_wait_1/wait", "gi_05211_del_3/del_1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (QuroCell* cell : matrix->getCellList())
            if (QuroBase* g = cell->getGimmickLayer())
                matrix->removeQuro(g);
        // Puts a piece where the end part will lie, so that the later check proves the parts
        // displace what is in their cells.
        quro(c.cells.back().first, c.cells.back().second);
        auto* head = dynamic_cast<QuroGimmickKaminariOkoshi*>(layLong(c.head.first, c.head.second, c.id));
        ASSERT_TRUE(head);
        EXPECT_EQ(indicesOf(head->getKaminariOkoshiCellList()), c.cells);
        EXPECT_EQ(head->getAnimeNameCopy(0), c.headWait);
        for (std::size_t k = 0; k < c.cells.size(); ++k) {
            auto* part
                = dynamic_cast<QuroGimmickKaminariOkoshi*>(at(c.cells[k].first, c.cells[k].second)->getGimmickLayer());
            ASSERT_TRUE(part) << k;
            EXPECT_EQ(part->getGimmickId(), c.id);
            // The head is part 1, the end is part 3 and all between are part 2, so 5213 reads 1,
            // 2, 2, 3. A stick cut off by the edge still gets a proper end part on its last real
            // cell.
            EXPECT_EQ(part->getPartIndex(), k == 0 ? 1 : k + 1 == c.cells.size() ? 3 : 2);
            EXPECT_EQ(part->getHeadCell(), head->getCell());
            EXPECT_EQ(indicesOf(part->getCoveredCellList()), c.cells);
        }
        auto* end = at(c.cells.back().first, c.cells.back().second);
        EXPECT_EQ(end->getQuro(), nullptr) << "the parts take the cells";
        EXPECT_EQ(end->getGimmickLayer()->getAnimeNameCopy(4), c.endWait);
    }
}

TEST_F(SweetsKindsTest, HitStickPartWaitsForItsPopAndIsNotHitAgain)
{
    layLong(2, 2, 5212);
    // 5212 covers (2, 2) to (4, 2), so this is a middle part and not the head.
    QuroBase* part = at(3, 2)->getGimmickLayer();
    ASSERT_TRUE(part);
    const int before = counted(5212);
    int calls = 0;
    part->deleteGimmick([&calls] { ++calls; }, 4);
    frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(part->isPopPending());
    frames(2);
    EXPECT_EQ(calls, 1) << "onDone comes delay + 1 frames after the hit";
    EXPECT_TRUE(part->isPopPending());
    EXPECT_EQ(counted(5212), before + 1);
    // Waiting for its pop: neighbours leave it alone, and a direct hit reports nothing again.
    EXPECT_FALSE(part->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    // The repeated hit still has to call back, or whoever waits for it would never go on. Only the
    // count stays as it was.
    EXPECT_EQ(hit(part), 1);
    EXPECT_EQ(counted(5212), before + 1);
    EXPECT_EQ(at(3, 2)->getGimmickLayer(), part) << "the part stays until its pop";

    // One free cell in the changeable list: the first crumb lands there, the second is skipped.
    for (QuroCell* cell : matrix->getCellList())
        if (!cell->getGimmickLayer() && cell != at(6, 6))
            place(cell->getLeftIndex(), cell->getRightIndex(), 231);
    // Called after the board has been filled, so that (6, 6) is the one cell without a gimmick
    // when the list is built.
    matrix->setGimmickChangeableCellList();
    const std::size_t posts = posted.size();
    calls = 0;
    // The pop removes the part from the board, and its parent is checked after that, so the test
    // keeps a reference until then.
    part->retain();
    part->playPop([&calls] { ++calls; });
    EXPECT_FALSE(part->isPopPending());
    stepUntil(calls, 400);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(idAt(6, 6), 5210);
    EXPECT_EQ(at(3, 2)->getGimmickLayer(), nullptr);
    EXPECT_EQ(part->getParent(), nullptr);
    part->release();
    // Count and event come at different times: the hit raised the count earlier, while the event
    // for 5212 is posted during the pop.
    EXPECT_EQ(posted.size(), posts + 1);
    EXPECT_EQ(posted.back(), 5212);
    EXPECT_EQ(idAt(2, 2), 5212) << "the other part stays";

    // A crumb is a plain gimmick that makes no crumbs.
    QuroBase* crumb = at(6, 6)->getGimmickLayer();
    EXPECT_TRUE(crumb->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_EQ(hit(crumb), 1);
    EXPECT_FALSE(crumb->isPopPending());
}

TEST_F(SweetsKindsTest, PostProcessingPopsHitPartsThroughTheBoard)
{
    layLong(2, 2, 5221);
    fillQuros({ { 1, 1 }, { 1, 2 } });
    // The group at (1, 2) touches the head at (2, 2) and, at (1, 2)-(2, 3), the end part.
    EXPECT_EQ(deleteGroupAt(1, 2), 1);
    int done = 0;
    // The deletion only leaves the hit parts waiting. This board step is what pops them and lays
    // the crumbs.
    matrix->postProcessingGimmick([&done] { ++done; });
    stepUntil(done, 600);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(idAt(2, 2), 0);
    EXPECT_EQ(idAt(2, 3), 0);
    int crumbs = 0;
    for (QuroCell* cell : matrix->getCellList())
        crumbs += cell->getGimmickLayer() && cell->getGimmickLayer()->getGimmickId() == 5210;
    // Each popped part throws two crumbs, and both parts of the stick were hit, which makes four.
    EXPECT_EQ(crumbs, 4);
}

// --- cream eclair ---------------------------------------------------------------------------------

TEST_F(SweetsKindsTest, EclairsLieAlongTheirLinkAndStopAtTheEdge)
{
    struct Case {
        GimmickId id;
        std::pair<int, int> head;
        SweetsCells cells;
        const char* headWait;
    };
    // Here the last digit is the length itself, unlike with the sticks: 2102 covers two cells and
    // 2115 five. 210x runs along the left index and 211x along the right one.
    const Case cases[] = {
        { 2102, { 7, 7 }, { { 7, 7 }, { 8, 7 } }, "gi_02101_wait_1/wait" },
        { 2115, { 2, 2 }, { { 2, 2 }, { 2, 3 }, { 2, 4 }, { 2, 5 }, { 2, 6 } }, "gi_02111_wait_1/wait" },
        // Length 9 from (5, 6): the board ends after (5, 8).
        { 2119, { 5, 6 }, { { 5, 6 }, { 5, 7 }, { 5, 8 } }, "gi_02111_wait_1/wait" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (QuroCell* cell : matrix->getCellList())
            if (QuroBase* g = cell->getGimmickLayer())
                matrix->removeQuro(g);
        auto* head = dynamic_cast<QuroGimmickCreamEclair*>(layLong(c.head.first, c.head.second, c.id));
        ASSERT_TRUE(head);
        EXPECT_EQ(indicesOf(head->getCreamEclairCellList()), c.cells);
        EXPECT_EQ(head->getAnimeNameCopy(1), c.headWait);
        // An eclair needs one hit for each cell it really covers. 2119 is cut to three cells by
        // the edge and so needs three hits, not nine.
        EXPECT_EQ(head->getRemainingHitCount(), static_cast<int>(c.cells.size()));
        const auto& last = c.cells.back();
        auto* end = dynamic_cast<QuroGimmickCreamEclair*>(at(last.first, last.second)->getGimmickLayer());
        ASSERT_TRUE(end);
        EXPECT_EQ(end->getPartIndex(), 3);
        EXPECT_TRUE(at(last.first, last.second)->hasCreamEclair());
    }
}

TEST_F(SweetsKindsTest, EclairGoesWhenItsLastCreamIsTakenAndCountsOnce)
{
    auto* head = dynamic_cast<QuroGimmickCreamEclair*>(layLong(2, 2, 2102));
    auto* end = dynamic_cast<QuroGimmickCreamEclair*>(at(3, 2)->getGimmickLayer());
    ASSERT_TRUE(head && end);
    const int before = counted(2101);
    // First hit: the cream goes; the part stays and reports 50 frames (plus its delay) on.
    int first = 0;
    head->deleteGimmick([&first] { ++first; }, 3);
    // With a delay of 3 the report is due about 53 frames after the hit, so 50 frames must show
    // nothing and at most six more must bring it.
    frames(50);
    EXPECT_EQ(first, 0);
    EXPECT_LE(stepUntil(first, 10), 6);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(head->isCreamGone());
    // The part without its cream keeps its cell for as long as another part still has some.
    EXPECT_EQ(at(2, 2)->getGimmickLayer(), head);
    EXPECT_FALSE(head->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_EQ(counted(2101), before);
    int again = 0;
    head->deleteGimmick([&again] { ++again; }, 0);
    EXPECT_EQ(again, 1) << "a part without cream only calls back";
    // Last hit: both parts play their deletion, one event and one count for 2101.
    int last = 0;
    end->deleteGimmick([&last] { ++last; }, 0);
    stepUntil(last, 400);
    EXPECT_EQ(last, 1);
    // The callback of the last hit may come before both parts have left, so the cells are checked
    // a little later.
    frames(40);
    EXPECT_EQ(at(2, 2)->getGimmickLayer(), nullptr);
    EXPECT_EQ(at(3, 2)->getGimmickLayer(), nullptr);
    EXPECT_EQ(counted(2101), before + 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 2101), 1);
}

TEST_F(SweetsKindsTest, PartWithoutAHeadCellActsAsItsOwnOneCellLine)
{
    // Both parts are placed singly, without the rest of their line. The id 2105 would stand for
    // five cells, but this part must treat its own cell as the whole eclair, which is why one hit
    // finishes it.
    auto* eclair = dynamic_cast<QuroGimmickCreamEclair*>(place(4, 4, 2105, 0, 1));
    auto* stick = dynamic_cast<QuroGimmickKaminariOkoshi*>(place(2, 2, 5214, 0, 2));
    ASSERT_TRUE(eclair && stick);
    EXPECT_EQ(indicesOf(eclair->getCreamEclairCellList()), (SweetsCells { { 4, 4 } }));
    EXPECT_EQ(indicesOf(stick->getKaminariOkoshiCellList()), (SweetsCells { { 2, 2 } }));
    EXPECT_EQ(eclair->getRemainingHitCount(), 1);
    const int before = counted(2101);
    EXPECT_EQ(hit(eclair), 1);
    frames(60);
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), nullptr);
    EXPECT_EQ(counted(2101), before + 1);
    EXPECT_EQ(hit(stick), 1);
    int popped = 0;
    // A lone stick part keeps the two stages of a full one: the hit makes it wait, and only the
    // pop takes it off the board.
    stick->playPop([&popped] { ++popped; });
    stepUntil(popped, 400);
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(at(2, 2)->getGimmickLayer(), nullptr);
}

TEST_F(SweetsKindsTest, BusyEclairPartKeepsItsCreamUnderDamage)
{
    auto* head = dynamic_cast<QuroGimmickCreamEclair*>(layLong(2, 2, 2103));
    ASSERT_TRUE(head);
    int calls = 0;
    head->deleteGimmick([&calls] { ++calls; }, 20);
    auto* middle = dynamic_cast<QuroGimmickCreamEclair*>(at(3, 2)->getGimmickLayer());
    // Starting a pop-up makes the part busy, and no frame runs before the damage, so that damage
    // must be ignored. The same call takes the cream at once when it is repeated 40 frames later.
    middle->popUp(nullptr, 0);
    middle->playDamage(1, 0, at(3, 2));
    EXPECT_FALSE(middle->isCreamGone()) << "busy";
    frames(40);
    middle->playDamage(1, 0, at(3, 2));
    EXPECT_TRUE(middle->isCreamGone());
    // The hit on the head has a callback that refers to a local counter, so it is awaited before
    // the test ends.
    stepUntil(calls, 200);
}

TEST_F(SweetsKindsTest, NeighbourDeletionsTakeCreamsThenTheWholeEclair)
{
    layLong(4, 2, 2112);
    fillQuros({ { 4, 1 }, { 5, 2 } });
    const int before = counted(2101);
    // The group at (4, 1) touches the head (4, 2) only.
    EXPECT_EQ(deleteGroupAt(4, 1), 1);
    frames(60);
    auto* head = dynamic_cast<QuroGimmickCreamEclair*>(at(4, 2)->getGimmickLayer());
    auto* end = dynamic_cast<QuroGimmickCreamEclair*>(at(4, 3)->getGimmickLayer());
    ASSERT_TRUE(head && end);
    EXPECT_TRUE(head->isCreamGone());
    EXPECT_FALSE(end->isCreamGone());
    EXPECT_EQ(head->getRemainingHitCount(), 1) << "the scan's marks are reset, the taken cream stays taken";
    // A group next to the end part takes the last cream and the eclair.
    for (const auto& [l, r] : { std::pair { 4, 4 }, { 5, 4 } }) {
        // The filler pieces are swapped for character 8, which is neither the 9 of the first group
        // nor one of the fillers 1 to 3. The two cells thus form a group of their own next to the
        // end part at (4, 3).
        matrix->removeQuro(at(l, r)->getQuro());
        quro(l, r, 8);
    }
    EXPECT_EQ(deleteGroupAt(4, 4), 1);
    frames(60);
    EXPECT_EQ(at(4, 2)->getGimmickLayer(), nullptr);
    EXPECT_EQ(at(4, 3)->getGimmickLayer(), nullptr);
    // Two deletions took one cream each, but the count rises by one, for the eclair as a whole.
    EXPECT_EQ(counted(2101), before + 1);
}

} // namespace
